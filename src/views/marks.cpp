/*
 * Sets and clears the selected, deleted, tagged and read marks, which are bits in each node's
 * flags. Commands on deletion and tags act on the selection when there is one and otherwise on the
 * current item or on all marked nodes, mostly after a question that shows the count. Changes go
 * through setSelected, setDeleted, setTagged and setRead, of which the first three keep a counter
 * in the document in step with the bits. The walks over the node list rely on those counters to
 * stop early, so a bit must not change without its counter.
 */
#include "views/marks.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "document/log_document.h"
#include "document/settings.h"
#include "text/encoding.h"
#include "views/list_steps.h"
#include "views/messages.h"

namespace kelm {

namespace {

bool has(const TitleNode& node, std::uint16_t flag) {
    return (node.flags & flag) != 0;
}

// The pattern with its "%d" or "%ld" replaced by the count.
std::string withCount(std::u8string_view pattern, std::int32_t count) {
    std::string text = sjis(pattern);
    // Only one code is replaced, since the function returns at the first match: "%d件の選択を取り消しますか"
    // with 3 becomes "3件の選択を取り消しますか".
    for (std::string_view code : {"%ld", "%d"}) {
        if (std::size_t at = text.find(code); at != std::string::npos) {
            return text.replace(at, code.size(), std::to_string(count));
        }
    }
    return text;
}

bool ask(LogDocument& doc, std::u8string_view pattern, std::int32_t count) {
    return doc.platform.ui.confirm(withCount(pattern, count));
}

void tell(LogDocument& doc, std::u8string_view message) {
    doc.platform.ui.error(sjis(message));
}

// The reading state of the item's file is to be saved when the log closes. The item's own file
// is marked, not the file last read: in a list of logs the two differ whenever the title
// screen moves on without showing the text.
void markFileChanged(LogDocument& doc, const TitleNode& node) {
    // File numbers start at 1; a node whose number is outside the range leaves the flags of every
    // file as they were.
    if (node.fileIndex >= 1 && node.fileIndex <= kMaxFiles) {
        doc.fileFlags[node.fileIndex] |= kFileSaveState;
    }
}

// The early return makes the XOR a plain set or clear and moves the count only on a real change:
// deleting an already deleted node leaves deletedCount alone.
void setDeleted(LogDocument& doc, TitleNode& node, bool on) {
    if (has(node, NodeFlag::Deleted) == on) return;
    node.flags ^= NodeFlag::Deleted;
    doc.deletedCount += on ? 1 : -1;
}

void setTagged(LogDocument& doc, TitleNode& node, bool on) {
    if (has(node, NodeFlag::Tagged) == on) return;
    node.flags ^= NodeFlag::Tagged;
    doc.taggedCount += on ? 1 : -1;
    markFileChanged(doc, node);
}

// Read has no counter, so there is no early return: the file is marked for saving even when the
// bit already had the wanted value.
void setRead(LogDocument& doc, TitleNode& node, bool on) {
    node.flags =
        static_cast<std::uint16_t>(on ? node.flags | NodeFlag::Read : node.flags & ~NodeFlag::Read);
    markFileChanged(doc, node);
}

// A discarded stretch carries Deleted from the loader without being counted; the user's
// deletion commands leave it alone, so that deletedCount keeps matching the marks.
bool isUserDeleted(const TitleNode& node) {
    return has(node, NodeFlag::Deleted) && node.kind != kKindDiscarded;
}

bool isSelectable(const TitleNode& node) {
    return isListed(node) && !isEmptyItem(node);
}

TitleNode* firstListed(const LogDocument& doc) {
    return doc.arrangeCursor != nullptr ? doc.arrangeCursor : doc.firstNode;
}

// With the unread memory on, a heading stays while the node after it is a live item of its
// section: the memory finds the section's items through it.
bool keepsLiveSection(const LogDocument& doc, const TitleNode& heading, const TitleNode* after) {
    return doc.unreadMode != 0 && after != nullptr && after->parent == &heading &&
           !has(*after, NodeFlag::Deleted);
}

// Selected nodes are passed over because deleteSelection is about to treat them too; the node
// found is the first listed one that the command will leave alone.
const TitleNode* nextUnselectedListed(const TitleNode& node) {
    for (const TitleNode* n = node.next; n != nullptr; n = n->next) {
        if (isListed(*n) && !has(*n, NodeFlag::Selected)) return n;
    }
    return nullptr;
}

// Walks forward once, so the nodes after n still carry their selection when nextUnselectedListed
// looks at them. Take a selected heading H with items A, selected, and B, live and unselected:
// with the unread memory on, B is found, its parent is H, and H stays while A is deleted. If B is
// selected as well, the search goes past it and H can be deleted.
MarkResult deleteSelection(LogDocument& doc, const Settings& settings) {
    if (!ask(doc, kMsgAskDelete, doc.selectedCount)) return MarkResult::Nothing;
    for (TitleNode* n = doc.firstNode; n != nullptr && n->kind != kKindEnd; n = n->next) {
        // Reached early only when the selection is being dropped; a kept selection leaves the
        // count unchanged and the walk goes on to the end node.
        if (doc.selectedCount == 0) break;
        if (!has(*n, NodeFlag::Selected)) continue;
        if (!keepsSelection(settings)) setSelected(doc, *n, false);
        if (!keepsLiveSection(doc, *n, nextUnselectedListed(*n))) setDeleted(doc, *n, true);
    }
    return MarkResult::Done;
}

// Toggles the mark. A discarded stretch is not user-deleted, so it passes the first test, and
// setDeleted then finds its bit already set and leaves the count alone. A separator or a heading
// that must stay is not changed, yet the result is still CurrentOnly.
MarkResult deleteCurrent(LogDocument& doc) {
    TitleNode* current = doc.view.current;
    if (current == nullptr) return MarkResult::Nothing;
    if (isUserDeleted(*current)) {
        setDeleted(doc, *current, false);
        return MarkResult::CurrentOnly;
    }
    if (current->kind == kKindEnd) return MarkResult::Nothing;
    if (current->kind != kKindSeparator && !keepsLiveSection(doc, *current, current->next)) {
        setDeleted(doc, *current, true);
    }
    return MarkResult::CurrentOnly;
}

MarkResult tagSelection(LogDocument& doc, const Settings& settings) {
    if (!ask(doc, kMsgAskSetTags, doc.selectedCount)) return MarkResult::Nothing;
    for (TitleNode* n = doc.firstNode; n != nullptr && doc.selectedCount != 0; n = n->next) {
        if (!has(*n, NodeFlag::Selected)) continue;
        if (!keepsSelection(settings)) setSelected(doc, *n, false);
        setTagged(doc, *n, true);
    }
    return MarkResult::Done;
}

// Removing a tag is tried first and needs no check of the kind. The message appears when there is
// no current item, or when an untagged end node or separator is current.
MarkResult tagCurrent(LogDocument& doc) {
    TitleNode* current = doc.view.current;
    if (current != nullptr && has(*current, NodeFlag::Tagged)) {
        setTagged(doc, *current, false);
        return MarkResult::CurrentOnly;
    }
    if (current != nullptr && current->kind != kKindEnd && current->kind != kKindSeparator) {
        setTagged(doc, *current, true);
        return MarkResult::CurrentOnly;
    }
    tell(doc, kMsgCannotTag);
    return MarkResult::Nothing;
}

// The nodes a cancel command is about: those also selected when there are any, else all.
struct CancelScope {
    std::int32_t count;
    bool selectedOnly;
};

// Counts the nodes that are both marked and selected. With 5 deleted nodes of which 2 are selected
// the result is {2, true}; if the selection holds no deleted node it is {5, false}, so an
// unrelated selection does not narrow the command.
template <typename Marked>
CancelScope cancelScope(const LogDocument& doc, Marked marked, std::int32_t all) {
    std::int32_t selected = 0;
    for (const TitleNode* n = doc.firstNode; n != nullptr; n = n->next) {
        if (marked(*n) && has(*n, NodeFlag::Selected)) ++selected;
    }
    return selected > 0 ? CancelScope{selected, true} : CancelScope{all, false};
}

// Clears the mark of the nodes in scope; in the selected form their selection goes too,
// unless it is to be kept.
template <typename Marked, typename Clear>
void cancelMarks(LogDocument& doc, const Settings& settings, CancelScope scope, Marked marked,
                 Clear clear) {
    // scope is a copy, so counting it down affects nobody else; it ends the walk after the last
    // node in scope. The count must therefore come from the same marked test.
    for (TitleNode* n = doc.firstNode; n != nullptr && scope.count > 0; n = n->next) {
        if (!marked(*n) || (scope.selectedOnly && !has(*n, NodeFlag::Selected))) continue;
        clear(*n);
        --scope.count;
        if (scope.selectedOnly && !keepsSelection(settings)) setSelected(doc, *n, false);
    }
}

}  // namespace

// Tests one bit of SakujyoMode: 2 and 3 keep the selection, 0 and 1 drop it.
bool keepsSelection(const Settings& settings) {
    return (settings.SakujyoMode & 0x02) != 0;
}

void setSelected(LogDocument& doc, TitleNode& node, bool on) {
    if (has(node, NodeFlag::Selected) == on) return;
    node.flags ^= NodeFlag::Selected;
    doc.selectedCount += on ? 1 : -1;
}

// A separator reports Done although nothing changed, unlike the end node, which reports Nothing.
MarkResult toggleSelection(LogDocument& doc, TitleNode& item) {
    if (item.kind == kKindEnd) return MarkResult::Nothing;
    if (item.kind != kKindSeparator) setSelected(doc, item, !has(item, NodeFlag::Selected));
    return MarkResult::Done;
}

MarkResult selectCurrent(LogDocument& doc) {
    if (doc.view.current == nullptr) return MarkResult::Nothing;
    return toggleSelection(doc, *doc.view.current);
}

// Starts at arrangeCursor when it is set, so nodes before it keep their selection state;
// invertSelection does the same.
MarkResult selectAll(LogDocument& doc) {
    for (TitleNode* n = firstListed(doc); n != nullptr && n->kind != kKindEnd; n = n->next) {
        if (isSelectable(*n)) setSelected(doc, *n, true);
    }
    return MarkResult::Done;
}

MarkResult invertSelection(LogDocument& doc) {
    for (TitleNode* n = firstListed(doc); n != nullptr && n->kind != kKindEnd; n = n->next) {
        if (isSelectable(*n)) setSelected(doc, *n, !has(*n, NodeFlag::Selected));
    }
    return MarkResult::Done;
}

MarkResult cancelSelection(LogDocument& doc) {
    if (doc.selectedCount == 0) {
        tell(doc, kMsgCannotCancel);
        return MarkResult::Nothing;
    }
    // Starts at firstNode, not firstListed, so selected nodes that are not listed are cleared as
    // well. Declining the question still gives Done.
    if (ask(doc, kMsgAskCancelSelection, doc.selectedCount)) {
        for (TitleNode* n = doc.firstNode; n != nullptr && doc.selectedCount > 0; n = n->next) {
            setSelected(doc, *n, false);
        }
    }
    return MarkResult::Done;
}

MarkResult deleteItems(LogDocument& doc, const Settings& settings) {
    return doc.selectedCount > 0 ? deleteSelection(doc, settings) : deleteCurrent(doc);
}

MarkResult cancelDeletion(LogDocument& doc, const Settings& settings) {
    if (doc.deletedCount == 0) {
        tell(doc, kMsgCannotCancel);
        return MarkResult::Nothing;
    }
    // Worked out before the question, so the number the user confirms is the number of marks that
    // cancelMarks then clears.
    const CancelScope scope = cancelScope(doc, isUserDeleted, doc.deletedCount);
    if (!ask(doc, kMsgAskCancelDeletion, scope.count)) return MarkResult::Done;
    cancelMarks(doc, settings, scope, isUserDeleted,
                [&doc](TitleNode& n) { setDeleted(doc, n, false); });
    return MarkResult::Done;
}

MarkResult setTags(LogDocument& doc, const Settings& settings) {
    return doc.selectedCount > 0 ? tagSelection(doc, settings) : tagCurrent(doc);
}

MarkResult cancelTags(LogDocument& doc, const Settings& settings) {
    if (doc.taggedCount == 0) {
        tell(doc, kMsgCannotCancel);
        return MarkResult::Nothing;
    }
    auto tagged = [](const TitleNode& n) { return has(n, NodeFlag::Tagged); };
    const CancelScope scope = cancelScope(doc, tagged, doc.taggedCount);
    if (!ask(doc, kMsgAskCancelTags, scope.count)) return MarkResult::Done;
    cancelMarks(doc, settings, scope, tagged, [&doc](TitleNode& n) { setTagged(doc, n, false); });
    return MarkResult::Done;
}

MarkResult readUpToHere(LogDocument& doc) {
    if (doc.view.current == nullptr) return MarkResult::Nothing;
    if (!doc.platform.ui.confirm(sjis(kMsgAskReadUpToHere))) return MarkResult::Nothing;
    // Goes backwards and includes the current item. Kinds from kKindFirstHeading up are passed
    // over, here and in unreadFromHere, so their read bit stays as it is.
    for (TitleNode* n = doc.view.current; n != nullptr; n = n->prev) {
        if (isListed(*n) && n->kind < kKindFirstHeading) setRead(doc, *n, true);
    }
    return MarkResult::Done;
}

MarkResult unreadFromHere(LogDocument& doc) {
    if (doc.view.current == nullptr) return MarkResult::Nothing;
    if (!doc.platform.ui.confirm(sjis(kMsgAskUnreadFromHere))) return MarkResult::Nothing;
    for (TitleNode* n = doc.view.current; n != nullptr && n->kind != kKindEnd; n = n->next) {
        if (isListed(*n) && n->kind < kKindFirstHeading) setRead(doc, *n, false);
    }
    return MarkResult::Done;
}

// Works without a question and, unlike the two range commands, does not check that the item is
// listed.
MarkResult invertRead(LogDocument& doc) {
    TitleNode* current = doc.view.current;
    if (current == nullptr || current->kind >= kKindFirstHeading) return MarkResult::Nothing;
    setRead(doc, *current, !has(*current, NodeFlag::Read));
    return MarkResult::Done;
}

}  // namespace kelm
