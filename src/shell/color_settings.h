#pragma once
// The colour dialog "ColorSet": the colour items as it lists them, each with the items its
// sample line is drawn in, and what its OK writes.

#include <array>
#include <string_view>

#include "document/settings.h"
#include "shell/settings_profile.h"

namespace kelm {

struct ColorItemEntry {
    std::u8string_view name;
    int sampleBackground;  // colour items
    int sampleText;
};

const std::array<ColorItemEntry, kColorItems>& colorItemEntries();

// OK: the 24 colours and the custom colours from the copy; writes Color and Color2.
bool confirmColorSettings(const Settings& copy, Settings& settings, SettingsProfile& profile);

}  // namespace kelm
