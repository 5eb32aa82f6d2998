/*
 * Tests of what is drawn for the lines of the title screen. Most of them set up a single node in a
 * RowFixture, compose it with composeTitleRow and compare the text, colour item, tree codes and
 * marked spans. The text starts with a one-byte mark, followed by the title in CP932, and widths
 * and positions count bytes of it. Further tests check the pixel geometry of the tree lines, the
 * range of rows and columns an update rectangle needs, and the rows that a whole TitleView
 * delivers.
 */
#include "views/title_row.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "document/display_mode.h"
#include "support/fixtures.h"
#include "text/sjis.h"
#include "views/virtual_keys.h"
#include "window_fixture.h"

namespace kelm::test {
namespace {

using Spans = std::vector<TextSpan>;
using Codes = std::vector<std::uint8_t>;

// One node outside any list, composed with a log window's shared state.
struct RowFixture {
    // Must stay the first member, because the references below are bound to parts of it while the
    // fixture is constructed.
    WindowFixture window{std::vector<LogRow>{}};
    Settings& settings = window.log.settings;
    EnvironmentTables& environment = window.environment;
    SearchState& search = window.search;
    TitleNode node{};

    RowFixture() {
        node.kind = kKindForumMessage;
        node.startOffset = 0;
        // Gives the node a range that is not empty; an empty one changes the colour of a
        // separator.
        node.endOffset = 10;
    }
    void title(std::u8string_view text) { copyBounded(node.title, sizeof node.title, cp932(text)); }
    // Words are added in order of priority: where two could match at the same place, the one added
    // first is used.
    void word(std::u8string_view text, std::uint8_t color) {
        HighlightWord& w = environment.highlightWords[environment.highlightCount++];
        copyBounded(w.word, sizeof w.word, cp932(text));
        w.color = color;
    }
    TitleRow row(std::uint8_t mode = kModeNormal, bool current = false) {
        return composeTitleRow(node, current, mode, window.context);
    }
};

struct StateCase {
    const char* name;
    int kind;
    std::uint16_t flags;
    bool emptyRange;
    int colorItem;
    char mark;
};

class TitleStateTest : public testing::TestWithParam<StateCase> {};

TEST_P(TitleStateTest, ColourAndMarkFollowKindAndMarks) {
    const StateCase& c = GetParam();
    RowFixture f;
    f.node.kind = static_cast<std::int16_t>(c.kind);
    f.node.flags = c.flags;
    // Equal offsets stand for a node without text.
    if (c.emptyRange) f.node.endOffset = f.node.startOffset;
    f.title(u8"題名");
    const TitleRow row = f.row();
    EXPECT_EQ(row.colorItem, c.colorItem);
    EXPECT_EQ(row.text, std::string(1, c.mark) + cp932(u8"題名"));
}

using namespace NodeFlag;
constexpr int kMsg = kKindForumMessage;

// Read, Tagged, TreeClassA and WideNumber beside Deleted do not disturb its colour and mark.
// Arranged or Unnumbered beside a mark does: the row then falls through to the later choices,
// first tagged, then read, then the plain colour of its kind. That is why Selected with Unnumbered
// and Tagged gives 11 and a blank mark.
INSTANTIATE_TEST_SUITE_P(
    Marks, TitleStateTest,
    testing::Values(
        StateCase{"EndLine", kKindEnd, Read | Selected, true, 7, ' '},
        StateCase{"EmptySeparator", kKindSeparator, Deleted, true, 13, ' '},
        StateCase{"SeparatorWithTextIsAParentTitle", kKindSeparator, 0, false, 5, ' '},
        StateCase{"Deleted", kMsg, Deleted, false, 9, 'd'},
        StateCase{"Selected", kMsg, Selected, false, 8, '+'},
        StateCase{"SelectedAndDeleted", kMsg, Selected | Deleted, false, 10, '*'},
        StateCase{"ReadTaggedAndTreeBitsAreMaskedOff", kMsg,
                  Deleted | Read | Tagged | TreeClassA | WideNumber, false, 9, 'd'},
        StateCase{"ArrangedHidesTheDeletedColour", kMsg, Deleted | Arranged, false, 6, ' '},
        StateCase{"UnnumberedFallsToTagged", kMsg, Selected | Unnumbered | Tagged, false, 11, ' '},
        StateCase{"Tagged", kMsg, Tagged | Read, false, 11, ' '},
        StateCase{"Read", kMsg, Read, false, 12, '-'},
        StateCase{"ReadHeading", kKindRoomHeading, Read, false, 12, '-'},
        StateCase{"Heading", kKindRoomHeading, 0, false, 5, ' '},
        StateCase{"Plain", kMsg, 0, false, 6, ' '}),
    [](const auto& info) { return std::string(info.param.name); });

struct TreeCase {
    const char* name;
    std::u8string_view title;
    int titleMoji;
    std::uint8_t mode;
    Codes codes;
    std::u8string_view text;  // after the mark
};

class TitleTreeTest : public testing::TestWithParam<TreeCase> {};

TEST_P(TitleTreeTest, GlyphsBecomeLineCodesAndBlanks) {
    const TreeCase& c = GetParam();
    RowFixture f;
    f.settings.TitleMoji = static_cast<std::int16_t>(c.titleMoji);
    f.title(c.title);
    const TitleRow row = f.row(c.mode);
    EXPECT_EQ(row.treeCodes, c.codes);
    EXPECT_EQ(row.text, " " + cp932(c.text));
}

// Each leading glyph gives one code and leaves two blanks, as wide as the two bytes it had. Five
// glyphs therefore leave ten blanks before the text. The cut comes into it too: a TitleMoji of 6
// keeps four bytes, which is two levels, and the third glyph and the text are gone.
INSTANTIATE_TEST_SUITE_P(
    Glyphs, TitleTreeTest,
    testing::Values(
        TreeCase{
            "AllFiveGlyphs", u8"┃　┣╋┗題", 80, kModeCommentTree, {3, 5, 1, 4, 2}, u8"          題"},
        TreeCase{"CommentAndIdMode", u8"┗題", 80, kModeCommentAndId, {2}, u8"  題"},
        TreeCase{"StopsAtTheFirstOtherCharacter", u8"┃題┣", 80, kModeCommentTree, {3}, u8"  題┣"},
        TreeCase{"NotInOtherModes", u8"┣題", 80, kModeNormal, {}, u8"┣題"},
        TreeCase{"OnlyLevelsWithinTheCut", u8"┃┃┃題", 6, kModeCommentTree, {3, 3}, u8"    "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TitleRow, ThirtyTreeLevelsAtMost) {
    RowFixture f;
    std::u8string title;
    for (int i = 0; i < 31; ++i) title += u8"┃";
    f.title(title + u8"題");
    const TitleRow row = f.row(kModeCommentTree);
    EXPECT_EQ(row.treeCodes, Codes(30, kTreeVertical));
    // One blank is the mark and sixty stand for the thirty levels. The 31st glyph is left in the
    // text as an ordinary character.
    EXPECT_EQ(row.text, std::string(61, ' ') + cp932(u8"┃題"));
}

TEST(TitleRow, TitleIsCutWithoutSplittingACharacter) {
    RowFixture f;
    f.settings.TitleMoji = 12;  // ten bytes of title
    f.title(u8"あいうえおか");
    EXPECT_EQ(f.row().text, " " + cp932(u8"あいうえお"));
    // The leading single byte shifts the kana, so ten bytes would end in the middle of the fifth.
    // The row keeps nine bytes instead.
    f.title(u8"aあいうえおか");
    EXPECT_EQ(f.row().text, " " + cp932(u8"aあいうえ"));
    EXPECT_FALSE(f.row().bar);
    EXPECT_TRUE(f.row(kModeNormal, true).bar);
}

struct SpanCase {
    const char* name;
    std::u8string_view title;
    int titleMoji;
    int highlightMode;
    std::u8string_view search;  // empty: no search string
    Spans emphasis;
    Spans hits;
};

class TitleSpanTest : public testing::TestWithParam<SpanCase> {};

// Emphasis words: "いう" in 1, "う" in 2, "A" in 4, "えお" in 12.
TEST_P(TitleSpanTest, EmphasisAndHitsWithinTheLine) {
    const SpanCase& c = GetParam();
    RowFixture f;
    f.settings.TitleMoji = static_cast<std::int16_t>(c.titleMoji);
    f.environment.highlightMode = c.highlightMode;
    f.word(u8"いう", 1);
    f.word(u8"う", 2);
    f.word(u8"A", 4);
    f.word(u8"えお", 12);
    // An empty search text is not passed on, so the search state stays as the fixture made it.
    if (!c.search.empty()) f.search.setText(cp932(c.search));
    f.title(c.title);
    const TitleRow row = f.row();
    EXPECT_EQ(row.emphasis, c.emphasis);
    EXPECT_EQ(row.hits, c.hits);
}

// Byte positions count the mark: the title starts at 1.
INSTANTIATE_TEST_SUITE_P(
    Spans, TitleSpanTest,
    testing::Values(
        SpanCase{"FirstWordWinsAndTheScanGoesOnBehindIt",
                 u8"あいうう",
                 80,
                 1,
                 {},
                 {{3, 4, 1}, {7, 2, 2}},
                 {}},
        SpanCase{"NoEmphasisWithoutBitZero", u8"あいうう", 80, 2, {}, {}, {}},
        SpanCase{"TrailBytesAreNotWordStarts", u8"アA", 80, 1, {}, {{3, 1, 4}}, {}},
        SpanCase{"WordStraddlingTheCutIsClipped", u8"あいかえおか", 10, 1, {}, {{7, 2, 12}}, {}},
        SpanCase{"EveryHit", u8"あいあいあ", 80, 0, u8"あい", {}, {{1, 4, 0}, {5, 4, 0}}},
        SpanCase{"HitStraddlingTheCutIsClipped", u8"かかかあい", 10, 0, u8"あい", {}, {{7, 2, 0}}},
        SpanCase{"HitBeyondTheCutIsNotShown", u8"かかかかあい", 10, 0, u8"あい", {}, {}},
        SpanCase{
            "BothTogether", u8"いうえお", 80, 1, u8"うえ", {{1, 4, 1}, {5, 4, 12}}, {{3, 4, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TitleRow, TreeStrokesPerCode) {
    const PaneFont font{16, 8};
    EXPECT_EQ(treePenWidth(font), 1);
    EXPECT_EQ(treePenWidth({30, 8}), 2);
    EXPECT_EQ(treePenWidth({45, 8}), 3);
    EXPECT_EQ(treeLineX(0, font, 0), 15);
    // A level is two columns wide and the first line is at 15. Level 4 scrolled by two columns
    // gives 15 + 4 * 16 - 2 * 8 = 63.
    EXPECT_EQ(treeLineX(4, font, 2), 63);
    EXPECT_EQ(treeLineMid(48, font), 39);
    // The last branch stops its vertical line at the middle, 39, where the other branches run the
    // full height to 48. A blank level draws nothing but still takes its 16 pixels, which moves
    // the cross from 63 to 79.
    const std::vector<TreeStroke> strokes = treeStrokes(
        {kTreeBranch, kTreeLastBranch, kTreeVertical, kTreeBlank, kTreeCross}, font, 0, 32);
    const std::vector<TreeStroke> expected = {
        {15, 32, 15, 48}, {15, 39, 21, 39},  // ┣
        {31, 32, 31, 39}, {31, 39, 37, 39},  // ┗
        {47, 32, 47, 48},                    // ┃
        {79, 32, 79, 48}, {79, 39, 85, 39},  // ╋ after a blank level
    };
    EXPECT_EQ(strokes, expected);
}

TEST(TitleRow, PaintRangeFromTheUpdateRectangle) {
    ViewState view;
    view.titleColumn = 3;
    const PaneFont font{16, 8};
    TitlePaintRange range = titlePaintRange(view, 80, font, 0, 0, 640, 160);
    EXPECT_EQ(range.firstRow, 0);
    EXPECT_EQ(range.lastRow, 11);
    EXPECT_EQ(range.firstColumn, 3);
    EXPECT_EQ(range.endColumn, 80);
    // The scroll column is added to the pixel columns: 80 / 8 + 3 = 13. The far ends get one more,
    // to cover a partly touched cell: row 50 / 16 + 1 = 4 and column 160 / 8 + 3 + 1 = 24.
    range = titlePaintRange(view, 80, font, 80, 40, 160, 50);
    EXPECT_EQ(range.firstRow, 2);
    EXPECT_EQ(range.lastRow, 4);
    EXPECT_EQ(range.firstColumn, 13);
    EXPECT_EQ(range.endColumn, 24);
    // The left edge falls on column 640 / 8 + 3 = 83, beyond the 80 columns of a line.
    EXPECT_TRUE(titlePaintRange(view, 80, font, 640, 0, 700, 16).empty());
    EXPECT_EQ(titleBackgroundItem(view), kColorTitleFocused);
    view.activePane = 1;
    EXPECT_EQ(titleBackgroundItem(view), kColorTitleUnfocused);
}

TEST(TitleRow, ScreenRowsEndWithTheEndLine) {
    WindowFixture f(
        {{.title = u8"一"}, {.title = u8"二", .flags = NodeFlag::Read}, {.title = u8"三"}});
    TitleView& title = f.window.title();
    title.setSize(640, 160);
    f.log.doc.view.current = &f.log[1];
    // Twenty is far beyond the list, so the result stops after the two remaining titles and the
    // end line.
    const std::vector<TitleRow> rows = title.rows(1, 20);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].text, "-" + cp932(u8"二"));
    EXPECT_TRUE(rows[0].bar);
    EXPECT_FALSE(rows[1].bar);
    EXPECT_EQ(rows[2].colorItem, kColorEndTitle);
    EXPECT_TRUE(title.rows(4, 9).empty());
    f.log.doc.view.splitterDrag = 1;
    EXPECT_TRUE(title.rows(0, 9).empty());
    f.log.doc.view.splitterDrag = 0;

    // Empties the recorder, so that the next check sees only what rowsPainted asks for.
    f.windowHost.take();
    title.rowsPainted(2, 5);  // the cursor's row was not among them
    EXPECT_TRUE(f.windowHost.take().empty());
    // The cursor is on row 1, and the last row of the range counts as painted.
    title.rowsPainted(0, 1);
    const std::vector<std::string> requests = f.windowHost.take();
    EXPECT_NE(std::find(requests.begin(), requests.end(), "status"), requests.end());
}

}  // namespace
}  // namespace kelm::test
