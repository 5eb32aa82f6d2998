#include "views/restore_normal.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "document/display_mode.h"
#include "document/log_document.h"
#include "document/messages.h"
#include "document/settings.h"
#include "text/encoding.h"
#include "text/sjis.h"
#include "views/arrangement_rows.h"
#include "views/file_order.h"
#include "views/gather.h"
#include "views/messages.h"
#include "views/renumber.h"

namespace kelm {

namespace {

bool isRegathered(ArrangeRow row) {
    return row == ArrangeRow::Room || row == ArrangeRow::Party || row == ArrangeRow::ClassC ||
           row == ArrangeRow::ClassB;
}

// Parents go back to the headings the nodes were made under, and decorated titles never
// outlive the mode that drew them.
void restoreParentAndTitle(TitleNode& n) {
    if (n.seqNo != 0) n.parent = n.section;
    if (n.savedTitle[0] == '\0') return;
    copyBounded(n.title, sizeof n.title,
                {n.savedTitle, strnlen(n.savedTitle, sizeof n.savedTitle)});
    n.savedTitle[0] = '\0';
}

void restoreParentsAndTitles(LogDocument& doc) {
    for (TitleNode* n = doc.firstNode; n != nullptr; n = n->next) restoreParentAndTitle(*n);
}

bool isRegatheredHeading(const LogDocument& doc, const TitleNode& n) {
    return isHeading(n.kind) && isRegathered(rowOf(n)) && n.fileIndex >= 1 &&
           n.fileIndex <= doc.fileCount;
}

// The headings of each file in list order, files in turn.
void inFileOrder(std::vector<TitleNode*>& headings) {
    std::stable_sort(headings.begin(), headings.end(), [](const TitleNode* a, const TitleNode* b) {
        return a->fileIndex < b->fileIndex;
    });
}

class Regrouper {
public:
    Regrouper(LogDocument& doc, const Settings& settings)
        : m_doc(doc), m_separators((settings.SepaMode & 1) != 0), m_sortMail(sortsMail(settings)) {}

    // Parents and plain titles come back on the way, whatever the outcome: over the nodes
    // before the end node as they are indexed, and from there to the end of the list. The
    // regrouping reads neither title of an item, so both can be done before it.
    bool prepare() {
        try {
            const auto restore = [&](TitleNode& n, std::size_t i) {
                constexpr std::size_t kAhead = 16;
                const auto all = m_gatherer.nodes();
                if (i + kAhead < all.size()) {
                    // Both titles of an item are read or written here, the ones a tree drew.
                    TitleNode& ahead = *all[i + kAhead];
                    __builtin_prefetch(ahead.title, 1);
                    __builtin_prefetch(ahead.title + 64, 1);
                    __builtin_prefetch(ahead.savedTitle, 1);
                    __builtin_prefetch(ahead.savedTitle + 64, 1);
                }
                restoreParentAndTitle(n);
                return isRegatheredHeading(m_doc, n);
            };
            if (!m_gatherer.buildFromArrangedOrder(m_doc, GatherMode::Restore, restore,
                                                   m_headings)) {
                restoreParentsAndTitles(m_doc);
                return false;
            }
            for (TitleNode* n = m_gatherer.afterEnd(); n != nullptr; n = n->next)
                restoreParentAndTitle(*n);
            inFileOrder(m_headings);
            // A separator may come before every node kept.
            const std::size_t most = 2 * m_gatherer.nodeCount() + 1;
            m_chain.reserve(most);
            m_chains.reserve(m_doc, m_gatherer, most);
            m_doc.arrangedOrder.reserve(most);
            return true;
        } catch (const std::bad_alloc&) {
            restoreParentsAndTitles(m_doc);
            return false;
        }
    }

    void run() {
        const std::int16_t savedFile = m_doc.currentFile;
        for (TitleNode* heading : m_headings) regroup(*heading);
        m_doc.currentFile = savedFile;
        m_chains.finish(m_doc, m_gatherer, m_doc.arrangedOrder);
    }

private:
    void regroup(TitleNode& heading) {
        m_doc.currentFile = heading.fileIndex;
        const TitleNode* first = listStart();
        const bool fromListStart = first != nullptr && first->fileIndex != m_doc.currentFile;
        const GatherRules rules{GatherMode::Restore, false, m_sortMail, !m_chains.linksOnce()};
        const Gathered got = m_gatherer.gather(m_doc, heading, fromListStart, rules);
        m_chain.clear();
        const TitleNode* previous = nullptr;
        for (TitleNode* node : got.kept) {
            if (previous != nullptr && node->msgNo != std::int64_t{previous->msgNo} + 1)
                addSeparator(heading, *node);
            m_chain.push_back(node);
            previous = node;
        }
        if (rowOf(heading) == ArrangeRow::ClassB && !got.setAside.empty())
            addSeparator(heading, *got.setAside.front());
        m_chain.insert(m_chain.end(), got.setAside.begin(), got.setAside.end());
        m_chains.link(m_doc, heading, m_chain);
    }

    // The list's first node as the relinking would have left it so far: the nodes taken have
    // moved after headings, which stay in place.
    const TitleNode* listStart() {
        if (!m_chains.linksOnce()) return m_doc.firstNode;
        const std::size_t count = m_gatherer.nodeCount();
        while (m_firstInPlace < count && m_gatherer.taken(m_firstInPlace)) ++m_firstInPlace;
        return m_firstInPlace < count ? m_gatherer.nodes()[m_firstInPlace] : m_gatherer.afterEnd();
    }

    // The separator takes the place of the node it comes before, so that file order keeps it
    // there; it has no text of its own.
    void addSeparator(TitleNode& heading, const TitleNode& before) {
        if (!m_separators) return;
        TitleNode* separator = m_doc.nodePool.take();
        if (separator == nullptr) {
            if (!m_reportedNoMemory) m_doc.platform.ui.error(sjis(kMsgNoMemory));
            m_reportedNoMemory = true;
            return;
        }
        separator->kind = kKindSeparator;
        separator->parent = separator->section = &heading;
        separator->fileIndex = heading.fileIndex;
        separator->startLine = before.startLine;
        separator->startOffset = separator->endOffset = before.startOffset;
        copyBounded(separator->title, sizeof separator->title, sjis(kSeparatorTitle));
        m_chain.push_back(separator);
    }

    LogDocument& m_doc;
    bool m_separators;
    bool m_sortMail;
    bool m_reportedNoMemory = false;
    std::size_t m_firstInPlace = 0;
    std::vector<TitleNode*> m_headings;
    Gatherer m_gatherer;
    std::vector<TitleNode*> m_chain;
    GatheredChains m_chains;
};

// False when memory ran out: the list is then as it was, parents and titles restored, and
// arrangedOrder does not hold it.
bool regroup(LogDocument& doc, const Settings& settings) {
    Regrouper regrouper(doc, settings);
    if (!regrouper.prepare()) {
        doc.platform.ui.error(sjis(kMsgNoMemory));
        return false;
    }
    regrouper.run();
    return true;
}

}  // namespace

void restoreNormal(LogDocument& doc, const Settings& settings, RestoreOrder order) {
    const bool leavingTree = doc.displayMode == 1 || doc.displayMode == 3;
    if (doc.displayMode == 3) renumber(doc, RenumberScope::All);
    if (order == RestoreOrder::Regrouped && leavingTree) {
        if (regroup(doc, settings))
            renumber(doc, RenumberScope::All, doc.arrangedOrder);
        else
            renumber(doc, RenumberScope::All);
    } else {
        restoreParentsAndTitles(doc);
        if (order == RestoreOrder::FileOrder) sortIntoFileOrder(doc);
        renumber(doc, RenumberScope::All);
    }
    doc.arrangeCursor = doc.firstNode;
    doc.displayMode = kModeNormal;
}

}  // namespace kelm
