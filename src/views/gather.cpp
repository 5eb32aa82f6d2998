/*
 * Gathers the nodes of one room under a single heading without rescanning the list for each
 * heading. Gatherer sorts node positions into buckets by room, row and, when restoring, file; each
 * gather then drains its heading's bucket, reparents the nodes and puts them in the row's order.
 * GatheredChains records what was linked after each heading and finally writes out the list and
 * its order. The seqNo fields serve as positions throughout, so the list must not be renumbered
 * before the chains are finished.
 */
#include "views/gather.h"

#include <algorithm>
#include <new>

#include "document/log_document.h"
#include "document/title_node.h"
#include "views/node_chain.h"

namespace kelm {

namespace {

constexpr std::int32_t kNone = -1;

bool isGatherable(const TitleNode& node) {
    return node.kind < kKindFirstHeading || node.kind == kKindSeparator;
}

// The kind goes in front as two bytes, low byte first, so headings with the same comparison title
// but different kinds get different rooms.
std::string roomKey(const TitleNode& heading) {
    std::string key(2, '\0');
    key[0] = static_cast<char>(heading.kind & 0xff);
    key[1] = static_cast<char>((heading.kind >> 8) & 0xff);
    key += comparisonTitle(heading);
    return key;
}

// The file takes bits 0 to 15, the row starts at bit 16 and the room at bit 24: room 3, row 1,
// file 2 gives 0x3010002. The file is cast to unsigned first, since a negative one would otherwise
// spread ones over the row and room.
std::uint64_t bucketKey(std::int32_t room, ArrangeRow row, std::int16_t file) {
    return (static_cast<std::uint64_t>(room) << 24) | (static_cast<std::uint64_t>(row) << 16) |
           static_cast<std::uint16_t>(file);
}

// The early return keeps deletedCount at one per node, as adopt can name the same visit once for
// every node it held.
void markDeleted(LogDocument& doc, TitleNode& node) {
    if (node.flags & NodeFlag::Deleted) return;
    node.flags |= NodeFlag::Deleted;
    ++doc.deletedCount;
}

}  // namespace

std::vector<TitleNode*> nodesBeforeEnd(const LogDocument& doc) {
    std::vector<TitleNode*> nodes;
    // itemCount only sizes the reservation; the walk alone decides what goes in.
    nodes.reserve(static_cast<std::size_t>(std::max(doc.itemCount, 0)));
    for (TitleNode* n = doc.firstNode; n != nullptr && n->kind != kKindEnd; n = n->next)
        nodes.push_back(n);
    return nodes;
}

// The document gives up its order here because relinking will make it stale; clear() makes sure
// the moved-from vector is empty.
std::vector<TitleNode*> Gatherer::takeArrangedOrder(LogDocument& doc) {
    std::vector<TitleNode*> order = std::move(doc.arrangedOrder);
    doc.arrangedOrder.clear();
    return order;
}

// The last position passes whatever follows it, because endsList checks that link. An end node
// inside the array means the order no longer matches the list.
bool Gatherer::linksOn(const TitleNode& node, std::size_t position) const {
    if (node.kind == kKindEnd) return false;
    const std::size_t next = position + 1;
    return next == m_nodes.size() || node.next == m_nodes[next];
}

// Being false for an empty order, this also shields endsList, which is called after it and reads
// the last element.
bool Gatherer::startsList(const LogDocument& doc) const {
    return !m_nodes.empty() && m_nodes.front() == doc.firstNode;
}

// The nodes indexed, linked one to the next, run on to the end node.
bool Gatherer::endsList() const {
    const TitleNode* end = m_nodes.back()->next;
    return end != nullptr && end->kind == kKindEnd;
}

// Everything is reset first, so a second start after a failed link check keeps no rooms, buckets
// or positions from the abandoned pass.
void Gatherer::start(std::vector<TitleNode*> nodes, GatherMode mode) {
    *this = Gatherer{};
    m_nodes = std::move(nodes);
    m_mode = mode;
    m_perFile = mode == GatherMode::Restore;
}

void Gatherer::finish(const LogDocument& doc, std::span<TitleNode* const> headings) {
    m_afterEnd = m_nodes.empty() ? doc.firstNode : m_nodes.back()->next;
    for (TitleNode* heading : headings) {
        // With files together every heading uses file 0, matching what indexNode passes for the
        // nodes.
        const std::int16_t file = m_perFile ? heading->fileIndex : 0;
        m_headingBuckets[heading] = bucketOf(roomOf(*heading), rowOf(*heading), file);
    }
    // Each node is taken at most once, so none of these vectors can outgrow n. Reserving now lets
    // a shortage of memory show while the build can still report it, not halfway through a gather.
    const std::size_t n = m_nodes.size();
    m_taken.assign(n, 0);
    m_found.reserve(n);
    m_collected.reserve(n);
    m_kept.reserve(n);
    m_setAside.reserve(n);
    m_numbers.reserve(n);
    m_repeated.reserve(n);
}

// Rooms and buckets are made as nodes or headings first ask for them.
std::int32_t Gatherer::roomOf(const TitleNode& heading) {
    auto cached = m_parentRooms.find(&heading);
    if (cached != m_parentRooms.end()) return cached->second;
    std::int32_t room = kNone;
    if (isHeading(heading.kind))
        room = m_roomIds.try_emplace(roomKey(heading), static_cast<std::int32_t>(m_roomIds.size()))
                   .first->second;
    m_parentRooms.emplace(&heading, room);
    return room;
}

std::int32_t Gatherer::bucketOf(std::int32_t room, ArrangeRow row, std::int16_t file) {
    if (room == kNone) return kNone;
    auto bucket = m_bucketIds.try_emplace(bucketKey(room, row, m_perFile ? file : 0),
                                          static_cast<std::int32_t>(m_buckets.size()));
    // The new id was the bucket count before insertion, so a bucket must be added exactly when the
    // key is new, or ids and indexes would drift apart.
    if (bucket.second) m_buckets.emplace_back();
    return bucket.first->second;
}

const Gatherer::ParentRows& Gatherer::parentRows(const TitleNode& parent, std::int16_t file) {
    // Scrambled, since the visits of a room lie a whole number of rooms apart in the pool.
    const auto address = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&parent));
    // The top six bits pick one of 64 slots. Two parents falling on the same slot simply overwrite
    // each other, which costs a fresh lookup but never gives a wrong answer, since parent and file
    // are both compared.
    ParentRows& recent = m_recentParents[(address * 0x9E3779B97F4A7C15ull) >> 58];
    if (recent.parent == &parent && recent.file == file) return recent;
    recent.parent = &parent;
    recent.file = file;
    const std::int32_t room = roomOf(parent);
    recent.rowCount = room == kNone ? 0 : rowsForKind(parent.kind, recent.rows);
    for (int r = 0; r < recent.rowCount; ++r)
        recent.buckets[r] = bucketOf(room, recent.rows[r], file);
    return recent;
}

// Positions arrive in ascending order, which keeps each bucket ascending as take requires. A node
// accepted by several rows is entered in several buckets.
void Gatherer::indexNode(std::int32_t position) {
    const TitleNode& node = *m_nodes[position];
    if (!isGatherable(node) || node.parent == nullptr) return;
    // When restoring, a node already flagged Arranged stays out of the index, so no heading can
    // take it.
    if (m_mode == GatherMode::Restore && (node.flags & NodeFlag::Arranged)) return;
    const ParentRows& rows = parentRows(*node.parent, m_perFile ? node.fileIndex : 0);
    for (int r = 0; r < rows.rowCount; ++r) {
        if (!accepts(rows.rows[r], node)) continue;
        m_buckets[rows.buckets[r]].positions.push_back(position);
    }
}

// The steps depend on each other: take fills m_found, adopt turns it into m_collected, and order
// splits that into m_kept and m_setAside. Nodes set aside have already been reparented and flagged
// Arranged.
Gathered Gatherer::gather(LogDocument& doc, TitleNode& heading, bool fromListStart,
                          const GatherRules& rules) {
    m_found.clear();
    m_collected.clear();
    m_kept.clear();
    m_setAside.clear();
    take(heading, fromListStart);
    adopt(doc, heading, rules);
    order(rowOf(heading), rules);
    for (TitleNode* repeated : m_setAside) {
        repeated->count = 0;
        if (rules.mode == GatherMode::Tree) markDeleted(doc, *repeated);
    }
    return {m_kept, m_setAside};
}

// A room's bucket holds its nodes in list order. Headings of the room are visited in list
// order too, so the nodes before a heading are passed for good.
void Gatherer::take(const TitleNode& heading, bool fromListStart) {
    auto found = m_headingBuckets.find(&heading);
    if (found == m_headingBuckets.end() || found->second == kNone) return;
    Bucket& bucket = m_buckets[found->second];
    const std::size_t size = bucket.positions.size();
    // With positions 3, 9 and 14 and a heading at 7, the cursor passes 3 and the loop below takes
    // 9 and 14. The bucket is then used up, so a later heading sharing it gets nothing.
    if (!fromListStart) {
        while (bucket.cursor < size && bucket.positions[bucket.cursor] < heading.seqNo)
            ++bucket.cursor;
    }
    for (; bucket.cursor < size; ++bucket.cursor) {
        const std::int32_t position = bucket.positions[bucket.cursor];
        // Another row's bucket may have yielded this node already.
        if (m_taken[position]) continue;
        m_taken[position] = 1;
        m_found.push_back(m_nodes[position]);
    }
}

void Gatherer::adopt(LogDocument& doc, TitleNode& heading, const GatherRules& rules) {
    constexpr std::size_t kAhead = 16;
    forEachNode(m_found, [&](TitleNode& node, std::size_t i) {
        // The ordering reads the number, in the node's second line.
        if (i + kAhead < m_found.size()) __builtin_prefetch(&m_found[i + kAhead]->msgNo);
        if (node.kind == kKindSeparator) {
            if (rules.unlink)
                discardNode(doc, &node);
            else
                dropNode(doc, &node);
            // The separator has gone back to the pool and must not be touched or collected.
            return;
        }
        TitleNode* visit = node.parent;
        if (visit != &heading) {
            // The visit that held the node is superseded by this heading, but it is marked only
            // when the node comes from the heading's own file.
            if (rules.deleteDuplicateHeadings && rules.mode == GatherMode::Tree &&
                node.fileIndex == heading.fileIndex)
                markDeleted(doc, *visit);
            node.parent = &heading;
        }
        if (rules.unlink) unlinkNode(doc, &node);
        node.flags |= NodeFlag::Arranged;
        m_collected.push_back(&node);
    });
}

void Gatherer::order(ArrangeRow row, const GatherRules& rules) {
    switch (row) {
        case ArrangeRow::Mail:
            if (rules.sortMail) {
                orderMailByNumber();
                return;
            }
            break;
        case ArrangeRow::ClassA:
        case ArrangeRow::None:
            break;
        default:
            orderByNumber();
            return;
    }
    m_kept.assign(m_collected.begin(), m_collected.end());
}

// Mail entries go in newest first, posts are appended as they come; the insert walks back from
// the tail as far as the first node whose number is not below the entry's. Mail boxes hold few
// numbers, so the walk stays short.
void Gatherer::orderMailByNumber() {
    // The nodes' own prev and next fields serve as the working list, so their former links are
    // lost. Entries numbered 5, 3, 7, 5 become 7, 5, 3, and the second 5 is set aside; a post
    // skips the walk and goes to the tail even if its number repeats.
    TitleNode* head = nullptr;
    TitleNode* tail = nullptr;
    for (TitleNode* node : m_collected) {
        TitleNode* after = tail;
        if (node->kind != kKindMailPost) {
            while (after != nullptr && after->msgNo < node->msgNo) after = after->prev;
            if (after != nullptr && after->msgNo == node->msgNo) {
                m_setAside.push_back(node);
                continue;
            }
        }
        node->prev = after;
        node->next = after ? after->next : head;
        if (node->next)
            node->next->prev = node;
        else
            tail = node;
        if (after)
            after->next = node;
        else
            head = node;
    }
    for (TitleNode* n = head; n != nullptr; n = n->next) m_kept.push_back(n);
}

// Every node of these rows is inserted by number, so the list stays strictly ascending: the
// first node met with a number keeps it and later ones with the same number are set aside.
void Gatherer::orderByNumber() {
    const std::size_t n = m_collected.size();
    if (n == 0) return;
    std::int32_t low = m_collected[0]->msgNo;
    std::int32_t high = low;
    for (const TitleNode* node : m_collected) {
        low = std::min(low, node->msgNo);
        high = std::max(high, node->msgNo);
    }
    m_repeated.assign(n, 0);
    // A room's numbers mostly run without long gaps: then a table by number orders them
    // without a sort.
    const std::int64_t span = std::int64_t{high} - low + 1;
    // Ten nodes allow a table of up to 104 numbers; two nodes numbered 1 and 1000 span 1000, over
    // their limit of 72, and are sorted.
    if (span <= static_cast<std::int64_t>(4 * n + 64))
        orderByTable(low, static_cast<std::size_t>(span));
    else
        orderBySort();
    // Both ways only flag repeats; collecting them here gives the order they were met in, not
    // number order.
    for (std::size_t i = 0; i < n; ++i)
        if (m_repeated[i]) m_setAside.push_back(m_collected[i]);
}

// Numbers 102, 100, 102 with low 100 fill the slots with indexes 1, none, 0: the nodes at 1 and 0
// are kept in that order, and index 2 is flagged as repeated.
void Gatherer::orderByTable(std::int32_t low, std::size_t span) {
    m_firstWithNumber.assign(span, kNone);
    for (std::size_t i = 0; i < m_collected.size(); ++i) {
        std::int32_t& first =
            m_firstWithNumber[static_cast<std::size_t>(std::int64_t{m_collected[i]->msgNo} - low)];
        if (first == kNone)
            first = static_cast<std::int32_t>(i);
        else
            m_repeated[i] = 1;
    }
    for (const std::int32_t first : m_firstWithNumber)
        if (first != kNone) m_kept.push_back(m_collected[static_cast<std::size_t>(first)]);
}

// Each key holds the number above the node's index, so that plain integers sort in that order.
void Gatherer::orderBySort() {
    const std::size_t n = m_collected.size();
    m_numbers.clear();
    for (std::size_t i = 0; i < n; ++i) {
        // Flipping the top bit makes negative numbers sort below the others as unsigned: -1
        // becomes 0x7FFFFFFF and 0 becomes 0x80000000.
        const auto number = static_cast<std::uint32_t>(m_collected[i]->msgNo) ^ 0x80000000u;
        m_numbers.push_back(std::uint64_t{number} << 32 | i);
    }
    // Equal numbers fall in index order, so the first of a run is the node met first.
    std::sort(m_numbers.begin(), m_numbers.end());
    const auto numberOf = [](std::uint64_t key) { return key >> 32; };
    const auto indexOf = [](std::uint64_t key) { return static_cast<std::uint32_t>(key); };
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0 && numberOf(m_numbers[i]) == numberOf(m_numbers[i - 1]))
            m_repeated[indexOf(m_numbers[i])] = 1;
        else
            m_kept.push_back(m_collected[indexOf(m_numbers[i])]);
    }
}

// Must come before the first gather, whose unlink rule follows from linksOnce(). An equal pair in
// m_ranges stands for a heading with no chain.
void GatheredChains::reserve(const LogDocument& doc, const Gatherer& gatherer, std::size_t linked) {
    m_linkOnce = !viewRefersToSeparator(doc);
    m_nodes.clear();
    m_nodes.reserve(linked);
    m_ranges.assign(gatherer.nodeCount(), {0, 0});
}

// Positions are the headings' seqNo until the list is numbered again.
void GatheredChains::link(LogDocument& doc, TitleNode& heading, std::span<TitleNode* const> nodes) {
    auto& [from, to] = m_ranges[static_cast<std::size_t>(heading.seqNo)];
    // A heading's first nodes hang on the heading itself, later ones on the last node of its
    // chain.
    TitleNode* prev = from == to ? &heading : m_nodes[to - 1];
    if (m_linkOnce) {
        for (TitleNode* node : nodes) {
            prev->next = node;
            node->prev = prev;
            prev = node;
        }
    } else {
        linkChainAfter(doc, prev, nodes);
    }
    // Only the start of a chain sets from. With 10 nodes stored, linking 3 and then 2 gives {10,
    // 13} and then {10, 15}; another heading's nodes in between would end up inside that range.
    if (from == to) from = static_cast<std::uint32_t>(m_nodes.size());
    m_nodes.insert(m_nodes.end(), nodes.begin(), nodes.end());
    to = static_cast<std::uint32_t>(m_nodes.size());
}

void GatheredChains::finish(LogDocument& doc, const Gatherer& gatherer,
                            std::vector<TitleNode*>& order) const {
    if (m_linkOnce) linkList(doc, gatherer);
    const std::span<TitleNode* const> nodes = gatherer.nodes();
    order.clear();
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        // Taken nodes appear only through a heading's chain, so repeats that were never linked
        // drop out of the order.
        if (gatherer.taken(i)) continue;
        order.push_back(nodes[i]);
        const auto [from, to] = m_ranges[i];
        order.insert(order.end(), m_nodes.begin() + from, m_nodes.begin() + to);
    }
}

// The nodes left in place, in their order, each heading followed by its chain, then the end
// node with what follows it as it was.
void GatheredChains::linkList(LogDocument& doc, const Gatherer& gatherer) const {
    const std::span<TitleNode* const> nodes = gatherer.nodes();
    TitleNode* const afterEnd = gatherer.afterEnd();
    TitleNode* tail = nullptr;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (gatherer.taken(i)) continue;
        TitleNode* node = nodes[i];
        if (tail != nullptr)
            tail->next = node;
        else
            doc.firstNode = node;
        node->prev = tail;
        const auto [from, to] = m_ranges[i];
        // The chain was already joined to its heading by link, so the next node left in place
        // attaches to the chain's last node.
        tail = from == to ? node : m_nodes[to - 1];
    }
    // With nothing left in place, the list begins at the node after the indexed ones; if there is
    // none either, both ends become null.
    if (tail != nullptr)
        tail->next = afterEnd;
    else
        doc.firstNode = afterEnd;
    if (afterEnd != nullptr)
        afterEnd->prev = tail;
    else
        doc.lastNode = tail;
}

}  // namespace kelm
