#pragma once
// The font dialog "SelectFont": the line spacing of the two screens as a form, and the four
// fonts its buttons choose, each kept as face, points and the bold bits.

#include <array>
#include <string>
#include <string_view>

#include "shell/settings_form.h"
#include "shell/settings_profile.h"

namespace kelm {

struct FontTarget {
    int control;  // the dialog's ﾌｫﾝﾄ設定 button
    std::u8string_view chooserTitle;
    std::string Settings::*name;
    std::int16_t Settings::*points;
    std::int16_t Settings::*bold;  // bit 0 bold, bit 1 italic
};

const SettingsForm& fontForm();
// nullptr for a control that chooses no font.
const FontTarget* fontTarget(int control);

struct FontChoice {
    std::string name;  // CP932
    std::int16_t points = 0;
    bool bold = false;
    bool italic = false;
};

FontChoice fontChoice(const Settings& settings, const FontTarget& target);
void setFontChoice(Settings& settings, const FontTarget& target, const FontChoice& choice);

// OK: the spacing and the four fonts from the copy; writes the font keys.
bool confirmFontSettings(const Settings& copy, Settings& settings, SettingsProfile& profile);

}  // namespace kelm
