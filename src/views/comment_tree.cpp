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

void arrangeUnder(LogDocument& doc, TitleNode& heading, Gatherer& gatherer, TreeLayout& layout,
                  TreePrefix& prefix, const Settings& settings, GatheredChains& chains) {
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
}

// The former current item if it is still listed, else the nearest listed one before it.
TitleNode* listedFrom(const LogDocument& doc, TitleNode* former) {
    for (TitleNode* n = former; n != nullptr; n = n->prev)
        if (n->seqNo != 0) return n;
    return doc.arrangeCursor;
}

}  // namespace

bool buildCommentTree(LogDocument& doc, const Settings& settings, const TreeGlyphs& glyphs) {
    std::vector<TitleNode*> headings;
    Gatherer gatherer;
    TreeLayout layout;
    GatheredChains chains;
    bool ready = false;
    try {
        const auto arranged = [](const TitleNode& n, std::size_t) {
            return isHeading(n.kind) && rowOf(n) != ArrangeRow::None;
        };
        ready = gatherer.build(takeNodesBeforeEnd(doc), GatherMode::Tree, arranged, headings);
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
    TreePrefix prefix(glyphs, settings.TitleMoji, (settings.TitleMode & 1) != 0);
    for (TitleNode* heading : headings)
        arrangeUnder(doc, *heading, gatherer, layout, prefix, settings, chains);
    chains.listInOrder(gatherer, doc.arrangedOrder);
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
    if (!buildCommentTree(doc, settings, glyphs)) return nullptr;
    const bool showAll = splitStartMode(settings.StartMode).showAll;
    renumber(doc, showAll ? RenumberScope::All : RenumberScope::ArrangedOnly, doc.arrangedOrder);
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
