#pragma once
// The run-time form of the bindings: per screen a lookup by shift state and virtual-key code,
// and the mouse bindings by shift state and action. Built from the settings' binding lists and
// rebuilt whenever they change.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "document/settings.h"
#include "shell/key_slots.h"
#include "views/mouse_table.h"

namespace kelm {

// The settings' binding list of one screen (kTitlePane / kContentPane) and shift state 0-3.
const KeyBindings& keyBindingsOf(const Settings& settings, int screen, int state);
KeyBindings& keyBindingsOf(Settings& settings, int screen, int state);
const MouseBindings& mouseBindingsOf(const Settings& settings, int screen);
MouseBindings& mouseBindingsOf(Settings& settings, int screen);

struct KeyBinding {
    int state = 0;
    int virtualKey = 0;

    friend bool operator==(const KeyBinding&, const KeyBinding&) = default;
};

class BindingTables {
public:
    static constexpr std::size_t kKeyCodes = 128;

    explicit BindingTables(const Settings& settings) { rebuild(settings); }

    void rebuild(const Settings& settings);

    // The command code bound; 0 for a key outside the table.
    int keyCode(int screen, int state, int virtualKey) const;
    int mouseCode(int screen, int state, MouseEvent event) const;

    // The first (state, key) bound to code in the screen's lookup, shift states in order and
    // key codes ascending within each.
    std::optional<KeyBinding> bindingFor(int screen, int code) const;

private:
    using KeyLookup = std::array<std::uint8_t, kShiftStates * kKeyCodes>;

    std::array<KeyLookup, 2> m_keys{};
    std::array<MouseBindings, 2> m_mouse{};
};

}  // namespace kelm
