#include "views/tree_layout.h"

#include <algorithm>
#include <limits>

#include "document/title_node.h"
#include "views/tree_title.h"

namespace kelm {

namespace {

constexpr std::int32_t kNone = -1;

// depth and count are 16-bit; a deeper or wider tree keeps the largest value rather than
// wrapping to a negative one.
std::int16_t saturated(std::int32_t value) {
    return static_cast<std::int16_t>(
        std::min<std::int32_t>(value, std::numeric_limits<std::int16_t>::max()));
}

}  // namespace

void TreeLayout::reserve(std::size_t n) {
    for (auto* v : {&m_numbers, &m_comments, &m_parent, &m_lastChild, &m_replies, &m_size,
                    &m_nextPlace, &m_depth, &m_visits})
        v->reserve(n);
    m_order.reserve(n);
}

std::span<TitleNode* const> TreeLayout::arrange(std::span<TitleNode* const> items,
                                                TreePrefix& prefix) {
    link(items);
    walk(items, prefix);
    return m_order;
}

// The items placed so far are those before i, in number order: the parent is found among
// them by number, in a flat copy of the numbers rather than in the scattered nodes. Distinct
// ascending numbers put a number no further on than its distance from the first, where a room
// without gaps holds it. Else the halving picks its side without a branch: which side a
// reply's parent lies on cannot be foretold.
std::int32_t TreeLayout::parentOf(std::int32_t i, std::int32_t wanted) const {
    if (wanted == 0 || i == 0) return kNone;
    const std::int64_t guess = std::int64_t{wanted} - m_numbers[0];
    if (guess >= 0 && guess < i && m_numbers[guess] == wanted)
        return static_cast<std::int32_t>(guess);
    const std::int32_t* first = m_numbers.data();
    for (std::int32_t size = i; size > 1;) {
        const std::int32_t half = size / 2;
        first = first[half] <= wanted ? first + half : first;
        size -= half;
    }
    if (*first != wanted) return kNone;
    return static_cast<std::int32_t>(first - m_numbers.data());
}

void TreeLayout::link(std::span<TitleNode* const> items) {
    const std::size_t n = items.size();
    m_numbers.clear();
    m_comments.clear();
    for (const TitleNode* item : items) {
        m_numbers.push_back(item->msgNo);
        m_comments.push_back(item->commentTo);
        // The drawing meets the items in tree order: their titles are asked for here, in
        // number order, close to the order they lie in.
        const char* base = reinterpret_cast<const char*>(item);
        for (std::size_t at = 64; at < sizeof *item; at += 64) __builtin_prefetch(base + at, 1);
    }
    m_parent.assign(n, kNone);
    m_lastChild.assign(n, kNone);
    m_replies.assign(n, 0);
    m_lastRoot = kNone;
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(n); ++i) {
        const std::int32_t p = parentOf(i, m_comments[i]);
        m_parent[i] = p;
        (p == kNone ? m_lastRoot : m_lastChild[p]) = i;
        if (p != kNone) ++m_replies[p];
    }
}

// Depth first, without recursion, since a reply chain may be as long as the log, and without
// following links: a parent comes before its replies in number order, and they follow one
// another in that order, so each item's place in the tree is found from its parent's place and
// the sizes of the earlier replies. The order is found first, so that the titles, which lie
// wherever the log left the nodes, can be asked for a few items before they are drawn.
void TreeLayout::walk(std::span<TitleNode* const> items, TreePrefix& prefix) {
    const std::int32_t n = static_cast<std::int32_t>(items.size());
    m_order.clear();
    m_size.assign(items.size(), 1);
    for (std::int32_t i = n - 1; i > 0; --i)
        if (m_parent[i] != kNone) m_size[m_parent[i]] += m_size[i];
    m_nextPlace.resize(items.size());
    m_depth.resize(items.size());
    m_visits.resize(items.size());
    std::int32_t nextRootPlace = 0;
    for (std::int32_t i = 0; i < n; ++i) {
        const std::int32_t p = m_parent[i];
        std::int32_t& place = p == kNone ? nextRootPlace : m_nextPlace[p];
        m_visits[place] = i;
        m_nextPlace[i] = place + 1;
        place += m_size[i];
        m_depth[i] = p == kNone ? 0 : m_depth[p] + 1;
    }
    constexpr std::size_t kAhead = 4;
    for (std::size_t k = 0; k < m_visits.size(); ++k) {
        if (k + kAhead < m_visits.size()) {
            const TitleNode& ahead = *items[m_visits[k + kAhead]];
            for (std::size_t at = 0; at < sizeof ahead.title; at += 64)
                __builtin_prefetch(ahead.title + at);
            __builtin_prefetch(ahead.savedTitle);
        }
        const std::int32_t v = m_visits[k];
        TitleNode& node = *items[v];
        node.depth = saturated(m_depth[v]);
        node.count = saturated(m_replies[v]);
        const std::int32_t p = m_parent[v];
        const bool moreSiblings = v != (p == kNone ? m_lastRoot : m_lastChild[p]);
        prefix.draw(node, m_depth[v], moreSiblings, m_replies[v] > 0);
        m_order.push_back(&node);
    }
}

}  // namespace kelm
