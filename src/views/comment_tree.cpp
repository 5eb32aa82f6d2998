/*
 * Draws each room's messages as threads by relinking the title list in one walk. enterCommentTree
 * brings an arranged list back to normal first, then has buildCommentTree index, relink and number
 * it, and finally checks that anything was listed at all. The builder's prepare has to succeed
 * before run, since it finds the headings and reserves the storage. Numbers are given during the
 * same walk, and afterwards a seqNo of 0 marks a node that is not listed, which decides the item
 * to return.
 */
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

class TreeBuilder {
public:
    TreeBuilder(LogDocument& doc, const Settings& settings, const TreeGlyphs& glyphs,
                RenumberScope scope)
        : m_doc(doc),
          m_settings(settings),
          m_prefix(glyphs, settings.TitleMoji, (settings.TitleMode & 1) != 0),
          m_numbering(doc, scope) {}

    // Indexes the list; false when memory ran out.
    bool prepare() {
        // The reserve calls report failure by throwing, the gatherer by returning false; both end
        // as false here, so the caller has one failure path, taken before any node is relinked.
        try {
            // A heading whose row is None is left out of m_headings, so run only numbers it, like
            // an ordinary node, and gathers nothing under it.
            const auto arranged = [](const TitleNode& n, std::size_t) {
                return isHeading(n.kind) && rowOf(n) != ArrangeRow::None;
            };
            if (!m_gatherer.buildFromArrangedOrder(m_doc, GatherMode::Tree, arranged, m_headings))
                return false;
            m_layout.reserve(m_gatherer.nodeCount());
            m_chains.reserve(m_doc, m_gatherer, m_gatherer.nodeCount());
            m_doc.arrangedOrder.reserve(m_gatherer.nodeCount());
            return true;
        } catch (const std::bad_alloc&) {
            return false;
        }
    }

    // The list comes out as the nodes left in place, each heading followed by what it
    // gathered; a node is in place for good once the headings before it are done.
    void run() {
        const std::span<TitleNode* const> nodes = m_gatherer.nodes();
        std::size_t next = 0;
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            // A taken node was already linked and numbered under an earlier heading; numbering it
            // here would count it twice.
            if (m_gatherer.taken(i)) continue;
            // The single cursor works only while m_headings has the order of nodes. It moves on a
            // match alone, so a heading that was passed over would hold it, and the later ones
            // would merely be numbered.
            if (next < m_headings.size() && m_headings[next] == nodes[i]) {
                ++next;
                arrangeUnder(*nodes[i]);
            } else {
                m_numbering.number(*nodes[i]);
            }
        }
        m_chains.finish(m_doc, m_gatherer, m_doc.arrangedOrder);
        m_numbering.close(m_gatherer.afterEnd());
    }

private:
    // Gathers and draws the heading's nodes and links them after it; the heading and they are
    // numbered while they are at hand.
    void arrangeUnder(TitleNode& heading) {
        const ArrangeRow row = rowOf(heading);
        const GatherRules rules{GatherMode::Tree, deletesDuplicateHeadings(row, m_settings),
                                sortsMail(m_settings), !m_chains.linksOnce()};
        // The cursor is left on the heading handled last, which is where listedFrom ends up when
        // it finds no listed item.
        m_doc.arrangeCursor = &heading;
        const Gathered got = m_gatherer.gather(m_doc, heading, false, rules);
        // Only tree rows are drawn as threads; the others keep the order in which they were
        // gathered.
        const auto kept = isTreeRow(row) ? m_layout.arrange(got.kept, m_prefix) : got.kept;
        // Kept nodes are linked before those set aside, and the numbering below follows the same
        // order, so that numbers rise down the list.
        m_chains.link(m_doc, heading, kept);
        m_chains.link(m_doc, heading, got.setAside);
        // Set before the heading is numbered, because a processed heading has to count as arranged
        // under RenumberScope::ArrangedOnly.
        heading.flags |= NodeFlag::Arranged;
        m_numbering.number(heading);
        for (TitleNode* node : kept) m_numbering.number(*node);
        for (TitleNode* node : got.setAside) m_numbering.number(*node);
    }

    LogDocument& m_doc;
    const Settings& m_settings;
    TreePrefix m_prefix;
    Numbering m_numbering;
    std::vector<TitleNode*> m_headings;
    Gatherer m_gatherer;
    TreeLayout m_layout;
    GatheredChains m_chains;
};

// The former current item if it is still listed, else the nearest listed one before it.
TitleNode* listedFrom(const LogDocument& doc, TitleNode* former) {
    for (TitleNode* n = former; n != nullptr; n = n->prev)
        if (n->seqNo != 0) return n;
    return doc.arrangeCursor;
}

}  // namespace

bool buildCommentTree(LogDocument& doc, const Settings& settings, const TreeGlyphs& glyphs,
                      RenumberScope scope) {
    TreeBuilder builder(doc, settings, glyphs, scope);
    if (!builder.prepare()) {
        renumber(doc, RenumberScope::All);
        doc.platform.ui.error(sjis(kMsgNoMemory));
        return false;
    }
    builder.run();
    return true;
}

TitleNode* enterCommentTree(LogDocument& doc, const Settings& settings, const TreeGlyphs& glyphs,
                            TreeEntry entry) {
    TitleNode* former = doc.view.current;
    while (former != nullptr && former->kind == kKindSeparator) former = former->prev;
    // The tree is built from normal order, so whatever mode is on is undone first. From the menu
    // in tree mode that is the whole job; a log being opened goes on and builds the tree afresh.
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
    // The end node is numbered after the nodes before it, so 1 means none of them got a number;
    // with a single listed item it would be 2. Only the menu reports this, opening a log stays
    // silent.
    if (end == nullptr || end->seqNo == 1) {
        restoreNormal(doc, settings, RestoreOrder::Regrouped);
        if (entry == TreeEntry::Menu) doc.platform.ui.error(sjis(kMsgNoTreeData));
        return nullptr;
    }
    return listedFrom(doc, former);
}

}  // namespace kelm
