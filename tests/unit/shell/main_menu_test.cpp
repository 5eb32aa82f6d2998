/*
 * Checks the main menu's fixed table and the texts made from it. The first test walks all popups
 * and compares their command numbers with the full expected ranges. The others follow a text from
 * its stored form, with a Latin and a kana mnemonic, to the ampersand form, and build the history
 * entries from a list of paths and the settings.
 */
#include "shell/main_menu.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "support/fixtures.h"
#include "text/encoding.h"

namespace kelm {
namespace {

using test::cp932;
using Strings = std::vector<std::string>;

TEST(MainMenuTest, EveryCommandOfTheFrameAndTheLogWindowHasOneItem) {
    // A multiset keeps duplicates, so a command that sits in two places fails the comparison just
    // as a missing one does.
    std::multiset<int> commands;
    std::size_t fileItems = 0;
    for (const MenuPopup& popup : mainMenu()) {
        EXPECT_TRUE(hasExactCp932Form(popup.text));
        for (const MenuEntry& entry : popup.entries) {
            // The first popup is recognised by its address, so mainMenu() must hand out the same
            // storage on each call. The count comes before the skip below, so entries with command
            // 0 are included.
            if (&popup == &mainMenu()[0]) ++fileItems;
            if (entry.command == 0) continue;
            commands.insert(entry.command);
            EXPECT_TRUE(hasExactCp932Form(entry.text)) << entry.command;
            EXPECT_TRUE(hasExactCp932Form(entry.kana)) << entry.command;
            EXPECT_NE(entry.letter, 0) << entry.command;
        }
    }
    std::multiset<int> expected;
    // Both ends belong to the range: 1001 to 1010 gives ten commands, and all seven ranges
    // together give 78.
    for (auto [first, last] : {std::pair{1001, 1010},
                               {2001, 2018},
                               {3001, 3018},
                               {4001, 4016},
                               {5001, 5008},
                               {6001, 6005},
                               {7001, 7003}})
        for (int c = first; c <= last; ++c) expected.insert(c);
    EXPECT_EQ(commands, expected);
    EXPECT_EQ(fileItems, kFixedFileMenuItems);
    // The byte 1E comes before the Latin letter and 1F before the kana one.
    EXPECT_EQ(toUtf8(menuText(mainMenu()[kWindowMenuIndex])), "ｳｨﾝﾄﾞｳ(\x1eW\x1fｳ)");
}

TEST(MainMenuTest, ItemTextsCarryTheMnemonicInBothForms) {
    const MenuEntry& open = mainMenu()[0].entries[0];
    EXPECT_EQ(menuText(open), cp932(u8"読み込み(\x1eO\x1fﾖ)..."));
    EXPECT_EQ(ampersandMnemonics(menuText(open)), cp932(u8"読み込み(&O)..."));
    EXPECT_EQ(ampersandMnemonics(menuText(mainMenu()[0].entries[2])), cp932(u8"読み直し(&S)"));
    // Only the group with the marks is rewritten; the earlier parentheses are part of the name and
    // stay.
    EXPECT_EQ(ampersandMnemonics(cp932(u8"ログ整理(大分類)(\x1eO\x1fﾀ)")),
              cp932(u8"ログ整理(大分類)(&O)"));
    // A plain ampersand is doubled so that it shows as a character instead of marking a mnemonic.
    // A mark that is cut off before its letter leaves the text as it was.
    EXPECT_EQ(ampersandMnemonics("A&B"), "A&&B");
    EXPECT_EQ(ampersandMnemonics("no mark (\x1e"), "no mark (\x1e");
}

TEST(MainMenuTest, HistoryEntriesAreNewestFirstAndLimitedByTheSettings) {
    struct Case {
        const char* name;
        std::int16_t Rirekimode;
        std::int16_t RirekiNo;
        std::size_t entries;
        Strings expected;
    };
    // The history is stored oldest first. With four entries and RirekiNo 3, LOG3 becomes number 1
    // and the oldest, LOG0, is dropped.
    const Case cases[] = {
        {"three of four", 1, 3, 4, {"&1:/l/LOG3.LOG", "&2:/l/LOG2.LOG", "&3:/l/LOG1.LOG"}},
        {"fewer entries than shown", 1, 9, 2, {"&1:/l/LOG1.LOG", "&2:/l/LOG0.LOG"}},
        {"RirekiNo 0 shows none", 1, 0, 4, {}},
        {"history off", 0, 9, 4, {}},
        {"no entries", 1, 9, 0, {}},
    };
    const PosixPathRules paths;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Strings history;
        for (std::size_t i = 0; i < c.entries; ++i)
            history.push_back("/l/LOG" + std::to_string(i) + ".LOG");
        Settings settings;
        settings.Rirekimode = c.Rirekimode;
        settings.RirekiNo = c.RirekiNo;
        EXPECT_EQ(historyMenuTexts(history, settings, paths), c.expected);
    }
}

TEST(MainMenuTest, HistoryEntriesAreNumberedModTenShortenedAndShowAmpersands) {
    Strings history;
    for (int i = 0; i < 30; ++i) history.push_back("/l/" + std::to_string(i) + ".LOG");
    // The last element is the newest, so this long path lands in texts[0], where it is shortened
    // and its ampersand doubled.
    history.back() = "/home/someone/a/very/long/directory/name/for/logs/in/2026/R&D.LOG";
    Settings settings;
    // Twenty are asked for and thirty exist, but kMaxHistoryMenuEntries limits the result.
    settings.RirekiNo = 20;
    Strings texts = historyMenuTexts(history, settings, PosixPathRules());
    ASSERT_EQ(texts.size(), kMaxHistoryMenuEntries);
    EXPECT_EQ(texts[0], "&1:/ho.../directory/name/for/logs/in/2026/R&&D.LOG");
    // Index 9 is the tenth newest, history[20], and 10 mod 10 gives the digit 0; the next one
    // starts again at 1.
    EXPECT_EQ(texts[9], "&0:/l/20.LOG");
    EXPECT_EQ(texts[10], "&1:/l/19.LOG");
}

}  // namespace
}  // namespace kelm
