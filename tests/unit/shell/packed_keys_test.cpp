/*
 * Checks settings that pack several choices into one number, by splitting a value and combining it
 * again.
 */
#include <gtest/gtest.h>

#include "document/settings.h"

namespace kelm {
namespace {

TEST(PackedKeysTest, StartModeNamesEachPairOfSwitches) {
    // The values are not bit flags: 2 means both switches and 3 means showAll alone.
    const std::pair<std::int16_t, StartModeSwitches> cases[] = {
        {0, {false, false}}, {1, {true, false}}, {2, {true, true}}, {3, {false, true}}};
    for (const auto& [value, s] : cases) {
        EXPECT_EQ(splitStartMode(value).treeStart, s.treeStart) << value;
        EXPECT_EQ(splitStartMode(value).showAll, s.showAll) << value;
        EXPECT_EQ(combineStartMode(s), value);
    }
}

TEST(PackedKeysTest, DigitKeysSplitAndCombine) {
    // The last digit is the position and the tens digit the size, so 13 is position 3, large.
    SpeedBarChoice bar = splitSpeadIcon(13);
    EXPECT_EQ(bar.position, 3);
    EXPECT_TRUE(bar.large);
    EXPECT_EQ(combineSpeadIcon(bar), 13);
    EXPECT_EQ(combineSpeadIcon({2, false}), 2);

    // Ones, tens and hundreds hold layout, startInContent and threeD, so 102 is layout 2 with
    // threeD only.
    DisplayChoice display = splitDisplay(111);
    EXPECT_EQ(display.layout, 1);
    EXPECT_TRUE(display.startInContent);
    EXPECT_TRUE(display.threeD);
    EXPECT_EQ(combineDisplay(display), 111);
    EXPECT_EQ(combineDisplay({2, false, true}), 102);

    // The ones digit is read first: 31 gives 1 after a batch and 3 after organizing.
    LogEndChoice end = splitLogEndMode(31);
    EXPECT_EQ(end.afterBatch, 1);
    EXPECT_EQ(end.afterOrganize, 3);
    EXPECT_EQ(combineLogEndMode(end), 31);

    // A hand-edited negative value still splits into digits 0-9 (65534 as stored).
    EXPECT_EQ(splitDisplay(-2).layout, 4);
    // Both results fit half the width less ten: 80 / 2 - 10 = 30.
    EXPECT_EQ(titleFieldWidth(80), 30);
    EXPECT_EQ(titleFieldWidth(160), 70);
}

}  // namespace
}  // namespace kelm
