/*
 * The state of each speed button is derived from its icon number, the state of the active log and
 * the settings. The test counts the states over all slots and picks out single slots for the
 * exceptions, relying on the built-in icon order.
 */
#include "shell/speed_icons.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "document/display_mode.h"

namespace kelm {
namespace {

std::ptrdiff_t count(const SlotStates& states, SlotState wanted) {
    return std::count(states.begin(), states.end(), wanted);
}

ActiveLogState logState(std::uint8_t displayMode, bool searchSet) {
    ActiveLogState state;
    state.displayMode = displayMode;
    state.searchStringExists = searchSet;
    return state;
}

TEST(SpeedIconsTest, SlotStatesFollowTheMenuStates) {
    const Settings settings;
    std::array<std::int16_t, kIconSlots> icons = settings.Icon;
    icons[25] = 99;  // not an icon: no button

    // While a log runs automatically the 25 real icons are all unavailable, yet the slot without
    // an icon stays None.
    const SlotStates automatic = speedSlotStates(icons, logState(kModeAutoRunning, true), settings);
    EXPECT_EQ(count(automatic, SlotState::Unavailable), 25);
    EXPECT_EQ(automatic[25], SlotState::None);

    const SlotStates noSearch = speedSlotStates(icons, logState(kModeNormal, false), settings);
    EXPECT_EQ(noSearch[8], SlotState::Unavailable);  // 前検索
    EXPECT_EQ(noSearch[9], SlotState::Unavailable);  // 次検索
    // 25 icons less the two searches, which need a search string.
    EXPECT_EQ(count(noSearch, SlotState::Available), 23);
    EXPECT_EQ(
        count(speedSlotStates(icons, logState(kModeNormal, true), settings), SlotState::Available),
        25);

    // Without an active log only reading in and the bulk tidy-up remain.
    const SlotStates noLog = speedSlotStates(icons, std::nullopt, settings);
    EXPECT_EQ(noLog[0], SlotState::Available);  // 読み込み
    EXPECT_EQ(noLog[1], SlotState::Available);  // 一括整理
    EXPECT_EQ(count(noLog, SlotState::Available), 2);
}

}  // namespace
}  // namespace kelm
