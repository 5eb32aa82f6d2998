#pragma once
// Relinking the title list in place. Nodes keep their addresses; only next/prev and the
// document's anchors change.

#include <span>

namespace kelm {

struct LogDocument;
struct TitleNode;

// The end node, or null when the list has none.
TitleNode* endNode(const LogDocument& doc);

void unlinkNode(LogDocument& doc, TitleNode* node);

// Links chain, in its order, between after and its successor.
void linkChainAfter(LogDocument& doc, TitleNode* after, std::span<TitleNode* const> chain);

// Unlinks the node and gives it back to the pool. View references to it move to its
// predecessor (its successor at the list start), so that nothing points at a free node, and
// the counters forget its marks.
void discardNode(LogDocument& doc, TitleNode* node);

// Whether a view reference points at a separator, which a discard would move along the links.
bool viewRefersToSeparator(const LogDocument& doc);

// Gives the node back to the pool as it lies, for a list about to be linked afresh without
// it; the counters forget its marks. No view reference may point at it.
void dropNode(LogDocument& doc, TitleNode* node);

}  // namespace kelm
