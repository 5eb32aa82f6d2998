/*
 * Drives a title list with keys, scroll requests, steps and size changes, and checks the cursor,
 * the top line and the exact paint requests. A test builds a TitleScreen, whose rows are 16 pixels
 * high, places cursor and top with at(), acts, and compares what titleHost.take() returns.
 * Requests gather until taken, so each comparison covers what happened since the last take. The
 * end line counts as one more item after the last.
 */
#include "views/title_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/display_mode.h"
#include "title_screen.h"
#include "views/list_steps.h"
#include "views/virtual_keys.h"

namespace kelm::test {
namespace {

using Strings = std::vector<std::string>;

// The steps of a case share one screen, so each starts where the one before ended.
struct KeyStep {
    int key;
    int current;  // seqNo after the key
    // The cursor's row is current - 1 - top, counted from 0: item 10 with top 5 stands on row 4,
    // the last of five.
    int top;
    Strings requests;  // of the title screen's host
};

// The cases name their fields, which C++ allows only in declaration order, so a new field must fit
// the order used there. Fields left out take the defaults.
struct KeyCase {
    const char* name;
    int items;
    int rows;
    int startCurrent;
    int startTop;
    // Lines to keep above the cursor on the way up. With 3, item 16 under top 13 would have only
    // two, so the top goes to 12. At top 0 the margin gives way and the cursor runs on to row 0.
    int scrollUp = 0;
    // Lines to keep below on the way down: with 2 on five rows, item 4 may not stand on row 3, so
    // the top goes to 1.
    int scrollDown = 0;
    // Halves the page: on six rows Page Down goes from item 1 to 4 and then 7.
    bool halfPage = false;
    std::vector<KeyStep> steps;
};

class TitleKeysTest : public testing::TestWithParam<KeyCase> {};

TEST_P(TitleKeysTest, MovesCursorAndScreen) {
    const KeyCase& c = GetParam();
    TitleScreen screen(c.items, c.rows);
    screen.log.settings.ScrollUp = static_cast<std::int16_t>(c.scrollUp);
    screen.log.settings.ScrollDown = static_cast<std::int16_t>(c.scrollDown);
    screen.log.settings.PageMode = c.halfPage ? 1 : 0;
    // Written straight into the view, so a case can start with the cursor off the screen, such as
    // item 15 with top 0 on five rows.
    screen.at(c.startCurrent, c.startTop);
    int i = 0;
    for (const KeyStep& step : c.steps) {
        SCOPED_TRACE("step " + std::to_string(i++));
        screen.title().keyDown(step.key);
        EXPECT_EQ(screen.current(), step.current);
        EXPECT_EQ(screen.view().titleTop, step.top);
        EXPECT_EQ(screen.titleHost.take(), step.requests);
    }
}

// Ten items and the end line (seqNo 11) on five rows: titleTopMax is 6.
INSTANTIATE_TEST_SUITE_P(
    Keys, TitleKeysTest,
    testing::Values(
        KeyCase{.name = "DownOntoTheEndLineScrollsItIn",
                .items = 10,
                .rows = 5,
                .startCurrent = 9,
                .startTop = 5,
                .steps = {{kVkDown, 10, 5, {"rows 3-3", "rows 4-4"}},
                          {kVkDown,
                           11,
                           6,
                           {"rows 4-4", "scroll 1", "bars", "rows 4-4", "rows 3-3", "rows 4-4"}},
                          {kVkDown, 11, 6, {}}}},
        KeyCase{.name = "EndStopsOnTheLastRealItem",
                .items = 10,
                .rows = 5,
                .startCurrent = 1,
                .startTop = 0,
                .steps = {{kVkEnd, 10, 5, {"bars", "all"}},
                          {kVkEnd, 10, 5, {"rows 4-4", "rows 4-4"}},
                          {kVkDown,
                           11,
                           6,
                           {"rows 4-4", "scroll 1", "bars", "rows 4-4", "rows 3-3", "rows 4-4"}},
                          // On the end line at the bottom End has nowhere to go.
                          {kVkEnd, 11, 6, {}},
                          {kVkHome, 1, 0, {"bars", "all"}},
                          {kVkHome, 1, 0, {}}}},
        KeyCase{
            .name = "PagingDownNearTheEndLandsOnTheEndLine",
            .items = 10,
            .rows = 5,
            .startCurrent = 8,
            .startTop = 5,
            .steps = {{kVkNext,
                       11,
                       6,
                       {"rows 2-2", "scroll 1", "bars", "rows 4-4", "rows 1-1", "rows 4-4"}},
                      {kVkNext, 11, 6, {}},
                      {kVkPrior, 6, 1, {"rows 4-4", "scroll -5", "bars", "rows 4-4", "rows 4-4"}}}},
        KeyCase{.name = "HalfPagesWithPageMode",
                .items = 20,
                .rows = 6,
                .startCurrent = 1,
                .startTop = 0,
                .halfPage = true,
                .steps = {{kVkNext, 4, 0, {"rows 0-0", "rows 3-3"}},
                          {kVkNext,
                           7,
                           3,
                           {"rows 3-3", "scroll 3", "bars", "rows 3-3", "rows 0-0", "rows 3-3"}}}},
        KeyCase{.name = "ThreeLinesStayAboveWithScrollUpThree",
                .items = 20,
                .rows = 5,
                .startCurrent = 17,
                .startTop = 13,
                .scrollUp = 3,
                .steps = {{kVkUp,
                           16,
                           12,
                           {"rows 3-3", "scroll -1", "bars", "rows 3-3", "rows 4-4", "rows 3-3"}},
                          {kVkUp,
                           15,
                           11,
                           {"rows 3-3", "scroll -1", "bars", "rows 3-3", "rows 4-4", "rows 3-3"}},
                          {kVkUp,
                           14,
                           10,
                           {"rows 3-3", "scroll -1", "bars", "rows 3-3", "rows 4-4", "rows 3-3"}}}},
        KeyCase{.name = "ScrollUpThreeEndsAtTheTopOfTheList",
                .items = 20,
                .rows = 5,
                .startCurrent = 5,
                .startTop = 1,
                .scrollUp = 3,
                .steps = {{kVkUp,
                           4,
                           0,
                           {"rows 3-3", "scroll -1", "bars", "rows 3-3", "rows 4-4", "rows 3-3"}},
                          {kVkUp, 3, 0, {"rows 3-3", "rows 2-2"}},
                          {kVkUp, 2, 0, {"rows 2-2", "rows 1-1"}},
                          {kVkUp, 1, 0, {"rows 1-1", "rows 0-0"}},
                          {kVkUp, 1, 0, {}}}},
        KeyCase{.name = "ScrollDownKeepsLinesBelow",
                .items = 20,
                .rows = 5,
                .startCurrent = 3,
                .startTop = 0,
                .scrollDown = 2,
                .steps = {{kVkDown,
                           4,
                           1,
                           {"rows 2-2", "scroll 1", "bars", "rows 2-2", "rows 1-1", "rows 2-2"}}}},
        KeyCase{.name = "CursorOffScreenIsPlacedByTheKey",
                .items = 20,
                .rows = 5,
                .startCurrent = 15,
                .startTop = 0,
                .steps = {{kVkDown, 16, 11, {"scroll 1", "bars", "bars", "all"}},
                          {kVkUp, 15, 11, {"rows 4-4", "rows 3-3"}}}},
        KeyCase{.name = "LeftAndRightLeaveTheCursor",
                .items = 5,
                .rows = 5,
                .startCurrent = 2,
                .startTop = 0,
                .steps = {{kVkRight, 2, 0, {}}, {kVkLeft, 2, 0, {}}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TitleKeys, LeftAndRightScrollEightColumns) {
    TitleScreen screen(5, 5);
    // Changed after the constructor's sizing, so the same size is set again below to work out the
    // scroll range from the new width.
    screen.log.settings.TitleMoji = 160;
    screen.title().setSize(640, 80);  // 80 columns: 80 more to scroll
    screen.titleHost.take();
    screen.title().keyDown(kVkRight);
    EXPECT_EQ(screen.view().titleColumn, 8);
    EXPECT_EQ(screen.titleHost.take(), (Strings{"columns 8", "bars"}));
    // Here the thumb counts columns one to one, unlike the vertical bar. From 78 a step of eight
    // would pass the end.
    screen.title().scrollHorizontal({ScrollKind::Thumb, 78});
    EXPECT_EQ(screen.view().titleColumn, 78);
    screen.title().keyDown(kVkRight);
    EXPECT_EQ(screen.view().titleColumn, 80);
    screen.title().keyDown(kVkLeft);
    EXPECT_EQ(screen.view().titleColumn, 72);
    // Each request carries the distance really moved: 78 - 8, then 80 - 78 as the step is held at
    // the end, then 72 - 80.
    EXPECT_EQ(screen.titleHost.take(),
              (Strings{"columns 70", "bars", "columns 2", "bars", "columns -8", "bars"}));
}

struct TopEndCase {
    const char* name;
    // When 1, a key with nowhere to go gives no message, even with topEndMode2 at 1, and in layout
    // 2 the shown pane goes from 1 back to 0.
    int topendMode;
    int topEndMode2;
    int layout;
    int shownPane;
    Strings errors;
    int shownPaneAfter;
};

class TitleTopEndTest : public testing::TestWithParam<TopEndCase> {};

// Tries both ends in one run, the end line under the greatest top and then item 1 under top 0.
// Neither cursor nor top may change whatever the options choose, and the messages of both keys are
// read together, the bottom's first.
TEST_P(TitleTopEndTest, DownAtTheEndAndUpAtTheTop) {
    const TopEndCase& c = GetParam();
    TitleScreen screen(10, 5);
    screen.log.settings.TopendMode = static_cast<std::int16_t>(c.topendMode);
    screen.log.settings.TopEndMode2 = static_cast<std::int16_t>(c.topEndMode2);
    screen.view().layout = static_cast<std::int16_t>(c.layout);
    screen.view().shownPane = static_cast<std::int16_t>(c.shownPane);
    screen.at(11, 6);
    screen.title().keyDown(kVkDown);
    EXPECT_EQ(screen.current(), 11);
    EXPECT_EQ(screen.view().titleTop, 6);
    screen.at(1, 0);
    screen.title().keyDown(kVkUp);
    EXPECT_EQ(screen.current(), 1);
    EXPECT_EQ(screen.view().titleTop, 0);
    EXPECT_EQ(screen.log.ui.errors(), c.errors);
    EXPECT_EQ(screen.view().shownPane, c.shownPaneAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Options, TitleTopEndTest,
    testing::Values(TopEndCase{"MessagesWhenAsked", 0, 1, 0, 0, {"最終です", "先頭です"}, 0},
                    TopEndCase{"NothingWithoutEitherOption", 0, 0, 0, 0, {}, 0},
                    TopEndCase{"BackToTheTitlesInTheSwitchLayout", 1, 1, 2, 1, {}, 0},
                    TopEndCase{"TitlesOptionWinsOverTheMessage", 1, 1, 0, 0, {}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The step request checks only the item, so the screen may stand elsewhere: going back to
// the titles brings the cursor into view.
TEST(TitleTopEnd, BackToTheTitlesBringsTheCursorIntoView) {
    TitleScreen screen(10, 5);
    screen.log.settings.TopendMode = 1;
    screen.view().layout = 2;
    screen.view().shownPane = 1;
    screen.at(1, 5);
    const StepResult result = screen.title().step(StepDirection::Previous, true);
    // False although the top goes from 5 to 0: moved speaks of the cursor alone.
    EXPECT_FALSE(result.moved);
    EXPECT_EQ(result.topEnd, TopEndAction::FocusTitles);
    EXPECT_EQ(screen.view().shownPane, 0);
    EXPECT_EQ(screen.view().titleTop, 0);
    EXPECT_EQ(screen.titleHost.take(), (Strings{"bars", "all"}));
}

// The frame's commands among the window's requests.
Strings commands(const Strings& requests) {
    Strings found;
    for (const std::string& r : requests) {
        if (r.starts_with("command")) found.push_back(r);
    }
    return found;
}

TEST(TitleKeys, EnterShowsTheContentAndEscapeAsksTheFrame) {
    TitleScreen screen(3, 5);
    screen.view().layout = 2;
    screen.title().keyDown(kVkReturn);
    EXPECT_EQ(screen.view().shownPane, 1);
    screen.title().keyDown(kVkEscape);
    // The same key again in another display mode, as the command depends on the mode: 1008 before,
    // 4006 now.
    screen.log.doc.displayMode = kModeCommentTree;
    screen.title().keyDown(kVkEscape);
    EXPECT_EQ(commands(screen.windowHost.take()), (Strings{"command 1008", "command 4006"}));
}

// The requests run in a chain on one screen, so each top follows from the case before and their
// order matters.
struct ScrollCase {
    ScrollRequest request;
    int top;
    // The cursor's row is listed only while item 5 is on the screen: row 3 at top 1, row 0 at top
    // 4, none at top 11. A request that cannot move asks for nothing.
    Strings requests;
};

// Scroll requests move the screen, never the cursor, and the cursor's row is repainted.
TEST(TitleScroll, RequestsMoveTheScreenOnly) {
    TitleScreen screen(30, 10);  // titleTopMax 21
    screen.at(5, 0);
    const std::vector<ScrollCase> cases = {
        {{ScrollKind::LineUp}, 0, {}},
        {{ScrollKind::LineDown}, 1, {"scroll 1", "bars", "rows 3-3"}},
        {{ScrollKind::PageDown}, 11, {"scroll 10", "bars"}},
        {{ScrollKind::PageDown}, 21, {"scroll 10", "bars"}},
        {{ScrollKind::PageDown}, 21, {}},
        {{ScrollKind::PageUp}, 11, {"scroll -10", "bars"}},
        {{ScrollKind::Thumb, 2}, 4, {"scroll -7", "bars", "rows 0-0"}},
        {{ScrollKind::Bottom}, 21, {"scroll 17", "bars"}},
        {{ScrollKind::Thumb, 10}, 20, {"scroll -1", "bars"}},
        {{ScrollKind::Top}, 0, {"scroll -20", "bars", "rows 4-4"}},
    };
    int i = 0;
    for (const ScrollCase& c : cases) {
        SCOPED_TRACE("request " + std::to_string(i++));
        screen.title().scrollVertical(c.request);
        EXPECT_EQ(screen.view().titleTop, c.top);
        EXPECT_EQ(screen.current(), 5);
        EXPECT_EQ(screen.titleHost.take(), c.requests);
    }
}

// Beyond 32767 titles the bar counts in halves and still reaches both ends.
TEST(TitleScroll, HalvedBarCoversAListBeyondSixteenBits) {
    TitleScreen screen(40000, 10);
    ASSERT_EQ(screen.view().titleTopMax, 39991);
    ScrollBarState bar = screen.title().verticalBar();
    EXPECT_TRUE(bar.shown && bar.enabled);
    // 39991 / 2 rounded down. The line lost in rounding is why the thumb's end gives top 39990 and
    // one more line down is needed for 39991.
    EXPECT_EQ(bar.maximum, 19995);
    EXPECT_LE(bar.maximum, 32767);

    screen.title().scrollVertical({ScrollKind::Thumb, 19995});
    EXPECT_EQ(screen.view().titleTop, 39990);
    EXPECT_EQ(screen.title().verticalBar().position, 19995);
    screen.title().scrollVertical({ScrollKind::LineDown});
    EXPECT_EQ(screen.view().titleTop, 39991);
    // Doubles to 32768, one more than a signed 16-bit number holds, so a top squeezed into sixteen
    // bits would fail here.
    screen.title().scrollVertical({ScrollKind::Thumb, 16384});
    EXPECT_EQ(screen.view().titleTop, 32768);
    EXPECT_EQ(screen.title().verticalBar().position, 16384);
    screen.title().keyDown(kVkEnd);
    EXPECT_EQ(screen.current(), 40000);
    EXPECT_EQ(screen.view().titleTop, 39990);
    EXPECT_EQ(screen.title().verticalBar().position, 19995);
}

struct BarCase {
    // 0 hides the bar. 1 and 2 part ways when the list fits the screen: with 5 items on ten rows,
    // 1 leaves the bar enabled with maximum 0, while 2 disables it with maximum 1.
    int setting;
    int items;
    ScrollBarState bar;
};

// The maximum is half of titleTopMax for short lists too: 21 gives 10.
TEST(TitleScroll, BarFollowsVscroll) {
    const std::vector<BarCase> cases = {
        {0, 30, {false, false, 0, 0}}, {1, 30, {true, true, 10, 0}},  // titleTopMax 21
        {2, 30, {true, true, 10, 0}},  {1, 5, {true, true, 0, 0}},   {2, 5, {true, false, 1, 0}},
    };
    for (const BarCase& c : cases) {
        SCOPED_TRACE("Vscroll " + std::to_string(c.setting) + ", items " + std::to_string(c.items));
        TitleScreen screen(c.items, 10);
        // Set after the sizing and with no new one, so verticalBar() has to work from the current
        // setting.
        screen.log.settings.Vscroll = static_cast<std::int16_t>(c.setting);
        const ScrollBarState bar = screen.title().verticalBar();
        EXPECT_EQ(bar.shown, c.bar.shown);
        EXPECT_EQ(bar.enabled, c.bar.enabled);
        EXPECT_EQ(bar.maximum, c.bar.maximum);
        EXPECT_EQ(bar.position, c.bar.position);
    }
}

TEST(TitleMetrics, SizeChangeClampsTheScreenAndPullsTheCursorIn) {
    TitleScreen screen(30, 10);
    screen.at(25, 21);
    // 335 / 16 gives 20 rows and 644 / 8 gives 80 columns, with the odd pixels dropped. 31 lines
    // less 20 rows leave 11, so the top falls from 21 to 11. Item 25 is then on row 13 and needs
    // no further move.
    screen.title().setSize(644, 20 * 16 + 15);  // 20 whole rows, 80 columns
    EXPECT_EQ(screen.view().titleRows, 20);
    EXPECT_EQ(screen.view().titleColumns, 80);
    EXPECT_EQ(screen.view().titleTopMax, 11);
    EXPECT_EQ(screen.view().titleTop, 11);
    EXPECT_EQ(screen.view().titleColumnMax, 0);
    EXPECT_EQ(screen.titleHost.take(), Strings{"bars"});

    screen.at(3, 11);
    // Item 3 becomes the first row, hence top 2. Forty columns on the screen leave 40 of the 80 to
    // scroll.
    screen.title().setSize(320, 5 * 16);  // the cursor above the screen
    EXPECT_EQ(screen.view().titleTop, 2);
    EXPECT_EQ(screen.view().titleColumnMax, 40);
    screen.at(20, 2);
    // Item 20 becomes the last of five rows, hence top 15.
    screen.title().setSize(320, 5 * 16);  // and below it
    EXPECT_EQ(screen.view().titleTop, 15);

    screen.title().setSize(320, 0);  // a client of no height keeps everything
    EXPECT_EQ(screen.view().titleRows, 5);
    screen.view().splitterDrag = 1;
    // This height would make ten rows, but the count stays while splitterDrag is set.
    screen.title().setSize(320, 160);
    EXPECT_EQ(screen.view().titleRows, 5);
}

struct ShowCase {
    const char* name;
    int current;
    int top;
    // The rows from the old one to the new one are repainted, and -1 repaints all. An old row off
    // the screen is replaced by an edge: 25 going back gives rows 2-10, 20 going forward gives
    // rows 0-9.
    int oldRow;
    // Picks the margin the cursor is placed against. For item 25 from top 0, forward gives top 16,
    // one line above the bottom. Backward would give top 22 for two lines above, held at
    // titleTopMax 21.
    bool forward;
    int topAfter;
    Strings requests;
};

class TitleShowCurrentTest : public testing::TestWithParam<ShowCase> {};

TEST_P(TitleShowCurrentTest, RepaintsOrPlaces) {
    const ShowCase& c = GetParam();
    TitleScreen screen(30, 10);
    // On ten rows these margins leave rows 2 to 8. Item 7 on row 1 pulls the top from 5 to 4, and
    // item 15 on row 9 pushes it to 6. The end line may stay on row 9, as nothing follows it.
    screen.log.settings.ScrollUp = 2;
    screen.log.settings.ScrollDown = 1;
    screen.at(c.current, c.top);
    screen.title().showCurrent(c.oldRow, c.forward);
    EXPECT_EQ(screen.view().titleTop, c.topAfter);
    EXPECT_EQ(screen.titleHost.take(), c.requests);
}

// Thirty items on ten rows, ScrollUp 2 and ScrollDown 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, TitleShowCurrentTest,
    testing::Values(ShowCase{"WithinTheMarginsRepaintsOldToNew", 8, 0, 2, true, 0, {"rows 2-7"}},
                    ShowCase{"OldRowOffScreenIsClipped", 8, 5, 25, false, 5, {"rows 2-10"}},
                    ShowCase{"MinusOneRepaintsAll", 8, 5, -1, true, 5, {"all"}},
                    ShowCase{"InTheTopMarginPlacesBackward", 7, 5, 9, false, 4, {"bars", "all"}},
                    ShowCase{"InTheBottomMarginPlacesForward", 15, 5, 9, true, 6, {"bars", "all"}},
                    ShowCase{"EndLineOnScreenStays", 31, 21, 20, true, 21, {"rows 0-9"}},
                    ShowCase{"FarAwayForward", 25, 0, 0, true, 16, {"bars", "all"}},
                    ShowCase{"FarAwayBackward", 25, 0, 0, false, 21, {"bars", "all"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TitleStep, StepScrollsALineIntoTheBottomMargin) {
    TitleScreen screen(10, 5);
    // Item 5 would stand on row 4, inside the margin, so the top goes to 1 and the cursor stays on
    // row 3.
    screen.log.settings.ScrollDown = 1;
    screen.at(4, 0);
    const StepResult result = screen.title().step(StepDirection::Next, false);
    EXPECT_TRUE(result.moved);
    EXPECT_EQ(screen.current(), 5);
    EXPECT_EQ(screen.view().titleTop, 1);
    // The old cursor line is painted twice, as row 3 before the scroll and as row 2 after it,
    // since the scroll carries it up. The new row comes last.
    EXPECT_EQ(screen.titleHost.take(),
              (Strings{"rows 3-3", "scroll 1", "bars", "rows 2-2", "rows 3-3"}));
    screen.at(10, 6);
    // A step stops at item 10 with the message and no repaint, where the Down key goes on to the
    // end line.
    screen.title().step(StepDirection::Next, false);
    EXPECT_EQ(screen.log.ui.errors(), Strings{"最終です"});
    EXPECT_EQ(screen.titleHost.take(), Strings{});
}

TEST(TitleStep, StepFarAwayRepaintsAll) {
    TitleScreen screen(30, 5);
    screen.log.doc.view.jumpMode = 0;
    // The cursor starts on row 19 of a five-row screen, so repainting two rows is not enough: the
    // list is placed anew and painted whole.
    screen.at(20, 0);
    screen.title().step(StepDirection::Previous, false);
    EXPECT_EQ(screen.current(), 19);
    EXPECT_EQ(screen.titleHost.take(), (Strings{"bars", "all"}));
}

}  // namespace
}  // namespace kelm::test
