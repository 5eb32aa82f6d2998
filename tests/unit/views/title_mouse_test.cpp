/*
 * Tests of how mouse input on the title screen reaches the action bound to it. A test fills the
 * mouse table, places cursor and top with at(), and then feeds presses, moves, releases and timer
 * ticks to the title view. Results are read from the view state and from the requests that the
 * title host and the window host record as strings. take() hands out what was recorded since the
 * last call, so the order of the calls matters for the comparisons.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "title_screen.h"
#include "views/title_view.h"
#include "views/virtual_keys.h"

namespace kelm::test {
namespace {

using Strings = std::vector<std::string>;
using Seqs = std::vector<int>;

// The pixel row of screen row r (16-pixel lines), a little inside it.
constexpr int yOf(int row) {
    return row * 16 + 3;
}

enum class Do { Press, Move, Release, Timer };

// One input and the state expected right after it. The selected items are numbers counted from 1,
// so screen row 0 with top 0 is item 1. A Timer step ignores y, since a tick carries no position.
struct DragStep {
    Do action;
    int y;
    Seqs selected;
    Strings requests;  // of the title screen's host
    int top;
};

struct DragCase {
    const char* name;
    int startTop;
    std::vector<DragStep> steps;
};

class TitleRangeTest : public testing::TestWithParam<DragCase> {};

// Thirty items on ten rows; the left button selects ranges, the cursor stays on item 1.
TEST_P(TitleRangeTest, DragTogglesSelection) {
    const DragCase& c = GetParam();
    TitleScreen screen(30, 10);
    screen.mouseTable.actions[{kTitlePane, MouseEvent::LeftClick, 0}] = {MouseAction::Kind::ViewKey,
                                                                         kViewKeyRangeSelect};
    // Row r shows item top + r + 1. With top 21, row 9 is therefore number 31, the end line: a
    // press there selects nothing and does not even capture the mouse, and a drag onto it kills
    // the timer without starting it again.
    screen.at(1, c.startTop);
    int i = 0;
    for (const DragStep& step : c.steps) {
        SCOPED_TRACE("step " + std::to_string(i++));
        switch (step.action) {
            case Do::Press:
                screen.title().mouseDown(MouseButton::Left, 5, step.y, 0);
                break;
            case Do::Move:
                screen.title().mouseMove(5, step.y);
                break;
            case Do::Release:
                screen.title().mouseUp(MouseButton::Left, 5, step.y, 0);
                break;
            case Do::Timer:
                // The tick repeats the scroll of the last move. With top 2, the move above the
                // screen brings the top to 1 and selects item 2, and the tick brings it to 0 and
                // adds item 1. At top 0 the next tick just kills the timer.
                screen.title().timerFired(kRangeTimer);
                break;
        }
        EXPECT_EQ(screen.selected(), step.selected);
        EXPECT_EQ(screen.titleHost.take(), step.requests);
        EXPECT_EQ(screen.view().titleTop, step.top);
    }
    // However the drag went, the document's counters must agree with the flags of its nodes, and
    // no anchor may be left behind.
    expectCountersMatch(screen.log.doc);
    EXPECT_EQ(screen.mouse.anchor, nullptr);
}

// A move that leaves the pointer over the list restarts the range timer, even when it stays on the
// same row and selects nothing new.
const Strings kRearm = {"kill 5", "timer 5 200"};

Strings rearmThen(Strings rows) {
    Strings requests = kRearm;
    requests.insert(requests.end(), rows.begin(), rows.end());
    return requests;
}

// Rows are toggled, not set. Going on in the same direction leaves out the row reached before;
// turning round includes it. From row 5 back to row 3 toggles rows 5, 4 and 3, so items 1 to 3
// stay selected although the pointer is on item 4. Turning at row 2 to go down to row 4 toggles
// rows 2, 3 and 4 on again. Below the screen, row 10 is still selected without scrolling, and row
// 11 scrolls by one, which puts item 12 on row 10.
INSTANTIATE_TEST_SUITE_P(
    Drags, TitleRangeTest,
    testing::Values(
        DragCase{"DownFiveAndBackTwoLeavesThree",
                 0,
                 {{Do::Press, yOf(0), {1}, {"rows 0-0", "capture"}, 0},
                  {Do::Move,
                   yOf(5),
                   {1, 2, 3, 4, 5, 6},
                   rearmThen({"rows 1-1", "rows 2-2", "rows 3-3", "rows 4-4", "rows 5-5"}),
                   0},
                  {Do::Move, yOf(5), {1, 2, 3, 4, 5, 6}, kRearm, 0},
                  {Do::Move, yOf(3), {1, 2, 3}, rearmThen({"rows 5-5", "rows 4-4", "rows 3-3"}), 0},
                  {Do::Move, yOf(2), {1, 2}, rearmThen({"rows 2-2"}), 0},
                  {Do::Move,
                   yOf(4),
                   {1, 2, 3, 4, 5},
                   rearmThen({"rows 2-2", "rows 3-3", "rows 4-4"}),
                   0},
                  {Do::Release, yOf(4), {1, 2, 3, 4, 5}, {"kill 5", "release"}, 0},
                  {Do::Move, yOf(8), {1, 2, 3, 4, 5}, {}, 0}}},
        DragCase{
            "AboveTheScreenScrollsAndTheTimerRepeats",
            2,
            {{Do::Press, yOf(0), {3}, {"rows 0-0", "capture"}, 2},
             {Do::Move, -4, {2, 3}, {"kill 5", "scroll -1", "bars", "timer 5 200", "rows 0-0"}, 1},
             {Do::Timer,
              0,
              {1, 2, 3},
              {"kill 5", "scroll -1", "bars", "rows 0-0", "timer 5 200", "rows 0-0"},
              0},
             // At the top of the list the timer stops.
             {Do::Timer, 0, {1, 2, 3}, {"kill 5"}, 0},
             {Do::Release, -4, {1, 2, 3}, {"kill 5", "release"}, 0}}},
        DragCase{"BelowTheScreenScrollsDown",
                 0,
                 {{Do::Press, yOf(9), {10}, {"rows 9-9", "capture"}, 0},
                  {Do::Move, yOf(10), {10, 11}, rearmThen({"rows 10-10"}), 0},
                  {Do::Move,
                   yOf(11),
                   {10, 11, 12},
                   {"kill 5", "scroll 1", "bars", "timer 5 200", "rows 10-10"},
                   1},
                  {Do::Release, yOf(11), {10, 11, 12}, {"kill 5", "release"}, 1}}},
        DragCase{"NothingStartsOnTheEndLine",
                 21,
                 {{Do::Press, yOf(9), {}, {}, 21},
                  {Do::Move, yOf(2), {}, {}, 21},
                  {Do::Release, yOf(2), {}, {}, 21}}},
        DragCase{"TheEndLineEndsAStep",
                 21,
                 {{Do::Press, yOf(8), {30}, {"rows 8-8", "capture"}, 21},
                  {Do::Move, yOf(9), {30}, {"kill 5"}, 21},
                  {Do::Release, yOf(9), {30}, {"kill 5", "release"}, 21}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The other mouse-table entries: keys to the window that takes keys, commands to the frame,
// the focus move and the screen switch.
TEST(TitleMouse, TableEntriesDoWhatTheyName) {
    TitleScreen screen(30, 10);
    auto& actions = screen.mouseTable.actions;
    actions[{kTitlePane, MouseEvent::RightClick, 0}] = {MouseAction::Kind::Key, kVkUp};
    // The last part of the key has to equal the last argument of the mouse call, so the middle
    // button does something with 1 and nothing with 0.
    actions[{kTitlePane, MouseEvent::MiddleClick, 1}] = {MouseAction::Kind::Command, 2007};
    actions[{kTitlePane, MouseEvent::RightDoubleClick, 0}] = {MouseAction::Kind::Command, 1007, 88};
    actions[{kTitlePane, MouseEvent::LeftClick, 0}] = {MouseAction::Kind::ViewKey,
                                                       kViewKeyFocusMove};
    actions[{kTitlePane, MouseEvent::LeftDoubleClick, 0}] = {MouseAction::Kind::ViewKey,
                                                             kViewKeySwitchScreen};
    // The screen switch at the end of this test is seen as shownPane going from 0 to 1 in this
    // layout.
    screen.view().layout = 2;
    screen.at(1, 0);

    screen.title().mouseDown(MouseButton::Right, 0, 0, 0);
    screen.title().mouseDown(MouseButton::Middle, 0, 0, 1);
    screen.title().mouseDown(MouseButton::Middle, 0, 0, 0);  // bound to nothing
    const Strings requests = screen.windowHost.take();
    EXPECT_NE(std::find(requests.begin(), requests.end(), "key 38"), requests.end());
    EXPECT_NE(std::find(requests.begin(), requests.end(), "command 2007"), requests.end());
    screen.title().mouseDoubleClick(MouseButton::Right, 0, 0, 0);
    EXPECT_EQ(screen.windowHost.take(), Strings{"command 1007 code 88"});

    screen.title().mouseDown(MouseButton::Left, 0, yOf(4), 0);
    EXPECT_EQ(screen.current(), 5);
    EXPECT_EQ(screen.view().previous->seqNo, 1);
    // Two rows are repainted, the one the cursor left and the one it reached.
    EXPECT_EQ(screen.titleHost.take(), (Strings{"rows 0-0", "rows 4-4"}));
    screen.at(28, 21);
    // With top 21 the end line is on row 9, so a click on row 10 has no item under it and goes to
    // the end line, number 31.
    screen.title().mouseDown(MouseButton::Left, 0, yOf(10) + 5, 0);  // below the list
    EXPECT_EQ(screen.current(), 31);

    EXPECT_EQ(screen.view().shownPane, 0);
    screen.title().mouseDoubleClick(MouseButton::Left, 0, yOf(1), 0);
    EXPECT_EQ(screen.view().shownPane, 1);
}

// With DClick a press waits for the timer; a second press before it is the double click.
TEST(TitleMouse, HeldBackClicksReachTheTable) {
    TitleScreen screen(30, 10);
    screen.log.settings.DClick = 1;
    auto& actions = screen.mouseTable.actions;
    actions[{kTitlePane, MouseEvent::LeftClick, 0}] = {MouseAction::Kind::ViewKey,
                                                       kViewKeyFocusMove};
    actions[{kTitlePane, MouseEvent::LeftDoubleClick, 0}] = {MouseAction::Kind::Command, 3008};
    screen.at(1, 0);

    screen.title().mouseDown(MouseButton::Left, 0, yOf(2), 0);
    screen.title().mouseUp(MouseButton::Left, 0, yOf(2), 0);
    screen.title().mouseDoubleClick(MouseButton::Left, 0, yOf(2), 0);
    screen.title().mouseUp(MouseButton::Left, 0, yOf(2), 0);
    // The press was dropped and not just delayed: the focus move bound to the single click did not
    // happen.
    EXPECT_EQ(screen.current(), 1);
    const Strings requests = screen.windowHost.take();
    EXPECT_NE(std::find(requests.begin(), requests.end(), "command 3008"), requests.end());
    // The mouse stays captured until the waiting timer has been killed.
    EXPECT_EQ(screen.titleHost.take(), (Strings{"timer 1 452", "capture", "kill 1", "release"}));

    screen.title().mouseDown(MouseButton::Left, 0, yOf(3), 0);
    // The button comes up on row 6, away from row 3 where it went down, to show which of the two
    // positions counts.
    screen.title().mouseUp(MouseButton::Left, 0, yOf(6), 0);
    EXPECT_EQ(screen.current(), 1);
    screen.title().timerFired(1);
    EXPECT_EQ(screen.current(), 4);  // where the button went down
    EXPECT_EQ(screen.titleHost.take(),
              (Strings{"timer 1 452", "capture", "kill 1", "release", "rows 0-0", "rows 3-3"}));
}

}  // namespace
}  // namespace kelm::test
