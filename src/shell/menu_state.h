#pragma once
// Which menu commands are greyed and which are checked, for the state of the active log
// window (or for none). The menus, the key translation and the speed bar all ask it.

#include <cstdint>
#include <optional>

#include "document/settings.h"

namespace kelm {

// What the menus show of the active log window.
struct ActiveLogState {
    std::uint8_t displayMode = 6;
    std::int16_t jumpMode = 0;
    std::int16_t layout = 0;
    std::int16_t parentLineOn = 0;
    bool searchStringExists = false;
};

struct MenuItemState {
    bool greyed = false;
    bool checked = false;

    friend bool operator==(const MenuItemState&, const MenuItemState&) = default;
};

// The state of the menu item of command; activeLog is empty when no log window is active,
// and the check marks then follow the settings.
MenuItemState menuItemState(int command, const std::optional<ActiveLogState>& activeLog,
                            const Settings& settings);

}  // namespace kelm
