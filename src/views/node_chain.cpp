/*
 * Edits the doubly linked title list while keeping firstNode, lastNode and arrangeCursor in step
 * with it. Discarding a node runs in a fixed order: view references move off it, it is unlinked,
 * and dropNode settles the counters and returns it to the pool.
 */
#include "views/node_chain.h"

#include "document/log_document.h"
#include "document/title_node.h"

namespace kelm {

namespace {

// A template because the references differ in constness.
template <typename Pointer>
void moveOff(Pointer& reference, const TitleNode* node, TitleNode* replacement) {
    if (reference == node) reference = replacement;
}

}  // namespace

TitleNode* endNode(const LogDocument& doc) {
    TitleNode* last = doc.lastNode;
    return last != nullptr && last->kind == kKindEnd ? last : nullptr;
}

void unlinkNode(LogDocument& doc, TitleNode* node) {
    if (node->prev)
        node->prev->next = node->next;
    else
        doc.firstNode = node->next;
    if (node->next)
        node->next->prev = node->prev;
    else
        doc.lastNode = node->prev;
    // The cursor moves forward, while view references move back: discarding B from A, B, C leaves
    // the cursor on C and the view on A.
    if (doc.arrangeCursor == node) doc.arrangeCursor = node->next;
    node->next = node->prev = nullptr;
}

// The chain's nodes must already be out of the list, since their old links are overwritten without
// mending their neighbours.
void linkChainAfter(LogDocument& doc, TitleNode* after, std::span<TitleNode* const> chain) {
    if (chain.empty()) return;
    TitleNode* follower = after->next;
    TitleNode* prev = after;
    for (TitleNode* node : chain) {
        prev->next = node;
        node->prev = prev;
        prev = node;
    }
    prev->next = follower;
    if (follower)
        follower->prev = prev;
    else
        doc.lastNode = prev;
}

void discardNode(LogDocument& doc, TitleNode* node) {
    // Chosen before unlinkNode clears both links; null when the node was the only one.
    TitleNode* replacement = node->prev ? node->prev : node->next;
    ViewState& view = doc.view;
    moveOff(view.current, node, replacement);
    moveOff(view.previous, node, replacement);
    moveOff(view.openItem, node, replacement);
    moveOff(view.contentItem, node, replacement);
    moveOff(view.parentBarItem, node, replacement);
    unlinkNode(doc, node);
    dropNode(doc, node);
}

bool viewRefersToSeparator(const LogDocument& doc) {
    const ViewState& view = doc.view;
    const TitleNode* const references[] = {view.current, view.previous, view.openItem,
                                           view.contentItem, view.parentBarItem};
    for (const TitleNode* n : references)
        if (n != nullptr && n->kind == kKindSeparator) return true;
    return false;
}

// The flags must still be those that were counted, and are read before the pool gets the node
// back.
void dropNode(LogDocument& doc, TitleNode* node) {
    if (node->flags & NodeFlag::Deleted) --doc.deletedCount;
    if (node->flags & NodeFlag::Selected) --doc.selectedCount;
    if (node->flags & NodeFlag::Tagged) --doc.taggedCount;
    doc.nodePool.giveBack(node);
}

}  // namespace kelm
