/*
 * Describes the screen mode dialog as a constexpr table and stores its result. Each row of kFields
 * ties a control number to a getter and a setter on Settings, enabled() decides from the working
 * copy which controls can be used, and kForm joins the two for whoever shows the form. On
 * confirmation the copy is applied to the live settings, which are then written to the profile.
 */
#include "shell/form_fields.h"
#include "shell/settings_forms.h"
#include "shell/settings_io.h"

namespace kelm {

namespace {

using namespace form;

constexpr int kTitleLinesControl = 114;
constexpr int kTitleColumnsControl = 115;
constexpr std::int16_t kWideTitle = 160;
constexpr std::int16_t kNarrowTitle = 80;

// The check box stands for two widths: 160 reads as on, and any other value, not just 80, reads as
// off.
std::int16_t wideTitle(const Settings& s) {
    return s.TitleMoji == kWideTitle ? 1 : 0;
}
void setWideTitle(Settings& s, std::int16_t on) {
    s.TitleMoji = on != 0 ? kWideTitle : kNarrowTitle;
}

constexpr std::u8string_view kSpeedBar[] = {u8"表示無し", u8"ｳｨﾝﾄﾞｳ上部", u8"ｳｨﾝﾄﾞｳ右端",
                                            u8"ﾎﾟｯﾌﾟｱｯﾌﾟ"};
constexpr std::u8string_view kFunctionKeys[] = {u8"表示無し", u8"４個分割", u8"５個分割"};
constexpr std::u8string_view kLayouts[] = {u8"横分割", u8"縦分割", u8"切り替え"};
constexpr std::u8string_view kFileDialogs[] = {u8"標準", u8"ｺﾓﾝﾀﾞｲｱﾛｸﾞ", u8"DOS版互換"};
constexpr std::u8string_view kScrollBars[] = {u8"なし", u8"標準", u8"常に表示"};

// Taking the member as a template argument turns it into a plain getter and setter at compile
// time, so the rows of kFields can stay constexpr.
template <std::int16_t Settings::*F>
constexpr FormField flag(int control, std::string_view name, std::u8string_view label) {
    return check(control, name, label, nonZero<F>, setWhole<F>);
}

template <std::int16_t Settings::*F>
constexpr FormField options(int control, std::string_view name, std::u8string_view label,
                            std::span<const std::u8string_view> texts) {
    return choice(control, name, label, texts, whole<F>, setWhole<F>);
}

template <std::int16_t Settings::*F>
constexpr FormField number(int control, std::string_view name, std::u8string_view label,
                           std::size_t limit) {
    return digits(control, name, label, limit, whole<F>, setWhole<F>);
}

// Several rows share one setting through digit indexes: SpeadIcon uses 0 and 1, Display uses 0, 1
// and 2. A new row on either setting needs an index of its own, or it would overwrite another
// row's choice.
constexpr FormField kFields[] = {
    choice(101, "speedBar", u8"ｽﾋﾟｰﾄﾞﾊﾞｰ", kSpeedBar, digit<&Settings::SpeadIcon, 0>,
           setDigit<&Settings::SpeadIcon, 0>),
    options<&Settings::FunctionKey>(109, "FunctionKey", u8"ﾌｧﾝｸｼｮﾝｷｰ", kFunctionKeys),
    choice(106, "layout", u8"画面ﾓｰﾄﾞ", kLayouts, digit<&Settings::Display, 0>,
           setDigit<&Settings::Display, 0>),
    options<&Settings::FileDlgMode>(131, "FileDlgMode", u8"ﾀﾞｲｱﾛｸﾞ", kFileDialogs),
    number<&Settings::Line>(kTitleLinesControl, "Line", u8"ﾀｲﾄﾙ行数", 2),
    number<&Settings::Keta>(kTitleColumnsControl, "Keta", u8"ﾀｲﾄﾙ桁数", 2),
    flag<&Settings::Oyatitle>(112, "Oyatitle", u8"親ﾀｲﾄﾙ行表示"),
    flag<&Settings::Status>(105, "Status", u8"ｽﾃｰﾀｽ行表示"),
    check(134, "startInContent", u8"内容画面で起動", digit<&Settings::Display, 1>,
          setDigit<&Settings::Display, 1>),
    check(135, "threeD", u8"ﾀﾞｲｱﾛｸﾞを3D化", digit<&Settings::Display, 2>,
          setDigit<&Settings::Display, 2>),
    check(136, "largeSpeedBar", u8"ｽﾋﾟｰﾄﾞﾊﾞｰを大きく", digit<&Settings::SpeadIcon, 1>,
          setDigit<&Settings::SpeadIcon, 1>),
    flag<&Settings::DispSpace>(113, "DispSpace", u8"内容画面の先頭桁に空白を置く"),
    check(129, "wideTitle", u8"ﾀｲﾄﾙ行を拡張", wideTitle, setWideTitle),
    number<&Settings::ScrollUp>(116, "ScrollUp", u8"ﾀｲﾄﾙ上ｽｸﾛｰﾙ行数(0-9)", 1),
    number<&Settings::ScrollDown>(137, "ScrollDown", u8"ﾀｲﾄﾙ下ｽｸﾛｰﾙ行数(0-9)", 1),
    options<&Settings::Vscroll>(117, "Vscroll", u8"ﾀｲﾄﾙ画面縦ｽｸﾛｰﾙﾊﾞｰ", kScrollBars),
    options<&Settings::Hscroll>(120, "Hscroll", u8"ﾀｲﾄﾙ画面横ｽｸﾛｰﾙﾊﾞｰ", kScrollBars),
    options<&Settings::Vscroll2>(123, "Vscroll2", u8"内容画面縦ｽｸﾛｰﾙﾊﾞｰ", kScrollBars),
    options<&Settings::Hscroll2>(126, "Hscroll2", u8"内容画面横ｽｸﾛｰﾙﾊﾞｰ", kScrollBars),
    button(kIconSetControl, "iconSet", u8"ｱｲｺﾝ設定..."),
};

// Layout 0 opens the title line count and layout 1 the title column count; with any other layout,
// such as 2, both are closed. The layout comes from the working copy, so the answer follows the
// choice in the dialog before it is confirmed.
bool enabled(const Settings& copy, int control) {
    const std::int16_t layout = splitDisplay(copy.Display).layout;
    if (control == kTitleLinesControl) return layout == 0;
    if (control == kTitleColumnsControl) return layout == 1;
    return true;
}

constexpr SettingsForm kForm = {"DispSet", u8"画面モードの設定", kFields, enabled};

}  // namespace

// The form has static storage, so the reference stays valid for the whole run.
const SettingsForm& displayForm() {
    return kForm;
}

// The settings are changed before the profile is written, so they hold the new values even when
// the result is false.
bool confirmDisplaySettings(const Settings& copy, Settings& settings, SettingsProfile& profile) {
    applyForm(kForm, copy, settings);
    return writeDisplaySettings(profile, settings);
}

}  // namespace kelm
