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

// Gathers and draws the heading's nodes and links them after it; the heading and they are
// numbered while they are at hand.
void arrangeUnder(LogDocument& doc, TitleNode& heading, Gatherer& gatherer, TreeLayout& layout,
                  TreePrefix& prefix, const Settings& settings, GatheredChains& chains,
                  Numbering& numbering) {
    const ArrangeRow row = rowOf(heading);
    const GatherRules rules{GatherMode::Tree, deletesDuplicateHeadings(row, settings),
                            sortsMail(settings)};
    doc.arrangeCursor = &heading;
    const Gathered got = gatherer.gather(doc, heading, false, rules);
    const auto kept = isTreeRow(row) ? layout.arrange(got.kept, prefix) : got.kept;
    linkChainAfter(doc, &heading, kept);
    linkChainAfter(doc, kept.empty() ? &heading : kept.back(), got.setAside);
    heading.flags |= NodeFlag::Arranged;
    chains.add(heading, kept);
    chains.add(heading, got.setAside);
    numbering.number(heading);
    for (TitleNode* node : kept) numbering.number(*node);
    for (TitleNode* node : got.setAside) numbering.number(*node);
}

// The former current item if it is still listed, else the nearest listed one before it.
TitleNode* listedFrom(const LogDocument& doc, TitleNode* former) {
    for (TitleNode* n = former; n != nullptr; n = n->prev)
        if (n->seqNo != 0) return n;
    return doc.arrangeCursor;
}

}  // namespace

bool buildCommentTree(LogDocument& doc, const Settings& settings, const TreeGlyphs& glyphs,
                      RenumberScope scope) {
    std::vector<TitleNode*> headings;
    Gatherer gatherer;
    TreeLayout layout;
    GatheredChains chains;
    bool ready = false;
    try {
        const auto arranged = [](const TitleNode& n, std::size_t) {
            return isHeading(n.kind) && rowOf(n) != ArrangeRow::None;
        };
        ready = gatherer.buildFromArrangedOrder(doc, GatherMode::Tree, arranged, headings);
        if (ready) {
            layout.reserve(gatherer.nodeCount());
            chains.reserve(gatherer, gatherer.nodeCount());
            doc.arrangedOrder.reserve(gatherer.nodeCount());
        }
    } catch (const std::bad_alloc&) {
        ready = false;
    }
    if (!ready) {
        renumber(doc, RenumberScope::All);
        doc.platform.ui.error(sjis(kMsgNoMemory));
        return false;
    }
    // The list comes out as the nodes left in place, each heading followed by what it
    // gathered; a node is in place for good once the headings before it are done.
    TreePrefix prefix(glyphs, settings.TitleMoji, (settings.TitleMode & 1) != 0);
    Numbering numbering(doc, scope);
    const std::span<TitleNode* const> nodes = gatherer.nodes();
    std::size_t next = 0;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (gatherer.taken(i)) continue;
        if (next < headings.size() && headings[next] == nodes[i]) {
            ++next;
            arrangeUnder(doc, *nodes[i], gatherer, layout, prefix, settings, chains, numbering);
        } else {
            numbering.number(*nodes[i]);
        }
    }
    chains.listInOrder(gatherer, doc.arrangedOrder);
    const std::vector<TitleNode*>& order = doc.arrangedOrder;
    numbering.close(order.empty() ? doc.firstNode : order.back()->next);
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
    const bool showAll = splitStartMode(settings.StartMode).showAll;
    if (!buildCommentTree(doc, settings, glyphs,
                          showAll ? RenumberScope::All : RenumberScope::ArrangedOnly))
        return nullptr;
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
