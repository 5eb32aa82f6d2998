/*
 * Checks the narrowing search, from the bare scan through narrowList to findNarrow with scripted
 * dialog answers. The scan collects the items with their hit counts; narrowList then gives the
 * listed items new running numbers in seqNo, 0 to the rest, and stores the counts in depth. And
 * narrows the list to the hits, Or extends it, and Content only reports on the current item. The
 * result is 1 for a new list, 0 when nothing is found and 2 for Content. The reader has to be open
 * before a scan.
 */
#include "views/find_narrow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "built_log.h"
#include "document/environment_tables.h"
#include "platform/posix_file_system.h"
#include "scripted_find_dialogs.h"
#include "shell/search_history.h"
#include "text/encoding.h"
#include "views/comment_tree.h"

namespace kelm {
namespace {

using test::BuiltLog;
using test::cp932;
using test::LogRow;
using Strings = std::vector<std::string>;

// Values of displayMode: a built log starts with the first, and a narrowing with hits leaves the
// second.
constexpr std::uint8_t kNormal = 6;
constexpr std::uint8_t kSearch = 4;

constexpr LogRow room() {
    return {.kind = kKindRoomHeading, .title = u8"会議室", .text = u8"案内"};
}
constexpr LogRow message(std::int32_t no, std::u8string_view title, std::u8string_view text,
                         std::int32_t commentTo = 0) {
    return {.kind = kKindForumMessage,
            .msgNo = no,
            .commentTo = commentTo,
            .title = title,
            .text = text};
}

void openReader(BuiltLog& log) {
    ASSERT_EQ(log.doc.reader.open(log.doc.filePath), 0);
}

// The numbers of the rows 0..4 (4 is the end node).
std::vector<std::int32_t> seqNos(BuiltLog& log) {
    std::vector<std::int32_t> numbers;
    // The end node takes the number after the last listed item, so the full list reads 1 to 5, and
    // a list of two items ends with 3.
    for (std::size_t i = 0; i < 5; ++i) numbers.push_back(log[i].seqNo);
    return numbers;
}

// After a narrowing, depth holds an item's hit count. The end node is left out here, unlike in
// seqNos.
std::vector<std::int16_t> depths(BuiltLog& log) {
    std::vector<std::int16_t> hits;
    for (std::size_t i = 0; i < 4; ++i) hits.push_back(log[i].depth);
    return hits;
}

class FindNarrowTest : public ::testing::Test {
protected:
    FindNarrowTest() { openReader(log); }

    int narrow(std::u8string_view text, NarrowType type) {
        state.setText(cp932(text));
        state.setOptions({.narrowType = type});
        return narrowList(log.doc, state, log.settings);
    }
    std::string firstStoredLine() const { return toUtf8(log.doc.itemText.line(0)); }

    // "がいど" is found once in row 1 (its title line) and three times in row 2.
    BuiltLog log{room(), message(1, u8"ガイドの件", u8"本文"),
                 message(2, u8"雑談", u8"新しいｶﾞｲﾄﾞです\r\nガイドとがいど", 1),
                 message(3, u8"質問", u8"別件")};
    SearchState state;
};

TEST_F(FindNarrowTest, ScanGivesTheHitsAndLeavesTheListAlone) {
    state.setText(cp932(u8"がいど"));
    std::vector<ItemHits> found = findItemsWithHits(log.doc, state, log.settings);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].node, &log[1]);
    EXPECT_EQ(found[0].hits, 1);
    EXPECT_EQ(found[1].node, &log[2]);
    // One hit is the half-width ｶﾞｲﾄﾞ in the first text line; the second line adds ガイド and がいど.
    EXPECT_EQ(found[1].hits, 3);
    EXPECT_EQ(seqNos(log), (std::vector<std::int32_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(depths(log), (std::vector<std::int16_t>{0, 0, 0, 0}));
    EXPECT_EQ(log.doc.displayMode, kNormal);
    EXPECT_EQ(log.ui.errors(), Strings{});
}

TEST_F(FindNarrowTest, AndListsTheItemsWithHitsAndKeepsTheirCounts) {
    ASSERT_EQ(narrow(u8"がいど", NarrowType::And), 1);
    EXPECT_EQ(seqNos(log), (std::vector<std::int32_t>{0, 1, 2, 0, 3}));
    EXPECT_EQ(depths(log), (std::vector<std::int16_t>{0, 1, 3, 0}));
    EXPECT_EQ(log.doc.displayMode, kSearch);
    EXPECT_EQ(log.doc.arrangeCursor, &log[1]);
    EXPECT_EQ(log.doc.view.current, &log[1]);
    EXPECT_EQ(firstStoredLine(), "ガイドの件\n");
    EXPECT_EQ(log.ui.errors(), Strings{"2ﾀｲﾄﾙで発見"});
    EXPECT_EQ(log.ui.messages().front().text, "AND検索処理中");
    EXPECT_FALSE(log.ui.progress().isOpen());

    // A second AND looks only among the listed items.
    ASSERT_EQ(narrow(u8"雑談", NarrowType::And), 1);
    EXPECT_EQ(seqNos(log), (std::vector<std::int32_t>{0, 0, 1, 0, 2}));
    // An And sets the count anew: row 2 goes from 3 hits for がいど to 1 for 雑談.
    EXPECT_EQ(depths(log)[2], 1);
}

TEST_F(FindNarrowTest, OrAfterAndShowsTheUnion) {
    ASSERT_EQ(narrow(u8"がいど", NarrowType::And), 1);
    ASSERT_EQ(narrow(u8"質問", NarrowType::Or), 1);
    EXPECT_EQ(seqNos(log), (std::vector<std::int32_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(depths(log), (std::vector<std::int16_t>{0, 1, 3, 1}));
    EXPECT_EQ(log.ui.errors().back(), "3ﾀｲﾄﾙで発見");
    // Progress titles and results share one list: entry 0 is the And title, 1 its result and 2 the
    // Or title.
    EXPECT_EQ(log.ui.messages()[2].text, "OR検索処理中");

    // Hits in items already listed add to their counts.
    ASSERT_EQ(narrow(u8"ガイド", NarrowType::Or), 1);
    // ガイド matches the same places as がいど, so row 1 goes to 1 + 1 = 2 and row 2 to 3 + 3 = 6. Row 3
    // has no hit and keeps its 1.
    EXPECT_EQ(depths(log), (std::vector<std::int16_t>{0, 2, 6, 1}));
}

TEST_F(FindNarrowTest, OrFromNormalModeCountsOnlyItsOwnHits) {
    log[3].depth = 5;  // left from a comment tree
    // In normal mode all rows are already listed, so the union is the whole list. The old depths
    // are not hit counts and must not be added to: the 5 in row 3 becomes 0.
    ASSERT_EQ(narrow(u8"がいど", NarrowType::Or), 1);
    EXPECT_EQ(seqNos(log), (std::vector<std::int32_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(depths(log), (std::vector<std::int16_t>{0, 1, 3, 0}));
}

TEST_F(FindNarrowTest, NothingFoundLeavesTheListAsItWas) {
    ASSERT_EQ(narrow(u8"がいど", NarrowType::And), 1);
    const std::vector<std::int32_t> numbers = seqNos(log);
    const std::vector<std::int16_t> counts = depths(log);
    // The And left row 1 current; starting from row 2 shows that a search without hits does not go
    // back to the first listed item.
    log.doc.view.current = &log[2];
    for (NarrowType type : {NarrowType::And, NarrowType::Or}) {
        EXPECT_EQ(narrow(u8"見当たらない", type), 0);
        EXPECT_EQ(seqNos(log), numbers);
        EXPECT_EQ(depths(log), counts);
        EXPECT_EQ(log.doc.displayMode, kSearch);
        EXPECT_EQ(log.doc.view.current, &log[2]);
        EXPECT_EQ(log.ui.errors().back(), "「見当たらない」が見つかりません");
    }
    // The AND looks among the listed items only.
    EXPECT_EQ(narrow(u8"質問", NarrowType::And), 0);
    // Arranged picks the rows for a renumbering of arranged items only, so a mark left behind
    // could bring a row into a later list.
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(log[i].flags & NodeFlag::Arranged, 0) << i;
}

TEST_F(FindNarrowTest, ContentCountsTheCurrentItem) {
    log.doc.view.current = &log[2];
    EXPECT_EQ(narrow(u8"がいど", NarrowType::Content), 2);
    // 質問 is the title of row 3, but only the current row 2 is searched. The result is 2 with or
    // without hits, and the message alone tells the two apart.
    EXPECT_EQ(narrow(u8"質問", NarrowType::Content), 2);
    EXPECT_EQ(log.ui.errors(), (Strings{"「がいど」が3件あります", "「質問」が見つかりません"}));
    EXPECT_EQ(log.doc.displayMode, kNormal);
    EXPECT_EQ(seqNos(log), (std::vector<std::int32_t>{1, 2, 3, 4, 5}));
}

TEST_F(FindNarrowTest, CommentTreeReturnsToNormalOrderFirst) {
    ASSERT_NE(enterCommentTree(log.doc, log.settings, builtInTreeGlyphs(), TreeEntry::Menu),
              nullptr);
    ASSERT_EQ(log.doc.displayMode, 1);
    ASSERT_NE(toUtf8(log[2].title), "雑談");  // drawn with tree lines
    // The tree changes titles and leaves its own values in depth, so narrowList has to go back to
    // the normal order first. The numbers and counts below are then the same as for an And from
    // normal mode.
    ASSERT_EQ(narrow(u8"がいど", NarrowType::And), 1);
    EXPECT_EQ(log.doc.displayMode, kSearch);
    EXPECT_EQ(toUtf8(log[2].title), "雑談");
    EXPECT_EQ(seqNos(log), (std::vector<std::int32_t>{0, 1, 2, 0, 3}));
    EXPECT_EQ(depths(log), (std::vector<std::int16_t>{0, 1, 3, 0}));
}

TEST(FindNarrowScanTest, CancelKeepsTheItemsFoundSoFar) {
    BuiltLog log{message(1, u8"a", u8"ガイド"),  message(2, u8"a", u8"ガイド"),
                 message(3, u8"a", u8"ガイド"),  message(4, u8"a", u8"ガイド"),
                 message(5, u8"a", u8"ガイド"),  message(6, u8"a", u8"ガイド"),
                 message(7, u8"a", u8"ガイド"),  message(8, u8"a", u8"ガイド"),
                 message(9, u8"a", u8"ガイド"),  message(10, u8"a", u8"ガイド"),
                 message(11, u8"a", u8"ガイド"), message(12, u8"a", u8"ガイド"),
                 message(13, u8"a", u8"ガイド"), message(14, u8"a", u8"ガイド"),
                 message(15, u8"a", u8"ガイド"), message(16, u8"a", u8"ガイド"),
                 message(17, u8"a", u8"ガイド"), message(18, u8"a", u8"ガイド"),
                 message(19, u8"a", u8"ガイド"), message(20, u8"a", u8"ガイド"),
                 message(21, u8"a", u8"ガイド")};
    openReader(log);
    SearchState state;
    state.setText(cp932(u8"ガイド"));
    // The scan starts at log[0], so the 20th item is log[19]. Its hit is not taken any more: the
    // 19 items before it are listed as 1 to 19, and the end node gets 20.
    log.ui.cancelAtAdvance(2);  // at the 20th item
    ASSERT_EQ(narrowList(log.doc, state, log.settings), 1);
    EXPECT_EQ(log.ui.errors(), Strings{"19ﾀｲﾄﾙで発見"});
    EXPECT_EQ(log[19].seqNo, 0);
    EXPECT_EQ(log[21].seqNo, 20);  // the end node
}

TEST(FindNarrowScanTest, HitCountsStopAtTheLargestDepth) {
    std::u8string many;
    // 500 lines of 80 letters exceed the 32767 that a 16-bit depth can hold. Without the limit the
    // count would wrap to 40000 - 65536 = -25536.
    for (int i = 0; i < 500; ++i) many += std::u8string(80, u8'a') + u8"\r\n";  // 40000 hits
    BuiltLog log{message(1, u8"x", many)};
    openReader(log);
    SearchState state;
    state.setText("a");
    ASSERT_EQ(narrowList(log.doc, state, log.settings), 1);
    EXPECT_EQ(log[0].depth, INT16_MAX);
}

class FindNarrowCommandTest : public FindNarrowTest {
protected:
    test::ScriptedFindDialogs dialogs;
    PosixFileSystem files;
    test::TempDir dir;
    SettingsProfile profile{files, dir.file("dazedur.ini")};
    ProfileSearchHistory history{profile};
    SearchContext context{state, history, dialogs, log.settings};
};

TEST_F(FindNarrowCommandTest, DialogChoosesStringAndType) {
    dialogs.answer(FindButton::Ok, cp932(u8"質問"), {.narrowType = NarrowType::Or});
    EXPECT_EQ(findNarrow(log.doc, context), 1);
    // Only row 3 holds 質問, but Or adds to the full list of normal mode, so all four rows count as
    // found.
    EXPECT_EQ(log.ui.errors(), Strings{"4ﾀｲﾄﾙで発見"});
    EXPECT_EQ(readSearchHistory(profile), Strings{cp932(u8"質問")});

    dialogs.answer(FindButton::Cancel, cp932(u8"質問"));
    // The selection 雑談 fills the request, together with the Or that the state kept from the first
    // dialog. Cancel returns 0, like a search without hits, and clears the string.
    EXPECT_EQ(findNarrow(log.doc, context, cp932(u8"雑談")), 0);
    EXPECT_EQ(dialogs.narrowRequests().at(1).text, cp932(u8"雑談"));
    EXPECT_EQ(dialogs.narrowRequests().at(1).options.narrowType, NarrowType::Or);
    EXPECT_TRUE(state.empty());
}

}  // namespace
}  // namespace kelm
