#include "views/renumber.h"

#include "document/log_document.h"
#include "document/title_node.h"

namespace kelm {

std::int32_t renumber(LogDocument& doc, RenumberScope scope) {
    std::int32_t number = 0;
    doc.arrangeCursor = nullptr;
    TitleNode* node = doc.firstNode;
    for (; node != nullptr && node->kind != kKindEnd; node = node->next) {
        const bool listed = scope == RenumberScope::All || (node->flags & NodeFlag::Arranged) != 0;
        if (!listed || (node->flags & NodeFlag::Unnumbered) != 0) {
            node->seqNo = 0;
        } else {
            node->seqNo = ++number;
            if (doc.arrangeCursor == nullptr) doc.arrangeCursor = node;
        }
        if (listed) node->flags &= ~NodeFlag::Arranged;
    }
    if (node != nullptr) {
        node->seqNo = number + 1;
        node->flags &= ~NodeFlag::Arranged;
        if (doc.arrangeCursor == nullptr) doc.arrangeCursor = node;
    }
    return number;
}

}  // namespace kelm
