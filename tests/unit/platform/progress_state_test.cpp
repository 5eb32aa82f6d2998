/*
 * Checks the percentage arithmetic, the life of the cancel flag and the cutting of captions, with
 * a scripted user interface playing the user who cancels.
 */
#include "platform/progress_state.h"

#include <gtest/gtest.h>

#include "support/fixtures.h"
#include "support/scripted_user_interface.h"

namespace kelm {
namespace {

TEST(Progress, PercentageRule) {
    // Fractions are dropped, so 1 of 1000 gives 0. For 30000000 of 40000000, done times 100 is
    // 3000000000, above the 32-bit maximum of 2147483647.
    struct Case {
        std::int32_t done, total;
        int percent;
    } cases[] = {
        {0, 1000, 100},  // nothing done yet shows a full bar, as it always has
        {1, 1000, 0},
        {500, 1000, 50},
        {1000, 1000, 100},
        {5000, 1000, 100},         // more done than total is clamped
        {30000000, 40000000, 75},  // beyond what a 32-bit product holds
        {7, 0, 100},               // the closing call
    };
    for (const Case& c : cases)
        EXPECT_EQ(progressPercent(c.done, c.total), c.percent) << c.done << "/" << c.total;
    EXPECT_EQ(progressText(5), "  5%");
    EXPECT_EQ(progressText(100), "100%");
}

TEST(Progress, CancelFlagLivesUntilTheNextOpen) {
    test::ScriptedUserInterface ui;
    ui.openProgress(test::cp932(u8"ﾛｸﾞﾌｧｲﾙ読み込み中(    1234Byte)"));
    ui.cancelAtAdvance(2);
    EXPECT_EQ(ui.advanceProgress(10, 100), 0);
    EXPECT_EQ(ui.advanceProgress(20, 100), 1);
    EXPECT_EQ(ui.advanceProgress(30, 100), 1);
    // A total of 0 closes the display, yet the call still reports the cancellation, so a caller
    // that looks only at the last result learns of it.
    EXPECT_EQ(ui.advanceProgress(0, 0), 1);
    EXPECT_FALSE(ui.progress().isOpen());
    EXPECT_EQ(ui.progress().percent(), 100);
    EXPECT_EQ(ui.progress().cancelFlag(), 1);

    ui.openProgress("next");
    EXPECT_EQ(ui.advanceProgress(1, 2), 0);
}

TEST(Progress, CaptionIsCutWithoutSplittingACharacter) {
    ProgressState state;
    std::string caption = "a";
    for (int i = 0; i < 60; ++i) caption += test::cp932(u8"漢");
    state.open(caption);
    // The caption has 121 bytes, and 103 is 1 plus 51 characters of two bytes. With "ba" in front,
    // 51 characters would need 104, so only 50 stay and the length is 102.
    EXPECT_EQ(state.caption().size(), 103u);
    state.open("b" + caption);
    EXPECT_EQ(state.caption().size(), 102u);
}

}  // namespace
}  // namespace kelm
