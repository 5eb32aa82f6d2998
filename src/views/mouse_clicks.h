#pragma once
// Telling single from double clicks, shared by the title and content screens. With DClick
// off the window system's own messages are taken as they come. With DClick on a press is
// held back on a timer (1 left, 2 middle, 3 right) with the mouse captured: a second press
// before the timer fires is a double click, else the timer delivers the click, followed by
// the button-up if the button came up meanwhile.

#include <vector>

#include "views/mouse_table.h"

namespace kelm {

class PaneHost;
struct MouseState;
struct Settings;

enum class MouseButton { Left = 0, Middle = 1, Right = 2 };

// The Windows double-click time when WIN.INI does not set DoubleClickSpeed.
inline constexpr int kDefaultDoubleClickMilliseconds = 452;

struct ClickEvent {
    enum class Kind { Click, ButtonUp, DoubleClick };
    Kind kind = Kind::Click;
    MouseButton button = MouseButton::Left;
    int x = 0;
    int y = 0;
    int shift = 0;  // 0 none, 1 Shift, 2 Ctrl, 3 both
};

// The mouse table's event for a click or double click (a button-up has none).
MouseEvent mouseTableEvent(const ClickEvent& event);

class MouseClicks {
public:
    MouseClicks(PaneHost& host, MouseState& state, const Settings& settings,
                int doubleClickMilliseconds = kDefaultDoubleClickMilliseconds);

    // Each returns the events to handle now, in order.
    std::vector<ClickEvent> buttonDown(MouseButton button, int x, int y, int shift);
    std::vector<ClickEvent> buttonUp(MouseButton button, int x, int y, int shift);
    // The window system's double-click message (a second press in quick succession).
    std::vector<ClickEvent> doubleClick(MouseButton button, int x, int y, int shift);
    // Timers 1-3; other ids give nothing.
    std::vector<ClickEvent> timerFired(int id);

    static bool isClickTimer(int id) { return id >= 1 && id <= 3; }

private:
    std::vector<ClickEvent> pressHeldBack(MouseButton button, int x, int y, int shift);

    PaneHost& m_host;
    MouseState& m_state;
    const Settings& m_settings;
    int m_doubleClickMilliseconds;
};

}  // namespace kelm
