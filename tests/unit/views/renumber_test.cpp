/*
 * Checks how renumber assigns sequence numbers along the list, for flagged nodes only and for the
 * whole list, and where it leaves arrangeCursor. Each test builds a small log, renumbers it and
 * compares the seqNo of every node in list order.
 */
#include "views/renumber.h"

#include <gtest/gtest.h>

#include <vector>

#include "built_log.h"

namespace kelm {
namespace {

using test::BuiltLog;

// Includes the end node, so the expected lists have one number more than the rows given.
std::vector<std::int32_t> numbers(const LogDocument& doc) {
    std::vector<std::int32_t> out;
    for (const TitleNode* n = doc.firstNode; n != nullptr; n = n->next) out.push_back(n->seqNo);
    return out;
}

TEST(Renumber, ListsArrangedNodesOnlyAndClearsTheirFlag) {
    BuiltLog log({{.kind = kKindRoomHeading}, {.msgNo = 1}, {.msgNo = 2}, {.msgNo = 3}});
    log[1].flags |= NodeFlag::Arranged;
    log[3].flags |= NodeFlag::Arranged;

    EXPECT_EQ(renumber(log.doc, RenumberScope::ArrangedOnly), 2);

    // Unflagged nodes get 0, and the end node takes the number after the last listed one, though
    // the returned count of 2 leaves it out.
    EXPECT_EQ(numbers(log.doc), (std::vector<std::int32_t>{0, 1, 0, 2, 3}));
    EXPECT_EQ(log.doc.arrangeCursor, &log[1]);
    for (const TitleNode* n = log.doc.firstNode; n != nullptr; n = n->next)
        EXPECT_EQ(n->flags & NodeFlag::Arranged, 0);
}

TEST(Renumber, UnnumberedNodesAreSkippedWhenListingAll) {
    BuiltLog log(
        {{.kind = kKindRoomHeading}, {.msgNo = 1}, {.kind = kKindDiscarded}, {.msgNo = 2}});

    EXPECT_EQ(renumber(log.doc, RenumberScope::All), 3);

    EXPECT_EQ(numbers(log.doc), (std::vector<std::int32_t>{1, 2, 0, 3, 4}));
    EXPECT_EQ(log.doc.arrangeCursor, log.doc.firstNode);
}

TEST(Renumber, NothingListedLeavesTheEndNodeFirst) {
    BuiltLog log({{.kind = kKindRoomHeading}, {.msgNo = 1}});

    EXPECT_EQ(renumber(log.doc, RenumberScope::ArrangedOnly), 0);

    EXPECT_EQ(numbers(log.doc), (std::vector<std::int32_t>{0, 0, 1}));
    EXPECT_EQ(log.doc.arrangeCursor, log.doc.lastNode);
}

}  // namespace
}  // namespace kelm
