#include "views/jumps.h"

#include "document/log_document.h"
#include "text/encoding.h"
#include "views/list_steps.h"
#include "views/messages.h"

namespace kelm {

namespace {

bool isMessageMode(std::int16_t jumpMode) {
    return jumpMode == kJumpMessages || jumpMode == kJumpUnreadMessages;
}

bool isUnreadMode(std::int16_t jumpMode) {
    return jumpMode == kJumpUnreadMessages || jumpMode == kJumpUnreadItems;
}

// Makes found current when it is another item; the result of every jump.
TitleNode* moveTo(LogDocument& doc, TitleNode* found) {
    if (found == nullptr || found == doc.view.current) return nullptr;
    doc.view.current = found;
    return found;
}

TitleNode* notFound(LogDocument& doc, std::u8string_view message) {
    doc.platform.ui.error(sjis(message));
    return nullptr;
}

std::int16_t unreadWalkMode(const LogDocument& doc) {
    return doc.view.jumpMode == kJumpUnreadItems ? kJumpUnreadItems : kJumpUnreadMessages;
}

bool isTaggedListed(const TitleNode& node) {
    return isListed(node) && (node.flags & NodeFlag::Tagged) != 0;
}

// What both comment walks pass over; headings they treat each in its own way.
bool isSkippedByCommentWalk(const TitleNode& node) {
    return !isListed(node) || node.kind == kKindSeparator;
}

}  // namespace

bool isJumpTarget(const TitleNode& item, std::int16_t jumpMode) {
    if (item.seqNo == 1 || item.kind == kKindEnd) return true;
    if (item.kind == kKindSeparator) return false;
    if (isEmptyItem(item)) return false;
    if (isMessageMode(jumpMode) && item.kind >= kKindFirstHeading) return false;
    if (isUnreadMode(jumpMode) && (item.flags & NodeFlag::Read) != 0) return false;
    return true;
}

TitleNode* previousTarget(TitleNode* item, std::int16_t jumpMode) {
    for (TitleNode* prev = prevListed(item); prev != item; prev = prevListed(item)) {
        item = prev;
        if (isJumpTarget(*item, jumpMode)) break;
    }
    return item;
}

TitleNode* nextTarget(TitleNode* item, std::int16_t jumpMode) {
    for (TitleNode* next = nextListed(item); next != item; next = nextListed(item)) {
        item = next;
        if (isJumpTarget(*item, jumpMode)) break;
    }
    return item;
}

TitleNode* jumpToImmediatelyPrevious(LogDocument& doc) {
    TitleNode* previous = doc.view.previous;
    if (previous == nullptr || !isListed(*previous) || previous == doc.view.current) return nullptr;
    doc.view.previous = doc.view.current;
    doc.view.current = previous;
    return previous;
}

TitleNode* jumpToPreviousUnread(LogDocument& doc) {
    return moveTo(doc, previousTarget(doc.view.current, unreadWalkMode(doc)));
}

TitleNode* jumpToNextUnread(LogDocument& doc) {
    return moveTo(doc, nextTarget(doc.view.current, unreadWalkMode(doc)));
}

TitleNode* jumpToPreviousParentTitle(LogDocument& doc) {
    TitleNode* item = doc.view.current;
    for (TitleNode* prev = prevListed(item); prev != item; prev = prevListed(item)) {
        item = prev;
        if (isHeading(item->kind) || item->seqNo == 1) break;
    }
    return moveTo(doc, item);
}

TitleNode* jumpToNextParentTitle(LogDocument& doc) {
    TitleNode* item = doc.view.current;
    for (TitleNode* next = nextListed(item); next != item; next = nextListed(item)) {
        item = next;
        if (isHeading(item->kind)) break;
    }
    return moveTo(doc, item);
}

TitleNode* jumpToPreviousTag(LogDocument& doc) {
    TitleNode* current = doc.view.current;
    if (doc.taggedCount != 0 && current != nullptr) {
        for (TitleNode* n = current->prev; n != nullptr; n = n->prev) {
            if (isTaggedListed(*n)) return moveTo(doc, n);
        }
    }
    return notFound(doc, kMsgNoTag);
}

TitleNode* jumpToNextTag(LogDocument& doc) {
    TitleNode* current = doc.view.current;
    if (doc.taggedCount != 0 && current != nullptr) {
        for (TitleNode* n = current->next; n != nullptr && n->kind != kKindEnd; n = n->next) {
            if (isTaggedListed(*n)) return moveTo(doc, n);
        }
    }
    return notFound(doc, kMsgNoTag);
}

TitleNode* jumpToCommentSource(LogDocument& doc) {
    const TitleNode* current = doc.view.current;
    if (current == nullptr || current->commentTo == 0) return notFound(doc, kMsgNoCommentSource);
    for (TitleNode* n = current->prev; n != nullptr; n = n->prev) {
        if (isSkippedByCommentWalk(*n)) continue;
        if (isHeading(n->kind) || n->parent != current->parent || n->kind != current->kind) break;
        if (n->msgNo == current->commentTo) return moveTo(doc, n);
    }
    return notFound(doc, kMsgNoCommentSource);
}

namespace {

// What a parent-comment walk makes of one node: headings and hidden nodes are passed over,
// an item of another kind ends the walk.
enum class ThreadStep { Found, Stop, Continue };

ThreadStep threadStep(const TitleNode& node, const TitleNode& current) {
    if (isSkippedByCommentWalk(node) || isHeading(node.kind)) return ThreadStep::Continue;
    if (node.kind != current.kind) return ThreadStep::Stop;
    return node.depth == 0 ? ThreadStep::Found : ThreadStep::Continue;
}

}  // namespace

TitleNode* jumpToPreviousParentComment(LogDocument& doc) {
    const TitleNode* current = doc.view.current;
    for (TitleNode* n = current != nullptr ? current->prev : nullptr; n != nullptr; n = n->prev) {
        const ThreadStep step = threadStep(*n, *current);
        if (step == ThreadStep::Found) return moveTo(doc, n);
        if (step == ThreadStep::Stop) break;
    }
    return notFound(doc, kMsgNoParentComment);
}

TitleNode* jumpToNextParentComment(LogDocument& doc) {
    const TitleNode* current = doc.view.current;
    for (TitleNode* n = current != nullptr ? current->next : nullptr; n != nullptr; n = n->next) {
        const ThreadStep step = threadStep(*n, *current);
        if (step == ThreadStep::Found) return moveTo(doc, n);
        if (step == ThreadStep::Stop) break;
    }
    return notFound(doc, kMsgNoParentComment);
}

}  // namespace kelm
