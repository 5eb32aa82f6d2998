#include "views/comment_tree.h"

#include <new>
#include <vector>

#include "document/display_mode.h"
#include "document/log_document.h"
#include "document/messages.h"
#include "document/settings.h"
#include "text/encoding.h"
#include "views/arrangement_rows.h"
#include "views/gather.h"
#include "views/messages.h"
#include "views/node_chain.h"
#include "views/renumber.h"
#include "views/restore_normal.h"
#include "views/tree_layout.h"

namespace kelm {

namespace {

std::vector<TitleNode*> arrangedHeadings(std::span<TitleNode* const> nodes) {
    std::vector<TitleNode*> headings;
    forEachNode(nodes, [&](TitleNode& n, std::size_t) {
        if (isHeading(n.kind) && rowOf(n) != ArrangeRow::None) headings.push_back(&n);
    });
    return headings;
}

// The nodes linked after the heading are added to chains, which has room for them.
void arrangeUnder(LogDocument& doc, TitleNode& heading, Gatherer& gatherer, TreeLayout& layout,
                  TreePrefix& prefix, const Settings& settings, std::vector<TitleNode*>& chains) {
    const ArrangeRow row = rowOf(heading);
    const GatherRules rules{GatherMode::Tree, deletesDuplicateHeadings(row, settings),
                            sortsMail(settings)};
    doc.arrangeCursor = &heading;
    const Gathered got = gatherer.gather(doc, heading, false, rules);
    const auto kept = isTreeRow(row) ? layout.arrange(got.kept, prefix) : got.kept;
    linkChainAfter(doc, &heading, kept);
    linkChainAfter(doc, kept.empty() ? &heading : kept.back(), got.setAside);
    heading.flags |= NodeFlag::Arranged;
    chains.insert(chains.end(), kept.begin(), kept.end());
    chains.insert(chains.end(), got.setAside.begin(), got.setAside.end());
}

// The list as the arrangement left it: the nodes that stayed in place, each heading followed
// by the nodes it gathered.
void listInOrder(const Gatherer& gatherer, std::span<TitleNode* const> headings,
                 const std::vector<TitleNode*>& chains, const std::vector<std::size_t>& chainEnds,
                 std::vector<TitleNode*>& order) {
    const std::span<TitleNode* const> nodes = gatherer.nodes();
    std::size_t h = 0;
    std::size_t from = 0;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (gatherer.taken(i)) continue;
        order.push_back(nodes[i]);
        if (h == headings.size() || nodes[i] != headings[h]) continue;
        order.insert(order.end(), chains.begin() + static_cast<std::ptrdiff_t>(from),
                     chains.begin() + static_cast<std::ptrdiff_t>(chainEnds[h]));
        from = chainEnds[h++];
    }
}

// The former current item if it is still listed, else the nearest listed one before it.
TitleNode* listedFrom(const LogDocument& doc, TitleNode* former) {
    for (TitleNode* n = former; n != nullptr; n = n->prev)
        if (n->seqNo != 0) return n;
    return doc.arrangeCursor;
}

}  // namespace

bool buildCommentTree(LogDocument& doc, const Settings& settings, const TreeGlyphs& glyphs,
                      std::vector<TitleNode*>* order) {
    std::vector<TitleNode*> headings;
    Gatherer gatherer;
    TreeLayout layout;
    std::vector<TitleNode*> chains;
    std::vector<std::size_t> chainEnds;
    bool ready = false;
    try {
        std::vector<TitleNode*> nodes = nodesBeforeEnd(doc);
        headings = arrangedHeadings(nodes);
        ready = gatherer.build(std::move(nodes), headings, GatherMode::Tree);
        if (ready) {
            layout.reserve(gatherer.nodeCount());
            chains.reserve(gatherer.nodeCount());
            chainEnds.reserve(headings.size());
            if (order != nullptr) {
                order->clear();
                order->reserve(gatherer.nodeCount());
            }
        }
    } catch (const std::bad_alloc&) {
        ready = false;
    }
    if (!ready) {
        renumber(doc, RenumberScope::All);
        doc.platform.ui.error(sjis(kMsgNoMemory));
        return false;
    }
    TreePrefix prefix(glyphs, settings.TitleMoji, (settings.TitleMode & 1) != 0);
    for (TitleNode* heading : headings) {
        arrangeUnder(doc, *heading, gatherer, layout, prefix, settings, chains);
        chainEnds.push_back(chains.size());
    }
    if (order != nullptr) listInOrder(gatherer, headings, chains, chainEnds, *order);
    return true;
}

TitleNode* enterCommentTree(LogDocument& doc, const Settings& settings, const TreeGlyphs& glyphs,
                            TreeEntry entry) {
    TitleNode* former = doc.view.current;
    while (former != nullptr && former->kind == kKindSeparator) former = former->prev;
    if (doc.displayMode != kModeNormal) {
        const bool wasTree = doc.displayMode == kModeCommentTree;
        restoreNormal(doc, settings, RestoreOrder::Regrouped);
        if (wasTree && entry == TreeEntry::Menu) return nullptr;
    }
    std::vector<TitleNode*> order;
    if (!buildCommentTree(doc, settings, glyphs, &order)) return nullptr;
    const bool showAll = splitStartMode(settings.StartMode).showAll;
    renumber(doc, showAll ? RenumberScope::All : RenumberScope::ArrangedOnly, order);
    doc.displayMode = kModeCommentTree;
    const TitleNode* end = endNode(doc);
    if (end == nullptr || end->seqNo == 1) {
        restoreNormal(doc, settings, RestoreOrder::Regrouped);
        if (entry == TreeEntry::Menu) doc.platform.ui.error(sjis(kMsgNoTreeData));
        return nullptr;
    }
    return listedFrom(doc, former);
}

}  // namespace kelm
