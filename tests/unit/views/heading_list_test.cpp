/*
 * Checks how a heading list is built from a log, which row it selects and how a chosen row turns
 * into a jump. The fixture builds one log with an open item, a hidden room and a current item, and
 * the tests list or jump over that document. An entry keeps its position in list order while
 * sorting only reorders the rows, so the tests compare rows, positions and the one-based choice
 * that jumpToHeading takes.
 */
#include "views/heading_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "built_log.h"

namespace kelm {
namespace {

using test::BuiltLog;
using test::cp932;
using test::LogRow;

constexpr LogRow heading(int kind, std::u8string_view title) {
    return {.kind = kind, .title = title};
}
constexpr LogRow message() {
    return {.kind = kKindForumMessage};
}

std::vector<std::string> titles(const HeadingList& list) {
    std::vector<std::string> result;
    for (const HeadingEntry& e : list.entries()) result.push_back(e.title);
    return result;
}

// Rows: a room before the open item, then a mail list, a hidden room, news and a last room.
class HeadingListTest : public ::testing::Test {
protected:
    HeadingListTest() {
        log.doc.view.openItem = &log[1];
        // A sequence number of 0 hides the node, so this room must be missing although it lies
        // after the open item.
        log[4].seqNo = 0;
        log.doc.view.current = &log[6];
    }

    BuiltLog log{heading(kKindRoomHeading, u8"Ｃ会議室"),
                 message(),
                 heading(kKindMailHeading, u8"Ｚメール"),
                 message(),
                 heading(kKindRoomHeading, u8"Ｘ会議室"),
                 heading(kKindNewsHeading, u8"Ａニュース"),
                 message(),
                 heading(kKindRoomHeading, u8"Ａニュース")};
};

TEST_F(HeadingListTest, ListsTheHeadingsFromTheOpenItemOn) {
    HeadingList list(log.doc, false);
    EXPECT_EQ(titles(list), (std::vector<std::string>{cp932(u8"Ｚメール"), cp932(u8"Ａニュース"),
                                                      cp932(u8"Ａニュース")}));
    EXPECT_EQ(list.entries()[2].position, 2);
    EXPECT_EQ(list.selectedRow(), 1) << "the heading of the current item";
    // The choice is the entry's position plus one: the news heading has position 1, which gives 2
    // and leaves 0 for no choice.
    EXPECT_EQ(list.choice(), 2);
}

TEST_F(HeadingListTest, SortingKeepsTheRememberedEntry) {
    HeadingList list(log.doc, true);
    ASSERT_EQ(list.entries().size(), 3u);
    EXPECT_EQ(list.entries()[0].position, 1);
    EXPECT_EQ(list.entries()[1].position, 2) << "equal titles stay in list order";
    EXPECT_EQ(list.entries()[2].position, 0);
    EXPECT_EQ(list.selectedRow(), 0);

    // Row 2 of the sorted list holds position 0, so the choice becomes 1; back in list order the
    // same entry stands in row 0.
    list.select(2);
    EXPECT_EQ(list.choice(), 1);
    list.setSortByTitle(false);
    EXPECT_FALSE(list.sortByTitle());
    EXPECT_EQ(list.selectedRow(), 0);
    EXPECT_EQ(list.entries()[0].position, 0);
    list.select(7);  // no such row: the remembered entry stays
    EXPECT_EQ(list.choice(), 1);
}

TEST_F(HeadingListTest, TheChoiceMakesThatHeadingCurrent) {
    EXPECT_EQ(jumpToHeading(log.doc, 0), nullptr) << "cancelled";
    EXPECT_EQ(jumpToHeading(log.doc, 4), nullptr) << "beyond the list";
    EXPECT_EQ(log.doc.view.current, &log[6]);
    EXPECT_EQ(jumpToHeading(log.doc, 3), &log[7]);
    EXPECT_EQ(log.doc.view.current, &log[7]);
    EXPECT_EQ(jumpToHeading(log.doc, 3), nullptr) << "already there";
}

TEST_F(HeadingListTest, WithoutTheCurrentHeadingTheFirstEntryIsSelected) {
    log.doc.view.current = &log[0];
    HeadingList list(log.doc, true);
    // The current item lies before the open one, so no entry matches; the fallback is position 0,
    // which title order puts in row 2.
    EXPECT_EQ(list.selectedRow(), 2);
    EXPECT_EQ(list.choice(), 1);

    log.doc.view.openItem = &log[8];
    HeadingList empty(log.doc, false);
    EXPECT_TRUE(empty.entries().empty());
    EXPECT_EQ(empty.selectedRow(), -1);
    EXPECT_EQ(empty.choice(), 0);
}

}  // namespace
}  // namespace kelm
