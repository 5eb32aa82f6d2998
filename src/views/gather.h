#pragma once
// Gathering: the items of one room, wherever its visits left them in the list, come together
// under one heading. An index built once per arrangement finds them without scanning the rest
// of the list for every heading; it yields exactly the nodes, in exactly the order, that such a
// scan would, so the arrangement stays linear in the length of the list.

#include <cstdint>
#include <new>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "views/arrangement_rows.h"

namespace kelm {

struct LogDocument;
struct TitleNode;

enum class GatherMode {
    Tree,     // building a tree: every file, duplicates and later visits marked deleted
    Restore,  // leaving it: one file at a time, nothing marked
};

struct GatherRules {
    GatherMode mode = GatherMode::Tree;
    bool deleteDuplicateHeadings = false;
    bool sortMail = false;
    // Off: the nodes taken keep their links for the caller to write afresh, and separators go
    // back to the pool as they lie.
    bool unlink = true;
};

// The nodes of the list before its end node, in list order. The arrangements look at each of
// them more than once, and an array goes through the cache far faster than the list, whose
// nodes lie wherever the arrangements left them. Throws std::bad_alloc.
std::vector<TitleNode*> nodesBeforeEnd(const LogDocument& doc);

// Calls visit for each node in turn, with the nodes a few places on already asked for.
template <typename Visit>
void forEachNode(std::span<TitleNode* const> nodes, Visit visit) {
    constexpr std::size_t kAhead = 16;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (i + kAhead < nodes.size()) __builtin_prefetch(nodes[i + kAhead]);
        visit(*nodes[i], i);
    }
}

struct Gathered {
    std::span<TitleNode* const> kept;      // in the row's order
    std::span<TitleNode* const> setAside;  // repeated numbers, in the order they were met
};

class Gatherer {
public:
    // Indexes the list before its end node, before anything is relinked, in one pass: each
    // node is first handed to prepare, which says whether it is a heading to gather under;
    // those are kept in headings in list order. The nodes' seqNo fields serve as their
    // positions until the next renumbering. The nodes are taken from the document's
    // arrangedOrder (left empty), its links checked on the way: when the list no longer
    // matches it, the list is walked and indexed again, so prepare must bear being called
    // twice for a node. False when memory ran out (some nodes were prepared and given
    // positions then).
    template <typename Prepare>
    bool buildFromArrangedOrder(LogDocument& doc, GatherMode mode, Prepare prepare,
                                std::vector<TitleNode*>& headings) {
        try {
            start(takeArrangedOrder(doc), mode);
            if (!startsList(doc) || !indexAll(prepare, headings, true) || !endsList()) {
                headings.clear();
                start(nodesBeforeEnd(doc), mode);
                indexAll(prepare, headings, false);
            }
            finish(doc, headings);
            return true;
        } catch (const std::bad_alloc&) {
            *this = Gatherer{};
            return false;
        }
    }

    // Takes the heading's nodes out of the list: those of its room after it, or with
    // fromListStart all of them. Separators among them go back to the pool; the others are
    // flagged Arranged and come back ordered, the spans valid until the next call.
    Gathered gather(LogDocument& doc, TitleNode& heading, bool fromListStart,
                    const GatherRules& rules);

    // Nodes indexed: no gather yields more.
    std::size_t nodeCount() const { return m_nodes.size(); }
    // The nodes indexed, by position, and whether a gather has taken the one at a position
    // (a separator taken has gone back to the pool).
    std::span<TitleNode* const> nodes() const { return m_nodes; }
    bool taken(std::size_t position) const { return m_taken[position] != 0; }
    // The node that followed the indexed ones when they were indexed: the end node, or null.
    TitleNode* afterEnd() const { return m_afterEnd; }

private:
    struct Bucket {
        std::vector<std::int32_t> positions;  // ascending
        std::size_t cursor = 0;               // positions before it are taken or passed
    };

    // Hands each node to prepare, gives it its position and indexes it. With checkLinks,
    // stops at the first node not linked to the next one, or an end node: false then.
    template <typename Prepare>
    bool indexAll(Prepare& prepare, std::vector<TitleNode*>& headings, bool checkLinks) {
        constexpr std::size_t kAhead = 16;
        const std::size_t count = m_nodes.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (i + kAhead < count) __builtin_prefetch(m_nodes[i + kAhead]);
            TitleNode& node = *m_nodes[i];
            if (checkLinks && !linksOn(node, i)) return false;
            if (prepare(node, i)) headings.push_back(&node);
            node.seqNo = static_cast<std::int32_t>(i);
            indexNode(static_cast<std::int32_t>(i));
        }
        return true;
    }
    bool linksOn(const TitleNode& node, std::size_t position) const;
    bool startsList(const LogDocument& doc) const;
    bool endsList() const;
    static std::vector<TitleNode*> takeArrangedOrder(LogDocument& doc);
    void start(std::vector<TitleNode*> nodes, GatherMode mode);
    void finish(const LogDocument& doc, std::span<TitleNode* const> headings);
    std::int32_t roomOf(const TitleNode& heading);
    std::int32_t bucketOf(std::int32_t room, ArrangeRow row, std::int16_t file);
    void indexNode(std::int32_t position);
    void take(const TitleNode& heading, bool fromListStart);
    void adopt(LogDocument& doc, TitleNode& heading, const GatherRules& rules);
    void order(ArrangeRow row, const GatherRules& rules);
    void orderMailByNumber();
    void orderByNumber();
    void orderByTable(std::int32_t low, std::size_t span);
    void orderBySort();

    std::vector<TitleNode*> m_nodes;  // by position
    TitleNode* m_afterEnd = nullptr;
    std::vector<std::uint8_t> m_taken;
    std::unordered_map<std::string, std::int32_t> m_roomIds;
    std::unordered_map<const TitleNode*, std::int32_t> m_parentRooms;
    std::unordered_map<std::uint64_t, std::int32_t> m_bucketIds;
    std::unordered_map<const TitleNode*, std::int32_t> m_headingBuckets;
    std::vector<Bucket> m_buckets;
    GatherMode m_mode = GatherMode::Tree;
    bool m_perFile = false;
    // A parent indexed, with its file where files are apart, and its buckets by row.
    struct ParentRows {
        const TitleNode* parent = nullptr;
        std::int16_t file = 0;
        int rowCount = 0;
        ArrangeRow rows[3] = {};
        std::int32_t buckets[3] = {};
    };
    const ParentRows& parentRows(const TitleNode& parent, std::int16_t file);

    // The parents met lately, by their address. The nodes of a room's visits come mixed once a
    // tree has gathered them, so one remembered parent is not enough.
    static constexpr std::size_t kRecentParents = 64;  // the top six bits of a scrambled address
    ParentRows m_recentParents[kRecentParents];

    std::vector<TitleNode*> m_found;
    std::vector<TitleNode*> m_collected;
    std::vector<TitleNode*> m_kept;
    std::vector<TitleNode*> m_setAside;
    std::vector<std::uint64_t> m_numbers;         // msgNo above the index in collected
    std::vector<std::int32_t> m_firstWithNumber;  // by number from the lowest: index in collected
    std::vector<std::uint8_t> m_repeated;
};

// The nodes each heading gathered, linked after it, so that the list as an arrangement leaves
// it is known without walking it. Unless a view reference points at a separator (discarding
// one moves the view along the links as they stand), the gather leaves the nodes linked where
// they were and the list is linked once, at the end: each chain while its nodes are at hand,
// then the nodes left in place with them.
class GatheredChains {
public:
    // Room for an arrangement linking up to this many nodes after the gatherer's headings,
    // built over the document as it stands; throws std::bad_alloc.
    void reserve(const LogDocument& doc, const Gatherer& gatherer, std::size_t linked);
    // Whether the list is linked once at the end: the gather must not unlink then.
    bool linksOnce() const { return m_linkOnce; }
    // Links more nodes after the heading's, one of the gatherer's headings, in their order;
    // the calls for one heading follow one another.
    void link(LogDocument& doc, TitleNode& heading, std::span<TitleNode* const> nodes);
    // Once every heading is done: the list linked, if that was left to the end, and its nodes
    // before the end node put in order, which has room for them.
    void finish(LogDocument& doc, const Gatherer& gatherer, std::vector<TitleNode*>& order) const;

private:
    void linkList(LogDocument& doc, const Gatherer& gatherer) const;

    bool m_linkOnce = false;
    std::vector<TitleNode*> m_nodes;
    // By the heading's position: where its nodes lie in m_nodes.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> m_ranges;
};

}  // namespace kelm
