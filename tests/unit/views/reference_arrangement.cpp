/*
 * Groups the document's entries under their headings, draws comment trees from them, and later
 * undoes both, using nothing but walks along the linked list. Each heading pulls its matching
 * entries out of the list; they are sorted, placed as a tree where the row calls for one, and
 * linked back behind that heading. The tree pass leaves its traces in the nodes themselves:
 * parent, flags, count, depth and savedTitle. The restore pass starts from those traces, regroups
 * file by file with fresh separators, and then puts the saved titles back.
 */
#include "reference_arrangement.h"

#include <cstring>
#include <string>
#include <vector>

#include "document/log_document.h"
#include "document/settings.h"
#include "text/encoding.h"
#include "text/sjis.h"
#include "views/arrangement_rows.h"
#include "views/messages.h"
#include "views/node_chain.h"
#include "views/renumber.h"

namespace kelm::test {

namespace {

enum class Order { Append, Ascending, Descending };

// Chains nodes through their own prev and next, so a node must be out of the document's list
// before it is inserted here. The nodes are not owned.
struct WorkList {
    TitleNode* head = nullptr;
    TitleNode* tail = nullptr;

    // A null after means the front of the list.
    void insertAfter(TitleNode* after, TitleNode* node) {
        node->prev = after;
        node->next = after ? after->next : head;
        if (node->next)
            node->next->prev = node;
        else
            tail = node;
        if (after)
            after->next = node;
        else
            head = node;
    }
    // False when a node with the same number is met first.
    bool insert(TitleNode* node, Order order) {
        if (order == Order::Append) {
            insertAfter(tail, node);
            return true;
        }
        // Walks back from the tail past the nodes that belong behind the new one. With 1, 2, 5
        // ascending and a new 3, it passes 5 and stops at 2; running off the front leaves x null,
        // which inserts at the head.
        TitleNode* x = tail;
        while (x && (order == Order::Ascending ? x->msgNo > node->msgNo : x->msgNo < node->msgNo))
            x = x->prev;
        if (x && x->msgNo == node->msgNo) return false;
        insertAfter(x, node);
        return true;
    }
    std::vector<TitleNode*> nodes() const {
        std::vector<TitleNode*> out;
        for (TitleNode* n = head; n; n = n->next) out.push_back(n);
        return out;
    }
};

// Nodes already out of the document's list and waiting to be linked back: the accepted ones in
// sorted order, and those refused for a repeated number in the order they were met.
struct Taken {
    std::vector<TitleNode*> gathered;
    std::vector<TitleNode*> setAside;
};

// The order depends on the node as well as the row: in a mail row a kKindMailPost node is appended
// even when mail is sorted. Appended nodes are never refused, so repeated numbers stay among them.
Order orderOf(ArrangeRow row, const TitleNode& node, const Settings& settings) {
    switch (row) {
        case ArrangeRow::Mail:
            return node.kind == kKindMailPost || !sortsMail(settings) ? Order::Append
                                                                      : Order::Descending;
        case ArrangeRow::ClassA:
            return Order::Append;
        default:
            return Order::Ascending;
    }
}

// Several entries can lead to the same heading, so the flag is tested first and deletedCount rises
// once per node.
void markDeleted(LogDocument& doc, TitleNode& node) {
    if (node.flags & NodeFlag::Deleted) return;
    node.flags |= NodeFlag::Deleted;
    ++doc.deletedCount;
}

Taken gather(LogDocument& doc, TitleNode* heading, const Settings& settings, bool restore) {
    const ArrangeRow row = rowOf(*heading);
    const std::string compared(comparisonTitle(*heading));
    TitleNode* start = heading->next;
    // When restoring a later file, its entries may still stand under an earlier file's heading, in
    // front of this one, so the walk has to begin at the list start.
    if (restore && doc.firstNode->fileIndex != doc.currentFile) start = doc.firstNode;
    WorkList list;
    Taken taken;
    for (TitleNode* n = start; n != nullptr && n->kind != kKindEnd;) {
        // Read before the node is discarded or unlinked, since inserting it into the work list
        // overwrites its next.
        TitleNode* next = n->next;
        // In a restore the Arranged flag marks what an earlier heading has already taken, so
        // entries must arrive with the flag clear or they are passed over.
        const bool skipped =
            restore && (n->fileIndex != doc.currentFile || (n->flags & NodeFlag::Arranged));
        // An entry matches through its parent's kind and comparison title, not by its position, so
        // entries under a later heading with the same title are collected too.
        const bool wanted = (n->kind < kKindFirstHeading || n->kind == kKindSeparator) &&
                            n->parent != nullptr && n->parent->kind == heading->kind &&
                            comparisonTitle(*n->parent) == compared && accepts(row, *n);
        if (!skipped && wanted) {
            // Old separators mark gaps of the previous order, so they are dropped instead of
            // moved.
            if (n->kind == kKindSeparator) {
                discardNode(doc, n);
            } else {
                if (n->parent != heading) {
                    // Has to come before parent is reassigned, because it marks the heading the
                    // entry is leaving.
                    if (!restore && deletesDuplicateHeadings(row, settings) &&
                        n->fileIndex == heading->fileIndex)
                        markDeleted(doc, *n->parent);
                    n->parent = heading;
                }
                unlinkNode(doc, n);
                n->flags |= NodeFlag::Arranged;
                if (!list.insert(n, orderOf(row, *n, settings))) {
                    taken.setAside.push_back(n);
                    // placeTree resets count only for gathered nodes, so a refused node is reset
                    // here.
                    n->count = 0;
                    if (!restore) markDeleted(doc, *n);
                }
            }
        }
        n = next;
    }
    taken.gathered = list.nodes();
    return taken;
}

// Finds the last direct child by counting matches up to count, then repeats from that child. For
// the order 1, 2, 3, 4 with 2 and 4 answering 1 and 3 answering 2, it sees 2 and 4, moves to 4 and
// stops there. The scan has no end check, so count must equal the number of children already
// linked.
TitleNode* lastOfSubtree(TitleNode* parent) {
    TitleNode* x = parent;
    while (x->count > 0) {
        int seen = 0;
        TitleNode* last = nullptr;
        for (TitleNode* t = x->next; seen < x->count; t = t->next) {
            if (t->commentTo == x->msgNo) {
                ++seen;
                last = t;
            }
        }
        x = last;
    }
    return x;
}

// Puts each entry behind the whole subtree of the one it answers. Given 1, 2 answering 1, 3, and 4
// answering 1, the result is 1, 2, 4, 3 with depths 0, 1, 1, 0. An entry whose target has not been
// placed yet becomes a root at the end.
std::vector<TitleNode*> placeTree(const std::vector<TitleNode*>& gathered) {
    WorkList tree;
    for (TitleNode* item : gathered) {
        item->count = item->depth = 0;
        TitleNode* parent = nullptr;
        for (TitleNode* t = tree.head; t != nullptr && item->commentTo != 0; t = t->next) {
            if (t->msgNo == item->commentTo) {
                parent = t;
                break;
            }
        }
        if (parent == nullptr) {
            tree.insertAfter(tree.tail, item);
            continue;
        }
        item->depth = static_cast<std::int16_t>(parent->depth + 1);
        // The position is looked up before count goes up; otherwise lastOfSubtree would search for
        // a child that is not linked yet and run off the list.
        TitleNode* at = lastOfSubtree(parent);
        ++parent->count;
        tree.insertAfter(at, item);
    }
    return tree.nodes();
}

// Keeps one glyph per depth for the line being drawn. Glyphs and settings are held by reference
// and must outlive the object.
class Drawing {
public:
    Drawing(const TreeGlyphs& glyphs, const Settings& settings)
        : m_glyphs(glyphs), m_settings(settings), m_limit(treeDepthLimit(settings.TitleMoji)) {}

    // Draws n siblings and everything below them. The iterator is shared with the recursive calls,
    // so after a subtree it already points to the next sibling. For roots 1 and 3 with 2 under 1,
    // and a limit above 1, the prefixes are glyph 0 for 1, glyphs 2 and 1 for 2, and glyph 1 for
    // 3.
    void siblings(std::vector<TitleNode*>::const_iterator& at,
                  std::vector<TitleNode*>::const_iterator end, int n) {
        while (n > 0 && at != end) {
            TitleNode& node = **at;
            ++at;
            const int d = node.depth;
            if (d < m_limit) {
                // Shrinking to d + 1 also removes the levels left by a deeper subtree drawn
                // before.
                m_levels.resize(d + 1);
                m_levels[d] = n > 1 ? m_glyphs[0] : m_glyphs[1];
            } else if (d == m_limit) {
                // At the limit the last level is replaced by glyph 3. Nodes deeper still match
                // neither branch and reuse the same prefix, so it never grows beyond m_limit.
                m_levels.resize(m_limit);
                m_levels[m_limit - 1] = m_glyphs[3];
            }
            decorate(node);
            if (node.count > 0) {
                // The node's own line is finished, so its level now changes to what its
                // descendants show: a continuing line if siblings follow, otherwise a blank.
                if (d < m_limit) m_levels[d] = n > 1 ? m_glyphs[2] : sjis(u8"　");
                siblings(at, end, node.count);
            }
            --n;
        }
    }

private:
    void decorate(TitleNode& node) {
        std::string line;
        for (const std::string& g : m_levels) line += g;
        // The text is taken from title before title is overwritten below; savedTitle keeps the
        // undrawn version for the restore.
        line += referenceTreeTitleText(node, (m_settings.TitleMode & 1) != 0);
        std::memcpy(node.savedTitle, node.title, sizeof node.savedTitle - 1);
        node.savedTitle[sizeof node.savedTitle - 1] = '\0';
        copyBounded(node.title, static_cast<std::size_t>(m_settings.TitleMoji) + 1, line);
    }

    const TreeGlyphs& m_glyphs;
    const Settings& m_settings;
    int m_limit;
    std::vector<std::string> m_levels;
};

// Returns the last node placed, or the heading when nothing was gathered, so that the caller can
// go on from its next.
TitleNode* splice(LogDocument& doc, TitleNode* heading, const std::vector<TitleNode*>& chain) {
    linkChainAfter(doc, heading, chain);
    return chain.empty() ? heading : chain.back();
}

void addSeparator(LogDocument& doc, TitleNode* heading, const TitleNode& before,
                  std::vector<TitleNode*>& chain) {
    TitleNode* s = doc.nodePool.take();
    s->kind = kKindSeparator;
    s->parent = s->section = heading;
    s->fileIndex = heading->fileIndex;
    // The separator takes the position of the entry it precedes and covers no text, as its start
    // and end offsets are equal.
    s->startLine = before.startLine;
    s->startOffset = s->endOffset = before.startOffset;
    copyBounded(s->title, sizeof s->title, sjis(kSeparatorTitle));
    // Flagged so that a later visit's heading, scanning the file from the list start, does not
    // take the new separator for an old one and drop it.
    s->flags |= NodeFlag::Arranged;
    chain.push_back(s);
}

std::vector<TitleNode*> withSeparators(LogDocument& doc, TitleNode* heading, const Taken& taken,
                                       const Settings& settings) {
    const bool separators = (settings.SepaMode & 1) != 0;
    std::vector<TitleNode*> chain;
    for (std::size_t i = 0; i < taken.gathered.size(); ++i) {
        // A separator goes wherever a number is not its predecessor plus one: 1, 2, 5 gets one
        // before 5. The sum is made in 64 bits so that the largest message number cannot overflow.
        if (separators && i > 0 &&
            taken.gathered[i]->msgNo != std::int64_t{taken.gathered[i - 1]->msgNo} + 1)
            addSeparator(doc, heading, *taken.gathered[i], chain);
        chain.push_back(taken.gathered[i]);
    }
    // In a class B row the refused entries are set off by a single separator; in the other rows
    // they follow directly.
    if (separators && rowOf(*heading) == ArrangeRow::ClassB && !taken.setAside.empty())
        addSeparator(doc, heading, *taken.setAside.front(), chain);
    chain.insert(chain.end(), taken.setAside.begin(), taken.setAside.end());
    return chain;
}

}  // namespace

std::string referenceTreeTitleText(const TitleNode& node, bool datedForumTitles) {
    const std::string title(node.title, strnlen(node.title, sizeof node.title));
    if (node.kind != kKindForumMessage || (node.flags & NodeFlag::TreeClassC)) return title;
    const bool wide = (node.flags & NodeFlag::WideNumber) != 0;
    // For a narrow number without dated titles, the first 3 bytes are kept, bytes 3 to 18 are
    // dropped and the text resumes at byte 19.
    const std::size_t from = (wide ? 21u : 19u) + (datedForumTitles ? 3u : 0u);
    std::size_t i = 0;
    while (i < from && i < title.size()) i += isDoubleByteAt(title, i) ? 2 : 1;
    // The walk may end one byte beyond from when a double-byte character straddles it. A title
    // shorter than from gives an empty rest, as substr must not start past the end.
    return std::string(cutToBytes(title, wide ? 5 : 3)) + title.substr(std::min(i, title.size()));
}

void referenceCommentTree(LogDocument& doc, const Settings& settings, const TreeGlyphs& glyphs) {
    for (TitleNode* h = doc.firstNode; h != nullptr && h->kind != kKindEnd;) {
        const ArrangeRow row = rowOf(*h);
        if (!isHeading(h->kind) || row == ArrangeRow::None) {
            h = h->next;
            continue;
        }
        doc.arrangeCursor = h;
        Taken taken = gather(doc, h, settings, false);
        std::vector<TitleNode*> chain = taken.gathered;
        if (isTreeRow(row)) {
            chain = placeTree(taken.gathered);
            int roots = 0;
            // The number of depth 0 nodes is the sibling count of the top level, which lets the
            // drawing consume the whole chain.
            for (const TitleNode* n : chain) roots += n->depth == 0;
            auto at = chain.cbegin();
            Drawing(glyphs, settings).siblings(at, chain.cend(), roots);
        }
        // Refused entries follow the tree undrawn and keep their titles.
        chain.insert(chain.end(), taken.setAside.begin(), taken.setAside.end());
        TitleNode* last = splice(doc, h, chain);
        h->flags |= NodeFlag::Arranged;
        h = last->next;
    }
}

void referenceRestore(LogDocument& doc, const Settings& settings) {
    // The tree may have moved entries to a heading of another file. Since gather matches by
    // parent, the original section has to be back in place before any regrouping.
    for (TitleNode* n = doc.firstNode; n != nullptr; n = n->next)
        if (n->seqNo != 0) n->parent = n->section;
    const std::int16_t savedFile = doc.currentFile;
    for (std::int16_t f = 1; f <= doc.fileCount; ++f) {
        // gather reads currentFile to tell which entries to take, so the loop sets it for each
        // file and the caller's value is put back afterwards.
        doc.currentFile = f;
        for (TitleNode* h = doc.firstNode; h != nullptr && h->kind != kKindEnd;) {
            const ArrangeRow row = rowOf(*h);
            const bool regathered = row == ArrangeRow::Room || row == ArrangeRow::Party ||
                                    row == ArrangeRow::ClassC || row == ArrangeRow::ClassB;
            if (!isHeading(h->kind) || !regathered || h->fileIndex != f) {
                h = h->next;
                continue;
            }
            Taken taken = gather(doc, h, settings, true);
            h = splice(doc, h, withSeparators(doc, h, taken, settings))->next;
        }
    }
    doc.currentFile = savedFile;
    for (TitleNode* n = doc.firstNode; n != nullptr; n = n->next) {
        // An empty savedTitle means the title was never drawn over; clearing it after the copy
        // keeps a later restore from applying it again.
        if (n->savedTitle[0] == '\0') continue;
        copyBounded(n->title, sizeof n->title, n->savedTitle);
        n->savedTitle[0] = '\0';
    }
    renumber(doc, RenumberScope::All);
    doc.arrangeCursor = doc.firstNode;
    doc.displayMode = 6;
}

}  // namespace kelm::test
