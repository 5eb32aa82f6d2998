/*
 * Describes the font dialog as a form and moves fonts between the settings and the chooser. A
 * pressed button's number leads through fontTarget to three settings members, which fontChoice
 * unpacks and setFontChoice packs again. The dialog edits a copy of the settings, and
 * confirmFontSettings carries it over and writes the profile.
 */
#include "shell/font_settings.h"

#include <cstdlib>

#include "shell/form_fields.h"
#include "shell/settings_io.h"
#include "text/sjis.h"

namespace kelm {

namespace {

using namespace form;

// What the profile keeps of a face name.
constexpr std::size_t kFaceLimit = 255;

// The numbers must match those of the buttons in kFields, since fontTarget looks a button up by
// them.
constexpr std::array<FontTarget, 4> kTargets = {{
    {108, u8"タイトル画面のフォントの設定", &Settings::FontName, &Settings::FontSize,
     &Settings::Bold},
    {109, u8"内容画面のフォントの設定", &Settings::FontName2, &Settings::FontSize2,
     &Settings::Bold2},
    {107, u8"親タイトル表示行のフォントの設定", &Settings::OyaFontName, &Settings::OyaFontSize,
     &Settings::OyaBold},
    {110, u8"ステータス行のフォントの設定", &Settings::StsFontName, &Settings::StsFontSize,
     &Settings::StsBold},
}};

constexpr std::u8string_view kSpacing[] = {u8"標準", u8"広く", u8"やや広く"};

// Each choice takes one control number per option, here 101 to 103 and 104 to 106, so a further
// spacing option would run into the next button's number.
constexpr FormField kFields[] = {
    choice(101, "Linesize", u8"ﾀｲﾄﾙ画面 行間設定", kSpacing, whole<&Settings::Linesize>,
           setWhole<&Settings::Linesize>),
    button(108, "titleFont", u8"ﾀｲﾄﾙ画面 ﾌｫﾝﾄ設定"),
    choice(104, "Linesize2", u8"内容画面 行間設定", kSpacing, whole<&Settings::Linesize2>,
           setWhole<&Settings::Linesize2>),
    button(109, "contentFont", u8"内容画面 ﾌｫﾝﾄ設定"),
    button(107, "parentFont", u8"親ﾀｲﾄﾙ表示行 ﾌｫﾝﾄ設定"),
    button(110, "statusFont", u8"ｽﾃｰﾀｽ行 ﾌｫﾝﾄ設定"),
};

constexpr SettingsForm kForm = {"SelectFont", u8"フォントの設定", kFields, nullptr};

}  // namespace

const SettingsForm& fontForm() {
    return kForm;
}

const FontTarget* fontTarget(int control) {
    for (const FontTarget& target : kTargets)
        if (target.control == control) return &target;
    return nullptr;
}

// A size read from an old profile may be negative; the points are its magnitude.
FontChoice fontChoice(const Settings& settings, const FontTarget& target) {
    // Bit 0 is bold and bit 1 italic, so 3 gives both and 2 italic alone.
    const std::int16_t bits = settings.*target.bold;
    return {settings.*target.name, static_cast<std::int16_t>(std::abs(settings.*target.points)),
            (bits & 1) != 0, (bits & 2) != 0};
}

void setFontChoice(Settings& settings, const FontTarget& target, const FontChoice& choice) {
    settings.*target.name = std::string(cutToBytes(choice.name, kFaceLimit));
    settings.*target.points = choice.points;
    settings.*target.bold =
        static_cast<std::int16_t>((choice.bold ? 1 : 0) | (choice.italic ? 2 : 0));
}

bool confirmFontSettings(const Settings& copy, Settings& settings, SettingsProfile& profile) {
    applyForm(kForm, copy, settings);
    // The form's fields cover just the line spacing; its buttons carry no setting, so the fonts
    // are copied through kTargets.
    for (const FontTarget& target : kTargets) {
        settings.*target.name = copy.*target.name;
        settings.*target.points = copy.*target.points;
        settings.*target.bold = copy.*target.bold;
    }
    return writeFontSettings(profile, settings);
}

}  // namespace kelm
