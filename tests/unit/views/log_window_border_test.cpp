// Moving the border between the screens: mouse drags and the keyboard, the limits, and the
// Line / Keta the move leaves in the settings for every log window.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/settings.h"
#include "views/virtual_keys.h"
#include "views/window_commands.h"
#include "window_fixture.h"

namespace kelm {
namespace {

using test::LogRow;
using test::requestsStarting;
using test::WindowFixture;
using Strings = std::vector<std::string>;

// A 640 × 480 window; the border starts at y 100 (horizontal, parent-title line on) or x 320.
class BorderFixture : public WindowFixture {
public:
    BorderFixture(std::int16_t layout, bool parentLine)
        : WindowFixture({{.kind = kKindForumHeading, .title = u8"会議室"}, {.title = u8"一"}}) {
        log.doc.view.layout = layout;
        log.doc.view.parentLineOn = parentLine ? 1 : 0;
        window.setClientSize(640, 480);
        windowHost.take();
    }
};

struct Step {
    enum Kind { Down, Move, Up, Key, Menu } kind;
    int x = 0;
    int y = 0;  // the key for Key
};

struct BorderCase {
    const char* name;
    std::int16_t layout;
    bool parentLine;
    std::vector<Step> steps;
    int line;
    int keta;
    int border;  // splitterY or splitterX once laid out again
};

void run(WindowFixture& f, const Step& step) {
    BorderMove& border = f.window.border();
    switch (step.kind) {
        case Step::Down:
            border.buttonDown(step.x, step.y);
            break;
        case Step::Move:
            border.mouseMove(step.x, step.y);
            break;
        case Step::Up:
            border.buttonUp(step.x, step.y);
            break;
        case Step::Key:
            f.window.keyDown(step.y);
            break;
        case Step::Menu:
            f.window.command(kCmdMoveBorder);
            break;
    }
}

const BorderCase kMoves[] = {
    // A click on the border without a move leaves it where it is.
    {"clickKeepsLine", 0, true, {{Step::Down, 50, 101}, {Step::Up, 50, 101}}, 5, 40, 100},
    {"clickKeepsLineWithoutParentLine",
     0,
     false,
     {{Step::Down, 50, 84}, {Step::Up, 50, 84}},
     5,
     40,
     83},
    // Dropped at 149: 8 lines and a part become 9 lines.
    {"dragDown",
     0,
     true,
     {{Step::Down, 50, 101}, {Step::Move, 50, 130}, {Step::Move, 50, 150}, {Step::Up, 50, 150}},
     9,
     40,
     164},
    // The border stops below the parent-title line and 3 pixels above the bottom.
    {"dragAboveTop", 0, true, {{Step::Down, 50, 101}, {Step::Up, 50, -40}}, 0, 40, 20},
    {"dragBelowBottom", 0, true, {{Step::Down, 50, 101}, {Step::Up, 50, 600}}, 29, 40, 477},
    {"dragLeft",
     1,
     false,
     {{Step::Down, 321, 200}, {Step::Move, 250, 200}, {Step::Up, 201, 200}},
     5,
     25,
     200},
    {"dragLeftOfClient", 1, false, {{Step::Down, 321, 200}, {Step::Up, -10, 200}}, 5, 0, 0},
    // A press beside the gap takes the border to the pointer at once.
    {"pressOutsideGap", 1, false, {{Step::Down, 401, 10}, {Step::Up, 401, 10}}, 5, 50, 400},
    // With the button held the arrow keys move the pointer 3 pixels; Enter drops the border.
    {"keysDuringDrag",
     0,
     true,
     {{Step::Down, 50, 101},
      {Step::Key, 0, kVkDown},
      {Step::Key, 0, kVkDown},
      {Step::Key, 0, kVkDown},
      {Step::Key, 0, kVkDown},
      {Step::Key, 0, kVkDown},
      {Step::Key, 0, kVkReturn}},
     6,
     40,
     116},
    {"keysLeftDuringVerticalDrag",
     1,
     false,
     {{Step::Down, 321, 50},
      {Step::Key, 0, kVkLeft},
      {Step::Key, 0, kVkLeft},
      {Step::Key, 0, kVkLeft},
      {Step::Key, 0, kVkReturn}},
     5,
     39,
     312},
    // From the menu the keys are left alone; a real press makes it a drag that they move.
    {"menuThenPress",
     0,
     false,
     {{Step::Menu},
      {Step::Key, 0, kVkDown},
      {Step::Down, 320, 84},
      {Step::Key, 0, kVkUp},
      {Step::Key, 0, kVkUp},
      {Step::Key, 0, kVkUp},
      {Step::Key, 0, kVkUp},
      {Step::Key, 0, kVkUp},
      {Step::Key, 0, kVkUp},
      {Step::Up, 320, 66}},
     4,
     40,
     67},
    {"menuThenRelease", 1, false, {{Step::Menu}, {Step::Up, 160, 240}}, 5, 20, 160},
    // No border in the switch layout.
    {"switchLayout",
     2,
     true,
     {{Step::Down, 50, 101}, {Step::Up, 50, 300}, {Step::Menu}},
     5,
     40,
     100},
};

class LogWindowBorder : public ::testing::TestWithParam<BorderCase> {};

TEST_P(LogWindowBorder, MoveEndsInLineOrKeta) {
    const BorderCase& c = GetParam();
    BorderFixture f(c.layout, c.parentLine);
    for (const Step& step : c.steps) run(f, step);
    EXPECT_EQ(f.log.doc.view.splitterDrag, 0);
    EXPECT_EQ(f.log.settings.Line, c.line);
    EXPECT_EQ(f.log.settings.Keta, c.keta);
    const ViewState& view = f.log.doc.view;
    EXPECT_EQ(c.layout == kLayoutVertical ? view.splitterX : view.splitterY, c.border);
}

INSTANTIATE_TEST_SUITE_P(Cases, LogWindowBorder, ::testing::ValuesIn(kMoves),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LogWindowBorderRequests, DragInvertsTheLineAndLaysOutAgainOnRelease) {
    BorderFixture f(kLayoutHorizontal, false);
    BorderMove& border = f.window.border();
    border.buttonDown(10, 84);
    EXPECT_EQ(f.windowHost.take(), (Strings{"focus window", "capture", "xor y 83"}));
    EXPECT_TRUE(border.active());
    border.mouseMove(10, 85);  // still in the gap
    EXPECT_EQ(f.windowHost.take(), Strings{});
    border.mouseMove(10, 120);
    EXPECT_EQ(f.windowHost.take(), (Strings{"xor y 83", "xor y 119"}));
    // The screens do not get the focus while the border moves.
    f.window.setClientSize(640, 400);
    EXPECT_EQ(requestsStarting(f.windowHost.take(), {"focus"}), Strings{});
    border.buttonUp(10, 120);
    const Strings requests = f.windowHost.take();
    ASSERT_GE(requests.size(), 3u);
    EXPECT_EQ((Strings{requests[0], requests[1], requests[2]}),
              (Strings{"xor y 119", "release", "menus"}));
    EXPECT_EQ(
        requestsStarting(requests, {"place", "focus"}),
        (Strings{"place parent 0,0 0x0 title 0,0 640x131 content 0,134 640x266", "focus title"}));
    EXPECT_EQ(f.log.settings.Line, 8);
}

TEST(LogWindowBorderRequests, MenuPutsThePointerOnTheBorder) {
    BorderFixture f(kLayoutVertical, true);
    f.window.command(kCmdMoveBorder);
    EXPECT_EQ(requestsStarting(f.windowHost.take(), {"pointer", "focus", "capture", "xor"}),
              (Strings{"pointer 321,240", "focus window", "capture", "xor x 320"}));
    EXPECT_EQ(f.log.doc.view.splitterDrag, 2);
    EXPECT_FALSE(f.window.keyDown(kVkRight));
    EXPECT_EQ(f.windowHost.take(), Strings{});
}

TEST(LogWindowBorderRequests, KeysOutsideADragGetTheDefaultHandling) {
    BorderFixture f(kLayoutHorizontal, true);
    EXPECT_FALSE(f.window.keyDown(kVkDown));
    f.window.border().buttonDown(10, 101);
    f.windowHost.take();
    EXPECT_TRUE(f.window.keyDown(kVkDown));
    EXPECT_EQ(f.windowHost.take(), (Strings{"pointer 10,104", "xor y 100", "xor y 103"}));
    EXPECT_FALSE(f.window.keyDown(kVkHome));
}

TEST(LogWindowBorderRequests, OtherWindowsTakeTheNewLineAtTheirNextSizeChange) {
    BorderFixture f(kLayoutHorizontal, false);
    test::BuiltLog otherLog{{.title = u8"別のログ"}};
    test::RecordingWindowHost otherHost;
    test::RecordingPaneHost otherTitles;
    test::RecordingPaneHost otherContent;
    LogWindowModel other(otherLog.doc, f.context, otherHost, otherTitles, otherContent, f.dialogs);
    other.setClientSize(640, 480);
    EXPECT_EQ(otherLog.doc.view.splitterY, 83);

    f.window.border().buttonDown(10, 84);
    f.window.border().buttonUp(10, 200);
    EXPECT_EQ(f.log.doc.view.splitterY, 211);
    EXPECT_EQ(otherLog.doc.view.splitterY, 83);
    other.setClientSize(640, 470);
    EXPECT_EQ(otherLog.doc.view.splitterY, 211);
}

}  // namespace
}  // namespace kelm
