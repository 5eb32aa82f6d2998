#pragma once
// Stepping through the display list: the nodes whose seqNo is not 0, closed by the end node.
// The walks of the views go through these, so that a hidden node is never landed on.

#include <cstdint>

#include "document/title_node.h"

namespace kelm {

struct LogDocument;

inline bool isListed(const TitleNode& node) {
    return node.seqNo != 0;
}
// An item whose text range is empty (the end node is one).
inline bool isEmptyItem(const TitleNode& node) {
    return node.startOffset == node.endOffset;
}
// An item the output commands take alone when nothing is selected: not the end, with text.
inline bool isItemWithText(const TitleNode* node) {
    return node != nullptr && node->kind != kKindEnd && !isEmptyItem(*node);
}

// The following listed node; the end node stays where it is, and so does the last node of a
// list that has no end node.
TitleNode* nextListed(TitleNode* node);
// The preceding listed node; the first listed node stays where it is.
TitleNode* prevListed(TitleNode* node);
TitleNode* forwardListed(TitleNode* node, std::int32_t steps);
TitleNode* backListed(TitleNode* node, std::int32_t steps);

// The end node closing the list, or null when the list has none.
TitleNode* endItem(const LogDocument& doc);
// The listed node numbered n, searched from arrangeCursor; the end node when none has it.
TitleNode* byOrdinal(const LogDocument& doc, std::int32_t n);

}  // namespace kelm
