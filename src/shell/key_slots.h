#pragma once
// The 80 bindable keys and the 6 bindable mouse actions, in the order of the binding lists,
// and the shift states a binding is made for.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "document/settings.h"

namespace kelm {

inline constexpr int kShiftNone = 0;
inline constexpr int kShiftShift = 1;
inline constexpr int kShiftCtrl = 2;
inline constexpr int kShiftBoth = 3;
inline constexpr int kShiftStates = 4;

inline constexpr std::size_t kMouseActions = 6;

// The virtual-key code of each key slot.
inline constexpr std::array<int, kKeySlots> kKeySlotKeys = {
    112, 113, 114, 115, 116, 117, 118, 119, 120, 121, 122, 123,  // F1-F12
    38,  40,  37,  39,                                           // ↑ ↓ ← →
    13,  32,  27,  8,   45,  46,  36,  35,  33,  34,             // 改行 … PageDown
    48,  49,  50,  51,  52,  53,  54,  55,  56,  57,             // 0-9
    96,  97,  98,  99,  100, 101, 102, 103, 104, 105,            // ﾃﾝｷｰ0-9
    111, 106, 109, 107, 110,                                     // ﾃﾝｷｰ/ * - + .
    65,  66,  67,  68,  69,  70,  71,  72,  73,  74,  75,  76,  77,
    78,  79,  80,  81,  82,  83,  84,  85,  86,  87,  88,  89,  90,  // A-Z
    3,   9,   43,                                                    // 取消 Tab 実行
};

// The names shown for the key slots, in UTF-8.
inline constexpr std::array<std::u8string_view, kKeySlots> kKeySlotNames = {
    u8"F1",     u8"F2",       u8"F3",    u8"F4",    u8"F5",     u8"F6",     u8"F7",    u8"F8",
    u8"F9",     u8"F10",      u8"F11",   u8"F12",   u8"↑",      u8"↓",      u8"←",     u8"→",
    u8"改行",   u8"空白",     u8"ESC",   u8"BS",    u8"Insert", u8"Delete", u8"Home",  u8"End",
    u8"PageUp", u8"PageDown", u8"0",     u8"1",     u8"2",      u8"3",      u8"4",     u8"5",
    u8"6",      u8"7",        u8"8",     u8"9",     u8"ﾃﾝｷｰ0",  u8"ﾃﾝｷｰ1",  u8"ﾃﾝｷｰ2", u8"ﾃﾝｷｰ3",
    u8"ﾃﾝｷｰ4",  u8"ﾃﾝｷｰ5",    u8"ﾃﾝｷｰ6", u8"ﾃﾝｷｰ7", u8"ﾃﾝｷｰ8",  u8"ﾃﾝｷｰ9",  u8"ﾃﾝｷｰ/", u8"ﾃﾝｷｰ*",
    u8"ﾃﾝｷｰ-",  u8"ﾃﾝｷｰ+",    u8"ﾃﾝｷｰ.", u8"A",     u8"B",      u8"C",      u8"D",     u8"E",
    u8"F",      u8"G",        u8"H",     u8"I",     u8"J",      u8"K",      u8"L",     u8"M",
    u8"N",      u8"O",        u8"P",     u8"Q",     u8"R",      u8"S",      u8"T",     u8"U",
    u8"V",      u8"W",        u8"X",     u8"Y",     u8"Z",      u8"取消",   u8"Tab",   u8"実行",
};

// In the order of MouseEvent.
inline constexpr std::array<std::u8string_view, kMouseActions> kMouseActionNames = {
    u8"右ｸﾘｯｸ", u8"左ｸﾘｯｸ", u8"中ｸﾘｯｸ", u8"右ﾀﾞﾌﾞﾙ", u8"左ﾀﾞﾌﾞﾙ", u8"中ﾀﾞﾌﾞﾙ",
};

// The slot of a virtual-key code; -1 when no slot has it.
int keySlotOf(int virtualKey);

// CP932 names; empty outside the slots.
const std::string& keySlotName(int slot);
const std::string& mouseActionName(int action);

}  // namespace kelm
