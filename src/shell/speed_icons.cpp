/*
 * Works out for each slot of the speed bar whether it has a button and whether that button is
 * usable, by asking menuItemState about the icon's command.
 */
#include "shell/speed_icons.h"

namespace kelm {

SlotStates speedSlotStates(const std::array<std::int16_t, kIconSlots>& icons,
                           const std::optional<ActiveLogState>& activeLog,
                           const Settings& settings) {
    SlotStates states{};
    for (std::size_t slot = 0; slot < kIconSlots; ++slot) {
        // speedIconOf keeps the table index below in range; empty slots stay None from the
        // initialisation.
        const int icon = speedIconOf(icons[slot]);
        if (icon == 0) continue;
        const int command = kSpeedIconTable[static_cast<std::size_t>(icon)].command;
        states[slot] = menuItemState(command, activeLog, settings).greyed ? SlotState::Unavailable
                                                                          : SlotState::Available;
    }
    return states;
}

}  // namespace kelm
