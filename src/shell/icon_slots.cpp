/*
 * Builds the texts for the icon lists and, on confirmation, puts the chosen icons into the
 * settings and writes them out.
 */
#include "shell/icon_slots.h"

#include <cstdio>

#include "shell/settings_io.h"
#include "shell/speed_icons.h"
#include "text/encoding.h"

namespace kelm {

const std::string& speedIconName(std::int16_t icon) {
    return sjis(kSpeedIconTable[static_cast<std::size_t>(speedIconOf(icon))].name);
}

std::string iconSlotText(std::size_t slot, std::int16_t icon) {
    char number[8];
    // Slot 0 gives " 1: " and slot 25 gives "26: ".
    std::snprintf(number, sizeof number, "%2d: ", static_cast<int>(slot + 1));
    return number + speedIconName(icon);
}

bool confirmIconSlots(const IconSlots& icons, Settings& settings, SettingsProfile& profile) {
    // writeIcons receives only the settings, so they must hold the new icons first.
    settings.Icon = icons;
    return writeIcons(profile, settings);
}

}  // namespace kelm
