/*
 * Turns button messages into click events, with one pending record per button in the shared
 * MouseState. With DClick on, both press handlers go through pressHeldBack, which starts the timer
 * or completes a double click; buttonUp then just marks the record, and timerFired empties it. An
 * empty result means there is nothing to handle yet.
 */
#include "views/mouse_clicks.h"

#include "document/settings.h"
#include "views/pane_host.h"
#include "views/view_context.h"

namespace kelm {

namespace {

// Ids start at 1: Left (0) gets timer 1, Right (2) timer 3. timerFired subtracts the 1 again.
int timerFor(MouseButton button) {
    return static_cast<int>(button) + 1;
}

}  // namespace

// Tests the kind for DoubleClick alone, so a ButtonUp would come out as a click; callers must keep
// those away.
MouseEvent mouseTableEvent(const ClickEvent& event) {
    bool twice = event.kind == ClickEvent::Kind::DoubleClick;
    switch (event.button) {
        case MouseButton::Left:
            return twice ? MouseEvent::LeftDoubleClick : MouseEvent::LeftClick;
        case MouseButton::Middle:
            return twice ? MouseEvent::MiddleDoubleClick : MouseEvent::MiddleClick;
        case MouseButton::Right:
            break;
    }
    return twice ? MouseEvent::RightDoubleClick : MouseEvent::RightClick;
}

MouseClicks::MouseClicks(PaneHost& host, MouseState& state, const Settings& settings,
                         int doubleClickMilliseconds)
    : m_host(host),
      m_state(state),
      m_settings(settings),
      m_doubleClickMilliseconds(doubleClickMilliseconds) {}

std::vector<ClickEvent> MouseClicks::buttonDown(MouseButton button, int x, int y, int shift) {
    if (m_settings.DClick == 0) return {{ClickEvent::Kind::Click, button, x, y, shift}};
    return pressHeldBack(button, x, y, shift);
}

std::vector<ClickEvent> MouseClicks::buttonUp(MouseButton button, int x, int y, int shift) {
    PendingClick& pending = m_state.clicks[static_cast<int>(button)];
    if (m_settings.DClick != 0 && pending.pending) {
        // Delivered after the held-back click, when the timer fires.
        pending.released = true;
        return {};
    }
    return {{ClickEvent::Kind::ButtonUp, button, x, y, shift}};
}

std::vector<ClickEvent> MouseClicks::doubleClick(MouseButton button, int x, int y, int shift) {
    if (m_settings.DClick == 0) return {{ClickEvent::Kind::DoubleClick, button, x, y, shift}};
    // The window system calls the second press a double click; whether it is one is decided
    // by our own timer.
    return pressHeldBack(button, x, y, shift);
}

std::vector<ClickEvent> MouseClicks::pressHeldBack(MouseButton button, int x, int y, int shift) {
    PendingClick& pending = m_state.clicks[static_cast<int>(button)];
    int timer = timerFor(button);
    // Killing the timer and clearing the record keep the first press from also arriving as a
    // click. With 452 ms, presses at 0 and 300 give one DoubleClick at the second position, and
    // its button-up is passed on at once.
    if (pending.pending) {
        m_host.killTimer(timer);
        m_host.releaseMouse();
        pending = {};
        return {{ClickEvent::Kind::DoubleClick, button, x, y, shift}};
    }
    // Started before the record and capture are set, so a failure leaves nothing to undo.
    if (!m_host.setTimer(timer, m_doubleClickMilliseconds)) {
        // Without a timer the click would never arrive; take it as a single click at once.
        return {{ClickEvent::Kind::Click, button, x, y, shift}};
    }
    pending = {true, false, x, y, shift};
    m_host.captureMouse();
    return {};
}

std::vector<ClickEvent> MouseClicks::timerFired(int id) {
    if (!isClickTimer(id)) return {};
    auto button = static_cast<MouseButton>(id - 1);
    PendingClick& pending = m_state.clicks[id - 1];
    m_host.killTimer(id);
    if (!pending.pending) return {};
    // Copied first, because pending is a reference into the record cleared next.
    PendingClick held = pending;
    pending = {};
    m_host.releaseMouse();
    std::vector<ClickEvent> events = {
        {ClickEvent::Kind::Click, button, held.x, held.y, held.shift}};
    if (held.released) {
        // The release position was not kept, so the button-up repeats the place and shift of the
        // press.
        events.push_back({ClickEvent::Kind::ButtonUp, button, held.x, held.y, held.shift});
    }
    return events;
}

}  // namespace kelm
