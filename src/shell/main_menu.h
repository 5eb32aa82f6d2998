#pragma once
// The menu "IMDAZEDUR": the frame's seven menus with their items, command numbers and the
// program's own texts, and the file-history entries the File menu shows after its fixed part.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "document/settings.h"
#include "platform/path_rules.h"

namespace kelm {

struct MenuEntry {
    int command = 0;           // 0 for a separator
    char letter = 0;           // the mnemonic: a Latin letter and a half-width kana
    bool opensDialog = false;  // "..." after the mnemonic
    std::u8string_view text;
    std::u8string_view kana;  // (empty, as the text, for a separator)
};

struct MenuPopup {
    std::u8string_view text;
    char letter = 0;
    std::u8string_view kana;
    std::span<const MenuEntry> entries;
};

// The top-level menus in order; ｳｨﾝﾄﾞｳ is the sixth and also lists the log windows.
std::span<const MenuPopup> mainMenu();

inline constexpr std::size_t kWindowMenuIndex = 5;
inline constexpr int kFirstWindowListCommand = 6100;
// The Help menu's numbers follow from 7001.
inline constexpr int kLastWindowListCommand = 7000;
// Ten commands and three separators precede the history part of the File menu.
inline constexpr std::size_t kFixedFileMenuItems = 13;
inline constexpr int kFirstHistoryCommand = 1101;
inline constexpr std::size_t kMaxHistoryMenuEntries = 20;

// The item text in CP932 as the menu holds it: the text, "(", 0x1E, the letter, 0x1F, the
// kana, ")" and "..." for a dialog.
std::string menuText(const MenuEntry& entry);
std::string menuText(const MenuPopup& popup);

// The same text with the mnemonic as "&" before the letter, as a toolkit that marks mnemonics
// that way shows it; any other "&" is doubled so that it shows as itself.
std::string ampersandMnemonics(std::string_view menuText);

// The history entries the File menu shows, newest first: "&d:" with d the position + 1 mod
// 10, then the path shortened to fewer than 50 bytes. None unless Rirekimode is on; at most
// RirekiNo of them, and never more than kMaxHistoryMenuEntries.
std::vector<std::string> historyMenuTexts(std::span<const std::string> historyOldestFirst,
                                          const Settings& settings, const PathRules& paths);

}  // namespace kelm
