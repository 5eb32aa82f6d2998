#pragma once
// The shift state that selects the row of the binding tables, kept once for the program: the
// function-key bar shows it. Normally it follows the Shift and Ctrl keys; under KeyShiftMode
// each press of Shift or Ctrl advances it by one, so a shifted binding can be reached one key
// at a time.

namespace kelm {

struct KeyEvent {
    int virtualKey = 0;
    bool systemKey = false;  // a system key-down (Alt held, or F10)
    bool shiftHeld = false;  // as held when the event arrives
    bool ctrlHeld = false;
};

class KeyShiftState {
public:
    int state() const { return m_state; }

    // Each returns true when the state changed, and the function-key bar and the status line
    // must repaint. sticky: KeyShiftMode. System keys other than F10 are not translated and
    // leave the state alone.
    bool keyDown(const KeyEvent& event, bool sticky);
    bool keyUp(const KeyEvent& event, bool sticky);
    // When the operation settings are confirmed.
    void reset() { m_state = 0; }

    // The state a mouse click with these flags looks up.
    int mouseState(bool shiftFlag, bool ctrlFlag, bool sticky) const;

private:
    bool follow(const KeyEvent& event);

    int m_state = 0;
};

}  // namespace kelm
