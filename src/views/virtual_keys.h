#pragma once
// The Windows virtual-key codes the program's keys are known by. The front end maps its own
// key events onto them in one table; bindings, menus and screens speak only these.

namespace kelm {

inline constexpr int kVkBack = 0x08;
inline constexpr int kVkTab = 0x09;
inline constexpr int kVkReturn = 0x0D;
inline constexpr int kVkShift = 0x10;
inline constexpr int kVkControl = 0x11;
inline constexpr int kVkMenu = 0x12;  // Alt
inline constexpr int kVkEscape = 0x1B;
inline constexpr int kVkSpace = 0x20;
inline constexpr int kVkPrior = 0x21;  // PageUp
inline constexpr int kVkNext = 0x22;   // PageDown
inline constexpr int kVkEnd = 0x23;
inline constexpr int kVkHome = 0x24;
inline constexpr int kVkLeft = 0x25;
inline constexpr int kVkUp = 0x26;
inline constexpr int kVkRight = 0x27;
inline constexpr int kVkDown = 0x28;
inline constexpr int kVkInsert = 0x2D;
inline constexpr int kVkDelete = 0x2E;
inline constexpr int kVkF1 = 0x70;  // F2..F12 follow in order

// The private key codes the screens interpret (a binding's "view key").
inline constexpr int kViewKeyFocusMove = 100;    // フォーカス移動
inline constexpr int kViewKeySwitchScreen = 101;  // 画面切替え
inline constexpr int kViewKeyRangeSelect = 102;   // 範囲選択

}  // namespace kelm
