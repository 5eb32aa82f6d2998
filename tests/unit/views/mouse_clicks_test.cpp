/*
 * Drives MouseClicks with button, double-click and timer messages and compares the events it gives
 * back and the requests it makes of the pane. With DClick off each message becomes an event at
 * once. With it on, a first press is held back while a timer runs, and a second press or the timer
 * decides whether it was a double click or a click. A recording host stands in for the pane, so no
 * real timer or mouse capture is needed.
 */
#include "views/mouse_clicks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/settings.h"
#include "support/recording_hosts.h"
#include "views/view_context.h"

namespace kelm::test {
namespace {

enum class Input { Down, Up, Double, Timer };

// For Timer steps x carries the timer number and button is not used.
struct Step {
    Input input;
    MouseButton button;
    int x;
    std::string events;                 // what the screen handles, as text
    std::vector<std::string> requests;  // what the pane is asked for
};

// Joins the events with spaces as kind, button number, @ and x, so a right click and its release
// at 20 read "click2@20 up2@20". No events give an empty string.
std::string describe(const std::vector<ClickEvent>& events) {
    std::string text;
    for (const ClickEvent& e : events) {
        if (!text.empty()) text += ' ';
        text += e.kind == ClickEvent::Kind::Click      ? "click"
                : e.kind == ClickEvent::Kind::ButtonUp ? "up"
                                                       : "double";
        text += std::to_string(static_cast<int>(e.button)) + "@" + std::to_string(e.x);
    }
    return text;
}

struct ClickCase {
    const char* name;
    bool dclick;
    std::vector<Step> steps;
};

class MouseClicksTest : public testing::TestWithParam<ClickCase> {};

TEST_P(MouseClicksTest, DeliversEventsAndTimerRequests) {
    Settings settings;
    settings.DClick = GetParam().dclick ? 1 : 0;
    MouseState state;
    RecordingPaneHost host;
    MouseClicks clicks(host, state, settings);
    int i = 0;
    for (const Step& step : GetParam().steps) {
        // Steps are counted from 0 in a failure message.
        SCOPED_TRACE("step " + std::to_string(i++));
        std::vector<ClickEvent> events;
        switch (step.input) {
            case Input::Down:
                events = clicks.buttonDown(step.button, step.x, 5, 0);
                break;
            case Input::Up:
                events = clicks.buttonUp(step.button, step.x, 5, 0);
                break;
            case Input::Double:
                events = clicks.doubleClick(step.button, step.x, 5, 0);
                break;
            case Input::Timer:
                events = clicks.timerFired(step.x);
                break;
        }
        EXPECT_EQ(describe(events), step.events);
        // Compares what was asked during this step only, so a step that must stay silent lists an
        // empty set.
        EXPECT_EQ(host.take(), step.requests);
    }
}

constexpr auto L = MouseButton::Left;
constexpr auto M = MouseButton::Middle;
constexpr auto R = MouseButton::Right;

// Timer numbers are the button number plus one: left 1, middle 2, right 3. A release during the
// wait gives no event of its own; if the timer then ends the wait, the up follows the click at the
// position of the press, 20 and not 25. If the button is still held, only the click comes and the
// real release follows later. A late timer 1 after a double click is killed without an event. A
// second press counts as a double click even when it arrives as a plain Down, and timer 4 belongs
// to no button.
INSTANTIATE_TEST_SUITE_P(
    Cases, MouseClicksTest,
    testing::Values(ClickCase{"OffTakesMessagesAsTheyCome",
                              false,
                              {{Input::Down, L, 10, "click0@10", {}},
                               {Input::Up, L, 11, "up0@11", {}},
                               {Input::Double, L, 12, "double0@12", {}},
                               {Input::Up, L, 13, "up0@13", {}}}},
                    ClickCase{"OnSecondPressIsDoubleClick",
                              true,
                              {{Input::Down, L, 10, "", {"timer 1 452", "capture"}},
                               {Input::Up, L, 11, "", {}},
                               {Input::Double, L, 12, "double0@12", {"kill 1", "release"}},
                               {Input::Up, L, 13, "up0@13", {}},
                               {Input::Timer, L, 1, "", {"kill 1"}}}},
                    ClickCase{"OnTimerGivesClickThenUpAtFirstPress",
                              true,
                              {{Input::Down, R, 20, "", {"timer 3 452", "capture"}},
                               {Input::Up, R, 25, "", {}},
                               {Input::Timer, R, 3, "click2@20 up2@20", {"kill 3", "release"}}}},
                    ClickCase{"OnTimerWhileHeldGivesClickOnly",
                              true,
                              {{Input::Down, M, 30, "", {"timer 2 452", "capture"}},
                               {Input::Timer, M, 2, "click1@30", {"kill 2", "release"}},
                               {Input::Up, M, 31, "up1@31", {}}}},
                    ClickCase{"OnButtonsAreKeptApart",
                              true,
                              {{Input::Down, L, 1, "", {"timer 1 452", "capture"}},
                               {Input::Down, R, 2, "", {"timer 3 452", "capture"}},
                               {Input::Timer, L, 1, "click0@1", {"kill 1", "release"}},
                               {Input::Down, R, 3, "double2@3", {"kill 3", "release"}},
                               {Input::Timer, L, 4, "", {}}}}),
    [](const auto& info) { return std::string(info.param.name); });

// When the host cannot start a timer nothing could end the wait, so the press is delivered at once
// although DClick is on, and the release follows as its own event.
TEST(MouseClicks, WithoutATimerThePressIsAClickAtOnce) {
    Settings settings;
    settings.DClick = 1;
    MouseState state;
    RecordingPaneHost host;
    host.timersAvailable = false;
    MouseClicks clicks(host, state, settings);
    EXPECT_EQ(describe(clicks.buttonDown(L, 7, 0, 0)), "click0@7");
    EXPECT_EQ(describe(clicks.buttonUp(L, 8, 0, 0)), "up0@8");
}

TEST(MouseClicks, TableEventsFollowButtonAndKind) {
    using K = ClickEvent::Kind;
    // Only kind and button are given, so the remaining members take their defaults; the mapping is
    // checked without a position.
    EXPECT_EQ(mouseTableEvent({K::Click, R}), MouseEvent::RightClick);
    EXPECT_EQ(mouseTableEvent({K::Click, L}), MouseEvent::LeftClick);
    EXPECT_EQ(mouseTableEvent({K::Click, M}), MouseEvent::MiddleClick);
    EXPECT_EQ(mouseTableEvent({K::DoubleClick, R}), MouseEvent::RightDoubleClick);
    EXPECT_EQ(mouseTableEvent({K::DoubleClick, L}), MouseEvent::LeftDoubleClick);
    EXPECT_EQ(mouseTableEvent({K::DoubleClick, M}), MouseEvent::MiddleDoubleClick);
}

}  // namespace
}  // namespace kelm::test
