#pragma once
// The icon dialog "IconSet" (スピードアイコンの設定) without its widgets: the texts of its two
// lists and what its OK stores and writes.

#include <array>
#include <cstdint>
#include <string>

#include "document/settings.h"
#include "shell/settings_profile.h"

namespace kelm {

using IconSlots = std::array<std::int16_t, kIconSlots>;

// CP932 name of icon 0-26; 未登録 for anything else.
const std::string& speedIconName(std::int16_t icon);
// "%2d: %s": the slot's number (1-26) and its icon's name.
std::string iconSlotText(std::size_t slot, std::int16_t icon);

// OK: the icons become the speed bar's icons and are written as Icon. The bar shows them once
// it is made again.
bool confirmIconSlots(const IconSlots& icons, Settings& settings, SettingsProfile& profile);

}  // namespace kelm
