#pragma once
// The speed bar's icons: what each one is called and which frame command it posts, and which
// of the bar's slots can be used in the frame's present situation.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "document/settings.h"
#include "shell/menu_state.h"

namespace kelm {

inline constexpr int kSpeedIcons = 27;  // 0 is 未登録, no button

struct SpeedIcon {
    std::u8string_view name;
    int command;  // frame command; 0 for none
};

inline constexpr std::array<SpeedIcon, kSpeedIcons> kSpeedIconTable = {{
    {u8"未登録", 0},
    {u8"読み込み", 1001},
    {u8"一括整理", 1002},
    {u8"発言", 2001},
    {u8"複写", 2004},
    {u8"切り出し", 2005},
    {u8"削除", 2006},
    {u8"選択", 2007},
    {u8"検索", 3001},
    {u8"前検索", 3002},
    {u8"次検索", 3003},
    {u8"先頭行へ", 3004},
    {u8"最終行へ", 3005},
    {u8"コメントツリーモード", 4001},
    {u8"ＩＤモード", 4002},
    {u8"コメント＋ＩＤモード", 4003},
    {u8"ノーマルモード", 4006},
    {u8"自動モード", 4007},
    {u8"印刷", 1006},
    {u8"ウィンドウ切替え", 6005},
    {u8"前の未読項目へ", 3014},
    {u8"次の未読項目へ", 3015},
    {u8"親ﾀｲﾄﾙへ移動", 3016},
    {u8"前の親ﾀｲﾄﾙへ", 3017},
    {u8"次の親ﾀｲﾄﾙへ", 3018},
    {u8"前の親ｺﾒﾝﾄ項目へ", 3010},
    {u8"次の親ｺﾒﾝﾄ項目へ", 3011},
}};

// An icon number from the profile; anything outside 1-26 is an empty slot.
constexpr int speedIconOf(std::int16_t value) {
    return value > 0 && value < kSpeedIcons ? value : 0;
}

enum class SlotState : std::uint8_t { None = 0, Unavailable = 1, Available = 2 };

using SlotStates = std::array<SlotState, kIconSlots>;

// The states of the bar's slots: an empty slot has no button; the others are available
// while the menu item of their command is not greyed.
SlotStates speedSlotStates(const std::array<std::int16_t, kIconSlots>& icons,
                           const std::optional<ActiveLogState>& activeLog,
                           const Settings& settings);

}  // namespace kelm
