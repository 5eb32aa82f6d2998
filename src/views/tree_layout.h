#pragma once
// Threads: each gathered item goes below the item it comments on, after that item's earlier
// replies and their replies; a comment on a message the log does not hold starts a thread.

#include <cstdint>
#include <span>
#include <vector>

namespace kelm {

struct TitleNode;
class TreePrefix;

class TreeLayout {
public:
    // Sizes the work arrays for trees of up to n items; throws std::bad_alloc.
    void reserve(std::size_t n);

    // Items in ascending, distinct msgNo order come back in tree order with depth, count and
    // drawn titles; the span is valid until the next call.
    std::span<TitleNode* const> arrange(std::span<TitleNode* const> items, TreePrefix& prefix);

private:
    std::int32_t parentOf(std::int32_t i, std::int32_t wanted) const;
    void link(std::span<TitleNode* const> items);
    void walk(std::span<TitleNode* const> items, TreePrefix& prefix);

    std::vector<std::int32_t> m_numbers;   // the items' msgNo
    std::vector<std::int32_t> m_comments;  // and commentTo
    std::vector<std::int32_t> m_parent;
    std::vector<std::int32_t> m_lastChild;
    std::vector<std::int32_t> m_replies;
    std::vector<std::int32_t> m_size;       // the item and all its replies' replies
    std::vector<std::int32_t> m_nextPlace;  // in tree order, for the item's next reply
    std::vector<std::int32_t> m_depth;
    std::vector<std::int32_t> m_visits;  // the items in tree order
    std::vector<TitleNode*> m_order;
    std::int32_t m_lastRoot = -1;
};

}  // namespace kelm
