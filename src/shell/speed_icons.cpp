#include "shell/speed_icons.h"

namespace kelm {

namespace {

constexpr int kOpenIcon = 1;
constexpr int kOrganizeIcon = 2;
constexpr int kPreviousSearchIcon = 9;
constexpr int kNextSearchIcon = 10;

SlotState stateOf(int icon, const SpeedBarSituation& situation) {
    if (icon == 0) return SlotState::None;
    if (situation.autoDisplay) return SlotState::Unavailable;
    if (situation.logOpen) {
        const bool needsSearch = icon == kPreviousSearchIcon || icon == kNextSearchIcon;
        return needsSearch && !situation.searchSet ? SlotState::Unavailable : SlotState::Available;
    }
    return icon == kOpenIcon || icon == kOrganizeIcon ? SlotState::Available
                                                      : SlotState::Unavailable;
}

}  // namespace

SlotStates speedSlotStates(const std::array<std::int16_t, kIconSlots>& icons,
                           const SpeedBarSituation& situation) {
    SlotStates states{};
    for (std::size_t slot = 0; slot < kIconSlots; ++slot) {
        states[slot] = stateOf(speedIconOf(icons[slot]), situation);
    }
    return states;
}

}  // namespace kelm
