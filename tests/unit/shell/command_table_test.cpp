/*
 * Checks the fixed tables behind the bindings. One part covers commands: the label, name and
 * action of each code, and the way back from a frame command or to a user command. The other part
 * covers the key slots, which tie a slot number to a key code and a name.
 */
#include "shell/command_table.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <utility>

#include "shell/key_slots.h"
#include "text/encoding.h"

namespace kelm {
namespace {

TEST(CommandTable, EveryLabelFitsItsButton) {
    // Code 0 stands for no binding and has no label to test, so the loop starts at 1.
    for (int code = 1; code < static_cast<int>(kCommandCodes); ++code) {
        SCOPED_TRACE(code);
        std::string shown = commandLabel(code);
        // A doubled ampersand is shown as a single one, so one is taken out before the length is
        // measured.
        if (std::size_t at = shown.find("&&"); at != std::string::npos) shown.erase(at, 1);
        EXPECT_FALSE(shown.empty());
        // The limit counts bytes and not characters.
        EXPECT_LE(shown.size(), 6u);
        EXPECT_NE(commandAction(code).kind, CommandAction::Kind::None);
    }
    EXPECT_EQ(commandAction(-1), CommandAction{});
    EXPECT_EQ(commandAction(115), CommandAction{});
    EXPECT_EQ(commandName(115), "");
}

TEST(CommandTable, AFrameCommandIsFoundByItsFirstCode) {
    EXPECT_EQ(codeOfFrameCommand(1007), 6);
    EXPECT_EQ(codeOfFrameCommand(1008), 7);
    EXPECT_EQ(codeOfFrameCommand(3009), 64);
    EXPECT_EQ(codeOfFrameCommand(2013), 108);
    EXPECT_EQ(codeOfFrameCommand(1101), 0);
    // Code 101 runs frame command 1007 as code 6 does, but the search from the command back to a
    // code gives the first, 6.
    EXPECT_EQ(commandAction(101), (CommandAction{CommandAction::Kind::Command, 1007}));
}

// コマンド１ … コマンドＦ run their own command; the plain 利用者コマンド起動 and the menu ask.
TEST(CommandTable, EachUserCommandCodeStartsItsOwnCommand) {
    // Codes 87 to 101 give commands 0 to 14, so the command is the code minus 87. Codes 86 and 102
    // lie just outside that range.
    const std::pair<int, std::optional<int>> cases[] = {
        {87, 0},
        {88, 1},
        {96, 9},
        {101, 14},
        {6, std::nullopt},
        {0, std::nullopt},
        {86, std::nullopt},
        {102, std::nullopt},
    };
    for (const auto& [code, command] : cases) EXPECT_EQ(userCommandOfCode(code), command) << code;
}

TEST(KeySlots, EachSlotHasItsOwnKeyInsideTheLookupTable) {
    // A set drops repeats, so its size equals kKeySlots only if no two slots share a key.
    std::set<int> keys(kKeySlotKeys.begin(), kKeySlotKeys.end());
    EXPECT_EQ(keys.size(), kKeySlots);
    EXPECT_GT(*keys.begin(), 0);
    EXPECT_LT(*keys.rbegin(), 128);
    EXPECT_EQ(keySlotOf(0x70 + 11), 11);  // F12
    EXPECT_EQ(keySlotOf(43), 79);         // 実行
    EXPECT_EQ(keySlotName(keySlotOf('Z')), "Z");
    EXPECT_EQ(keySlotName(keySlotOf(105)), sjis(u8"ﾃﾝｷｰ9"));
    // A key without a slot gives -1, and keySlotName takes that -1 and answers with an empty name.
    EXPECT_EQ(keySlotOf(0x10), -1);
    EXPECT_EQ(keySlotName(-1), "");
}

}  // namespace
}  // namespace kelm
