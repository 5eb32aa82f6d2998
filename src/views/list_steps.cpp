#include "views/list_steps.h"

#include "document/log_document.h"

namespace kelm {

TitleNode* nextListed(TitleNode* node) {
    if (node == nullptr || node->kind == kKindEnd) return node;
    for (TitleNode* n = node->next; n != nullptr; n = n->next) {
        if (isListed(*n) || n->kind == kKindEnd) return n;
    }
    return node;
}

TitleNode* prevListed(TitleNode* node) {
    if (node == nullptr) return node;
    for (TitleNode* n = node->prev; n != nullptr; n = n->prev) {
        if (isListed(*n)) return n;
    }
    return node;
}

TitleNode* forwardListed(TitleNode* node, std::int32_t steps) {
    for (; steps > 0; --steps) {
        TitleNode* n = nextListed(node);
        if (n == node) break;
        node = n;
    }
    return node;
}

TitleNode* backListed(TitleNode* node, std::int32_t steps) {
    for (; steps > 0; --steps) {
        TitleNode* n = prevListed(node);
        if (n == node) break;
        node = n;
    }
    return node;
}

TitleNode* endItem(const LogDocument& doc) {
    TitleNode* last = doc.lastNode;
    return last != nullptr && last->kind == kKindEnd ? last : nullptr;
}

TitleNode* byOrdinal(const LogDocument& doc, std::int32_t n) {
    TitleNode* node = doc.arrangeCursor != nullptr ? doc.arrangeCursor : doc.firstNode;
    for (; node != nullptr && node->kind != kKindEnd; node = node->next) {
        if (node->seqNo == n) return node;
    }
    return node;
}

}  // namespace kelm
