/*
 * Keeps a shift state of 0 to 3 that mirrors the held keys or, when sticky, steps on with each
 * press. Both handlers report whether it changed.
 */
#include "shell/key_shift_state.h"

#include "shell/key_slots.h"
#include "views/virtual_keys.h"

namespace kelm {

namespace {

constexpr int kVkF10 = kVkF1 + 9;

// The values add up like bits: Shift 1 and Ctrl 2 together give 3, kShiftBoth.
int heldState(bool shift, bool ctrl) {
    return (shift ? kShiftShift : 0) + (ctrl ? kShiftCtrl : 0);
}

}  // namespace

bool KeyShiftState::keyDown(const KeyEvent& event, bool sticky) {
    if (event.systemKey && event.virtualKey != kVkF10) return false;
    if (!sticky) return follow(event);
    if (event.virtualKey != kVkShift && event.virtualKey != kVkControl) return false;
    // Runs 0, 1, 2, 3 and back to 0.
    m_state = (m_state + 1) % kShiftStates;
    return true;
}

bool KeyShiftState::keyUp(const KeyEvent& event, bool sticky) {
    return !sticky && follow(event);
}

int KeyShiftState::mouseState(bool shiftFlag, bool ctrlFlag, bool sticky) const {
    return sticky ? m_state : heldState(shiftFlag, ctrlFlag);
}

bool KeyShiftState::follow(const KeyEvent& event) {
    int held = heldState(event.shiftHeld, event.ctrlHeld);
    if (held == m_state) return false;
    m_state = held;
    return true;
}

}  // namespace kelm
