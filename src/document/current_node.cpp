/*
 * Picks the node a freshly opened log stands on and the first row of its title view. The unread
 * mode chooses the search, the first listed node is the fallback, and the view's top row is then
 * counted upward from the result.
 */
#include "document/current_node.h"

#include "document/log_document.h"
#include "document/settings.h"

namespace kelm {

namespace {

bool isListed(const TitleNode* node) {
    return node->seqNo != 0;
}

bool isUnreadItem(const TitleNode* node) {
    // Kinds below kKindFirstHeading are the items; headings are never counted as read or unread.
    return isListed(node) && node->kind < kKindFirstHeading && !(node->flags & NodeFlag::Read);
}

bool isReadItem(const TitleNode* node) {
    return isListed(node) && node->kind < kKindFirstHeading && (node->flags & NodeFlag::Read);
}

TitleNode* firstListed(TitleNode* from) {
    while (from && !isListed(from)) from = from->next;
    return from;
}

// The end node stops the search, so a log read to its end opens at its end.
TitleNode* firstUnreadFrom(TitleNode* from) {
    while (from && from->kind != kKindEnd && !isUnreadItem(from)) from = from->next;
    return from;
}

// Searches backward for the last read item, so unread items before it are passed over. With
// nothing read yet the search starts at the first node.
TitleNode* firstUnreadAfterLastRead(const LogDocument& doc) {
    TitleNode* lastRead = doc.lastNode;
    while (lastRead && !isReadItem(lastRead)) lastRead = lastRead->prev;
    return firstUnreadFrom(lastRead ? lastRead->next : doc.firstNode);
}

// Unlisted nodes are stepped over without using up a row. When the list runs out early, the
// highest listed node reached is the answer.
TitleNode* nodeAbove(TitleNode* node, int rows) {
    for (TitleNode* n = node ? node->prev : nullptr; n && rows > 0; n = n->prev) {
        if (!isListed(n)) continue;
        node = n;
        --rows;
    }
    return node;
}

}  // namespace

void chooseCurrentNode(LogDocument& doc, const Settings& settings) {
    TitleNode* current = nullptr;
    if (doc.unreadMode == 1)
        current = firstUnreadFrom(doc.firstNode);
    else if (doc.unreadMode == 2)
        current = firstUnreadAfterLastRead(doc);
    if (!current) current = firstListed(doc.firstNode);
    doc.view.current = doc.view.openItem = current;
    const TitleNode* top = nodeAbove(current, settings.ScrollUp);
    // The top row counts from 0 while seqNo counts from 1: current number 10 with ScrollUp 3 gives
    // node 7 and row 6.
    doc.view.titleTop = top ? top->seqNo - 1 : 0;
}

}  // namespace kelm
