/*
 * Turns the settings' binding lists into flat per-screen arrays that a key or mouse event can
 * index directly. Two tables of member pointers choose the list for a screen and shift state, and
 * both the accessors and rebuild rely on that mapping. The arrays are copies, so after a change to
 * the settings the lookups return the old codes until rebuild runs.
 */
#include "shell/binding_tables.h"

#include "shell/key_slots.h"

namespace kelm {

namespace {

// Indexed by shift state in the order none, Shift, Ctrl, both; the built-in key lists use the same
// order.
constexpr KeyBindings Settings::*kTitleKeys[kShiftStates] = {&Settings::Key, &Settings::SKery,
                                                             &Settings::CKey, &Settings::SCKey};
constexpr KeyBindings Settings::*kContentKeys[kShiftStates] = {&Settings::Key2, &Settings::SKery2,
                                                               &Settings::CKey2, &Settings::SCKey2};

// state is an unchecked index and must be 0 to 3; a screen other than kContentPane counts as the
// title pane.
KeyBindings Settings::*keyField(int screen, int state) {
    return screen == kContentPane ? kContentKeys[state] : kTitleKeys[state];
}

MouseBindings Settings::*mouseField(int screen) {
    return screen == kContentPane ? &Settings::Mouse2 : &Settings::Mouse;
}

bool isState(int state) {
    return state >= 0 && state < kShiftStates;
}

std::size_t screenIndex(int screen) {
    return screen == kContentPane ? 1 : 0;
}

}  // namespace

const KeyBindings& keyBindingsOf(const Settings& settings, int screen, int state) {
    return settings.*keyField(screen, state);
}

KeyBindings& keyBindingsOf(Settings& settings, int screen, int state) {
    return settings.*keyField(screen, state);
}

const MouseBindings& mouseBindingsOf(const Settings& settings, int screen) {
    return settings.*mouseField(screen);
}

MouseBindings& mouseBindingsOf(Settings& settings, int screen) {
    return settings.*mouseField(screen);
}

void BindingTables::rebuild(const Settings& settings) {
    for (int screen : {kTitlePane, kContentPane}) {
        KeyLookup& lookup = m_keys[screenIndex(screen)];
        lookup.fill(0);
        for (int state = 0; state < kShiftStates; ++state) {
            const KeyBindings& codes = keyBindingsOf(settings, screen, state);
            // The lists are ordered by key slot, the lookup by virtual key. For 'D' (68) in state
            // 1 the code lands at 1 * 128 + 68 = 196.
            for (std::size_t slot = 0; slot < kKeySlots; ++slot)
                lookup[static_cast<std::size_t>(state) * kKeyCodes +
                       static_cast<std::size_t>(kKeySlotKeys[slot])] = codes[slot];
        }
        m_mouse[screenIndex(screen)] = mouseBindingsOf(settings, screen);
    }
}

int BindingTables::keyCode(int screen, int state, int virtualKey) const {
    // Without the upper limit, key 196 in state 0 would read the entry of 'D' in state 1.
    if (!isState(state) || virtualKey < 0 || virtualKey >= static_cast<int>(kKeyCodes)) return 0;
    return m_keys[screenIndex(screen)][static_cast<std::size_t>(state) * kKeyCodes +
                                       static_cast<std::size_t>(virtualKey)];
}

int BindingTables::mouseCode(int screen, int state, MouseEvent event) const {
    int action = static_cast<int>(event);
    if (!isState(state) || action < 0 || action >= static_cast<int>(kMouseActions)) return 0;
    return m_mouse[screenIndex(screen)][static_cast<std::size_t>(state) * kMouseActions +
                                        static_cast<std::size_t>(action)];
}

std::optional<KeyBinding> BindingTables::bindingFor(int screen, int code) const {
    const KeyLookup& lookup = m_keys[screenIndex(screen)];
    // 0 marks an entry with no binding, so a search for it would return the first free key.
    if (code <= 0) return std::nullopt;
    // Entry 196 splits back into state 196 / 128 = 1 and key 196 % 128 = 68.
    for (std::size_t i = 0; i < lookup.size(); ++i)
        if (lookup[i] == code)
            return KeyBinding{static_cast<int>(i / kKeyCodes), static_cast<int>(i % kKeyCodes)};
    return std::nullopt;
}

}  // namespace kelm
