/*
 * Hands out sequence numbers in one pass: number takes each node before the end node, then close
 * numbers the end node and sets arrangeCursor. Both renumber overloads drive the same Numbering
 * and differ in how they walk the nodes.
 */
#include "views/renumber.h"

#include "document/log_document.h"
#include "document/title_node.h"
#include "views/gather.h"

namespace kelm {

void Numbering::number(TitleNode& node) {
    const bool listed = m_scope == RenumberScope::All || (node.flags & NodeFlag::Arranged) != 0;
    if (!listed || (node.flags & NodeFlag::Unnumbered) != 0) {
        node.seqNo = 0;
    } else {
        // With an unnumbered node between two numbered ones the result is 1, 0, 2; the end node
        // gets 3 and close returns 2.
        node.seqNo = ++m_number;
        if (m_first == nullptr) m_first = &node;
    }
    if (listed) node.flags &= ~NodeFlag::Arranged;
}

std::int32_t Numbering::close(TitleNode* end) {
    m_doc.arrangeCursor = m_first;
    if (end != nullptr) {
        end->seqNo = m_number + 1;
        end->flags &= ~NodeFlag::Arranged;
        if (m_first == nullptr) m_doc.arrangeCursor = end;
    }
    return m_number;
}

std::int32_t renumber(LogDocument& doc, RenumberScope scope) {
    Numbering numbering(doc, scope);
    TitleNode* node = doc.firstNode;
    for (; node != nullptr && node->kind != kKindEnd; node = node->next) numbering.number(*node);
    return numbering.close(node);
}

std::int32_t renumber(LogDocument& doc, RenumberScope scope,
                      std::span<TitleNode* const> beforeEnd) {
    Numbering numbering(doc, scope);
    forEachNode(beforeEnd, [&](TitleNode& node, std::size_t) { numbering.number(node); });
    // An empty span means the list starts with its end node, or is empty.
    return numbering.close(beforeEnd.empty() ? doc.firstNode : beforeEnd.back()->next);
}

}  // namespace kelm
