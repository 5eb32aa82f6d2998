/*
 * Checks which menu items are greyed or checked for a given active log and settings. The helpers
 * take every command of the real main menu, ask menuItemState about each and collect the hits in a
 * set, so a command that is greyed or checked by mistake fails a test as surely as one that is
 * missed. An empty optional stands for having no log window.
 */
#include "shell/menu_state.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "document/display_mode.h"
#include "shell/main_menu.h"

namespace kelm {
namespace {

std::vector<int> menuCommands() {
    std::vector<int> commands;
    // Entries with command 0 are left out because there is no command to ask about.
    for (const MenuPopup& popup : mainMenu())
        for (const MenuEntry& entry : popup.entries)
            if (entry.command != 0) commands.push_back(entry.command);
    return commands;
}

std::set<int> greyedCommands(const std::optional<ActiveLogState>& log, const Settings& settings) {
    std::set<int> greyed;
    for (int command : menuCommands())
        if (menuItemState(command, log, settings).greyed) greyed.insert(command);
    return greyed;
}

// Both ends are included.
std::set<int> range(int first, int last) {
    std::set<int> commands;
    for (int c = first; c <= last; ++c) commands.insert(c);
    return commands;
}

TEST(MenuStateTest, WithoutALogWindowOnlyTheLogCommandsAreGreyed) {
    std::set<int> expected = {1003, 1005, 1006, 1008, 1009};
    // These four blocks are greyed as a whole; from the 1000 block only the five commands listed
    // above are.
    for (auto [first, last] : {std::pair{2001, 2018}, {3001, 3018}, {4001, 4016}, {6001, 6005}})
        expected.merge(range(first, last));
    const Settings settings;
    EXPECT_EQ(greyedCommands(std::nullopt, settings), expected);
    // Command 1101 is not an item of the main menu, so greyedCommands does not cover it and it has
    // to be asked about directly.
    for (int enabled : {1001, 1002, 1004, 1007, 1010, 5001, 5003, 5004, 5007, 7001, 1101})
        EXPECT_FALSE(menuItemState(enabled, std::nullopt, settings).greyed) << enabled;
}

TEST(MenuStateTest, WithALogWindowTheSettingsThatChangeHowLogsAreReadAreGreyed) {
    const Settings settings;
    ActiveLogState log;
    log.layout = 0;
    log.searchStringExists = true;
    EXPECT_EQ(greyedCommands(log, settings), (std::set<int>{5001, 5003, 5004, 5007}));

    // Layout and search string change together, and three more commands turn grey: 3002, 3003 and
    // 4008. The four 5000 commands stay grey as long as a log is open.
    log.layout = 2;
    log.searchStringExists = false;
    EXPECT_EQ(greyedCommands(log, settings),
              (std::set<int>{3002, 3003, 4008, 5001, 5003, 5004, 5007}));
}

TEST(MenuStateTest, DuringAutomaticDisplayEverythingIsGreyed) {
    const Settings settings;
    // Running and paused count alike: a pause does not bring any command back.
    for (std::uint8_t mode : {kModeAutoRunning, kModeAutoPaused}) {
        ActiveLogState log;
        log.displayMode = mode;
        log.searchStringExists = true;
        const std::vector<int> all = menuCommands();
        // The whole menu is expected, including commands such as 1001 that stay enabled without a
        // log.
        EXPECT_EQ(greyedCommands(log, settings), std::set<int>(all.begin(), all.end()));
        EXPECT_TRUE(menuItemState(1101, log, settings).greyed);
    }
}

TEST(MenuStateTest, CheckMarksFollowTheActiveLogOrTheSettings) {
    struct Case {
        const char* name;
        std::optional<ActiveLogState> log;
        std::set<int> checked;
    };
    Settings settings;
    settings.JumpMode = 2;
    // The last digit is the layout, so 101 means layout 1 and puts the check on 4011.
    settings.Display = 101;  // vertical split, three-dimensional
    settings.Oyatitle = 0;
    // The numbers after the mode are jump mode, layout and parent line. Jump modes 0, 1, 2 and 3
    // check 4001, 4004, 4006 and 4005, layouts 0 to 2 check 4010 to 4012, and a parent line of 1
    // adds 4009. Without a log the first three come from the settings: jump mode 2 gives 4006.
    const Case cases[] = {
        {"no log: settings, normal mode", std::nullopt, {4015, 4006, 4011}},
        {"tree, first jump mode, switch, parent line",
         ActiveLogState{kModeCommentTree, 0, 2, 1, false},
         {4013, 4001, 4012, 4009}},
        {"tag narrowing, unread 2, horizontal",
         ActiveLogState{kModeTagNarrowing, 3, 0, 0, false},
         {4016, 4005, 4010}},
        {"search mode", ActiveLogState{kModeSearch, 1, 1, 0, true}, {4014, 4004, 4011}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::set<int> checked;
        for (int command : menuCommands())
            if (menuItemState(command, c.log, settings).checked) checked.insert(command);
        EXPECT_EQ(checked, c.checked);
    }
}

}  // namespace
}  // namespace kelm
