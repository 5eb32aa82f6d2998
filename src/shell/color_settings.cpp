/*
 * Supplies the fixed list of colour items for the colour dialog, and copies the edited colours
 * into the settings before writing them to the profile.
 */
#include "shell/color_settings.h"

#include "shell/settings_io.h"

namespace kelm {

namespace {

// An item's position is its number. Entry 6 draws its sample in text colour 6 on background 1;
// entry 22, itself a background, shows text colour 5 on itself.
constexpr std::array<ColorItemEntry, kColorItems> kEntries = {{
    {u8"ｽﾃｰﾀｽ情報背景色", 0, 3},
    {u8"ﾀｲﾄﾙ画面背景色(ﾌｫｰｶｽ)", 1, 5},
    {u8"内容画面背景色(ﾌｫｰｶｽ)", 2, 15},
    {u8"ｽﾃｰﾀｽ情報", 0, 3},
    {u8"親ﾀｲﾄﾙ表示", 0, 4},
    {u8"親ﾀｲﾄﾙ", 1, 5},
    {u8"一般ﾀｲﾄﾙ", 1, 6},
    {u8"終りﾀｲﾄﾙ", 1, 7},
    {u8"選択中ﾀｲﾄﾙ", 1, 8},
    {u8"削除中ﾀｲﾄﾙ", 1, 9},
    {u8"選択&削除中ﾀｲﾄﾙ", 1, 10},
    {u8"ﾀｸﾞ設定中ﾀｲﾄﾙ", 1, 11},
    {u8"既読ﾀｲﾄﾙ", 1, 12},
    {u8"ｾﾊﾟﾚｰﾀﾀｲﾄﾙ", 1, 13},
    {u8"ｺﾒﾝﾄﾂﾘｰﾗｲﾝ", 1, 14},
    {u8"内容表示", 2, 15},
    {u8"検索表示", 2, 16},
    {u8"改行ﾏｰｸ", 2, 17},
    {u8"←ﾏｰｸ", 2, 18},
    {u8"↑ﾏｰｸ", 2, 19},
    {u8"↓ﾏｰｸ", 2, 20},
    {u8"→ﾏｰｸ", 2, 21},
    {u8"ﾀｲﾄﾙ画面背景色(非ﾌｫｰｶｽ)", 22, 5},
    {u8"内容画面背景色(非ﾌｫｰｶｽ)", 23, 15},
}};

}  // namespace

const std::array<ColorItemEntry, kColorItems>& colorItemEntries() {
    return kEntries;
}

bool confirmColorSettings(const Settings& copy, Settings& settings, SettingsProfile& profile) {
    // The settings keep the new colours even when the write below fails.
    settings.Color = copy.Color;
    settings.Color2 = copy.Color2;
    return writeColors(profile, settings);
}

}  // namespace kelm
