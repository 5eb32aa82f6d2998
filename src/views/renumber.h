#pragma once
// Every display mode is a numbering of the one title list: listed nodes are numbered 1..N in
// list order, the others get seqNo 0, and the end node closes the list with N + 1.

#include <cstdint>
#include <span>

namespace kelm {

struct LogDocument;
struct TitleNode;

enum class RenumberScope {
    All,           // every node is listed
    ArrangedOnly,  // only nodes flagged Arranged are listed
};

// Numbers the list from firstNode to the end node. A listed node loses Arranged; Unnumbered
// nodes are listed without a number. arrangeCursor becomes the first numbered node (the end
// node when nothing is listed). Returns the number of numbered listed nodes.
std::int32_t renumber(LogDocument& doc, RenumberScope scope);
// The same, with the nodes before the end node given in list order: an array goes through
// the cache far faster than a list whose nodes an arrangement has scattered.
std::int32_t renumber(LogDocument& doc, RenumberScope scope, std::span<TitleNode* const> beforeEnd);

// The same numbering given the nodes one by one in list order, for an arrangement that meets
// them while their fields are still in the cache.
class Numbering {
public:
    Numbering(LogDocument& doc, RenumberScope scope) : m_doc(doc), m_scope(scope) {}
    void number(TitleNode& node);
    // The end node (or null) closes the list; returns the number of numbered nodes.
    std::int32_t close(TitleNode* end);

private:
    LogDocument& m_doc;
    RenumberScope m_scope;
    std::int32_t m_number = 0;
    TitleNode* m_first = nullptr;
};

}  // namespace kelm
