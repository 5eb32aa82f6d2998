// The log window's layout and focus: where the border and the three panes go for a client
// size, and which screen is shown and focused.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/settings.h"
#include "views/window_layout.h"
#include "window_fixture.h"

namespace kelm {
namespace {

using test::LogRow;
using test::requestsStarting;
using test::WindowFixture;
using Strings = std::vector<std::string>;

std::vector<LogRow> someItems() {
    return {{.kind = kKindForumHeading, .title = u8"会議室"}, {.title = u8"一"}, {.title = u8"二"}};
}

struct LayoutCase {
    const char* name;
    std::int16_t layout;
    bool parentLine;
    int width;
    int height;
    int splitterX;
    int splitterY;
    const char* placed;
};

// Line 5 and Keta 40 with 16-pixel lines and 8-pixel characters: the horizontal border at
// 5 × 16 + 3 (+ 17 with the parent-title line), the vertical one at 40 × 8.
const LayoutCase kLayouts[] = {
    {"horizontal", 0, false, 640, 480, 320, 83,
     "place parent 0,0 0x0 title 0,0 640x83 content 0,86 640x394"},
    {"horizontalWithParentLine", 0, true, 640, 480, 320, 100,
     "place parent 0,0 640x17 title 0,17 640x83 content 0,103 640x377"},
    {"vertical", 1, false, 640, 480, 320, 83,
     "place parent 0,0 0x0 title 0,0 320x480 content 323,0 317x480"},
    {"verticalWithParentLine", 1, true, 640, 480, 320, 100,
     "place parent 0,0 640x17 title 0,17 320x463 content 323,17 317x463"},
    {"switch", 2, false, 640, 480, 320, 83,
     "place parent 0,0 0x0 title 0,0 640x480 content 0,0 640x480"},
    {"switchWithParentLine", 2, true, 640, 480, 320, 100,
     "place parent 0,0 640x17 title 0,17 640x463 content 0,17 640x463"},
    // Too short for the border: it is pulled back to 3 pixels before the bottom, and the
    // content screen gets no size.
    {"shortWindow", 0, true, 640, 60, 320, 57,
     "place parent 0,0 640x17 title 0,17 640x40 content 0,0 0x0"},
    // Shorter than the parent-title line: the line gets no size and the titles start at 0.
    {"shorterThanParentLine", 0, true, 640, 10, 320, 7,
     "place parent 0,0 0x0 title 0,0 640x7 content 0,0 0x0"},
    // The border above the top: no title screen rather than a negative one.
    {"twoPixelsHigh", 0, false, 640, 2, 320, -1,
     "place parent 0,0 0x0 title 0,0 0x0 content 0,0 0x0"},
    {"narrowWindow", 1, false, 100, 480, 97, 83,
     "place parent 0,0 0x0 title 0,0 97x480 content 0,0 0x0"},
    // A minimised window (no height) keeps the border where the settings put it.
    {"noHeight", 0, false, 640, 0, 320, 83,
     "place parent 0,0 0x0 title 0,0 640x83 content 0,0 0x0"},
};

class LogWindowLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LogWindowLayout, PlacesBorderAndPanes) {
    const LayoutCase& c = GetParam();
    WindowFixture f(someItems());
    f.log.doc.view.layout = c.layout;
    f.log.doc.view.parentLineOn = c.parentLine ? 1 : 0;
    f.window.setClientSize(c.width, c.height);
    EXPECT_EQ(f.log.doc.view.splitterX, c.splitterX);
    EXPECT_EQ(f.log.doc.view.splitterY, c.splitterY);
    EXPECT_EQ(requestsStarting(f.windowHost.take(), {"place"}), Strings{c.placed});
}

INSTANTIATE_TEST_SUITE_P(Cases, LogWindowLayout, ::testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LogWindowLayoutRules, SplitLayoutsShowBothScreensAndFocusTheActiveOne) {
    struct Case {
        std::int16_t layout;
        std::int16_t shownPane;
        std::int16_t activePane;
        Strings requests;
        std::int16_t activeAfter;
    };
    const Case cases[] = {
        {0,
         0,
         1,
         {"show both", "focus content", "background title unfocused", "cursor horizontal"},
         1},
        {1,
         0,
         0,
         {"show both", "focus title", "background content unfocused", "cursor vertical"},
         0},
        // In the switch layout the shown screen becomes the active one.
        {2, 1, 0, {"show content", "focus content", "cursor none"}, 1},
        {2, 0, 1, {"show title", "focus title", "cursor none"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "layout " << c.layout << " shown " << c.shownPane);
        WindowFixture f(someItems());
        ViewState& view = f.log.doc.view;
        view.layout = c.layout;
        view.shownPane = c.shownPane;
        view.activePane = c.activePane;
        f.window.setClientSize(640, 480);
        Strings requests =
            requestsStarting(f.windowHost.take(), {"show", "focus", "background", "cursor"});
        std::sort(requests.begin(), requests.end());
        Strings expected = c.requests;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(requests, expected);
        EXPECT_EQ(view.activePane, c.activeAfter);
        EXPECT_TRUE(view.titleRecolour && view.contentRecolour);
    }
}

TEST(LogWindowLayoutRules, ScreensAreToldTheirSizes) {
    WindowFixture f(someItems());
    f.log.settings.Line = 10;
    f.log.doc.view.layout = 0;
    f.window.setClientSize(640, 480);
    // 10 lines of titles above the border at 163; the content below it.
    EXPECT_EQ(f.log.doc.view.titleRows, 10);
    EXPECT_EQ(f.log.doc.view.titleColumns, 80);
    EXPECT_EQ(f.log.doc.view.contentRows, (480 - 166) / 16);
}

TEST(LogWindowLayoutRules, UnattendedOrganizeRunIgnoresSizes) {
    WindowFixture f(someItems());
    f.log.doc.batchMode = 1;
    f.window.setClientSize(640, 480);
    EXPECT_EQ(f.windowHost.take(), Strings{});
    EXPECT_EQ(f.window.clientWidth(), 0);
}

TEST(LogWindowLayoutRules, FocusedScreenTakesItsFocusedColourOnce) {
    WindowFixture f(someItems());
    f.window.setActivePane(kContentPane);
    f.windowHost.take();
    f.window.paneFocused(kContentPane);
    EXPECT_EQ(f.windowHost.take(), Strings{"background content focused"});
    EXPECT_FALSE(f.log.doc.view.contentRecolour);
    f.window.paneFocused(kContentPane);
    EXPECT_EQ(f.windowHost.take(), Strings{});
    // The log window passes the focus on, except while the border moves.
    f.window.windowFocused();
    EXPECT_EQ(f.windowHost.take(), Strings{"focus content"});
    f.log.doc.view.splitterDrag = 1;
    f.window.windowFocused();
    EXPECT_EQ(f.windowHost.take(), Strings{});
}

TEST(LogWindowLayoutRules, BorderTickSitsBesideTheScrollBar) {
    ViewState view;
    view.splitterX = 320;
    view.splitterY = 100;
    view.layout = kLayoutHorizontal;
    const BorderTick h = borderTick(view, 640, 480, 16, 12);
    EXPECT_TRUE(h.shown);
    EXPECT_EQ((std::vector<int>{h.x1, h.y1, h.x2, h.y2}), (std::vector<int>{624, 101, 640, 101}));
    view.layout = kLayoutVertical;
    const BorderTick v = borderTick(view, 640, 480, 16, 12);
    EXPECT_EQ((std::vector<int>{v.x1, v.y1, v.x2, v.y2}), (std::vector<int>{321, 468, 321, 480}));
    view.layout = kLayoutSwitch;
    EXPECT_FALSE(borderTick(view, 640, 480, 16, 12).shown);
}

TEST(LogWindowLayoutRules, NewWindowTakesItsViewFromTheSettings) {
    Settings settings;
    settings.Display = 111;  // three-dimensional, start in the content screen, vertical split
    settings.Oyatitle = 0;
    settings.DispSpace = 0;
    settings.JumpMode = 2;
    ViewState view;
    initialiseViewState(view, settings);
    EXPECT_EQ(view.layout, 1);
    EXPECT_EQ(view.parentLineOn, 0);
    EXPECT_EQ(view.blankColumnOn, 0);
    EXPECT_EQ(view.jumpMode, 2);
    EXPECT_EQ(view.shownPane, 0);
}

}  // namespace
}  // namespace kelm
