/*
 * Pure arithmetic on window rectangles: cascading, tiling and the place of a new window, each
 * computed from a count and the size of the area. No window is opened, and a list of rectangles is
 * compared with the expected one.
 */
#include "shell/window_arrangement.h"

#include <gtest/gtest.h>

namespace kelm {

// GoogleTest finds this by the namespace of its argument, so it must stay outside the unnamed one.
void PrintTo(const WindowRect& r, std::ostream* out) {
    *out << r.left << "," << r.top << " " << r.width << "x" << r.height;
}

namespace {

using Rects = std::vector<WindowRect>;

// Three windows take two steps of 20, so each is 40 smaller than the area: 760 by 560.
TEST(Cascade, EachWindowIsAsLargeAsTheStepsInFrontLeave) {
    const struct {
        int count;
        Rects expected;
    } cases[] = {
        {0, {}},
        {1, {{0, 0, 800, 600}}},
        {3, {{0, 0, 760, 560}, {20, 20, 760, 560}, {40, 40, 760, 560}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cascadeRects(c.count, 800, 600, 20), c.expected) << c.count;
}

TEST(Cascade, StartsAgainAtTheTopBeforeTheWindowsGetSmallerThanHalfTheArea) {
    // 300 / 2 / 50: three steps at most.
    const Rects rects = cascadeRects(6, 400, 300, 50);
    ASSERT_EQ(rects.size(), 6u);
    for (const WindowRect& r : rects) {
        // Three steps of 50 are taken off both sides: 400 - 150 = 250 and 300 - 150 = 150.
        EXPECT_EQ(r.width, 250);
        EXPECT_EQ(r.height, 150);
        EXPECT_LE(r.top + r.height, 300);
    }
    EXPECT_EQ(rects[3], (WindowRect{150, 150, 250, 150}));
    EXPECT_EQ(rects[4], (WindowRect{0, 0, 250, 150}));
}

TEST(Tile, ColumnsOrRows) {
    EXPECT_EQ(tileRects(2, 800, 600, false), (Rects{{0, 0, 400, 600}, {400, 0, 400, 600}}));
    EXPECT_EQ(tileRects(2, 800, 600, true), (Rects{{0, 0, 800, 300}, {0, 300, 800, 300}}));
}

TEST(NewWindow, OpensInsideTheArea) {
    // A default placement means that no place was kept, so the window gets three quarters of the
    // area.
    const WindowPlacement none;
    const struct {
        WindowPlacement kept;
        int open;
        WindowRect expected;
    } cases[] = {
        {none, 0, {0, 0, 600, 450}},
        {none, 1, {25, 25, 600, 450}},
        // 150 / 25: six steps fit below the first place, the eighth window starts again.
        {none, 6, {150, 150, 600, 450}},
        {none, 7, {0, 0, 600, 450}},
        {{20, 30, 400, 300, 0}, 3, {20, 30, 400, 300}},
        // A place kept in a larger frame is brought back inside this one.
        {{700, 500, 400, 300, 0}, 0, {400, 300, 400, 300}},
        {{-50, 10, 1000, 300, 0}, 0, {0, 10, 800, 300}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(newWindowRect(c.kept, c.open, 800, 600, 25), c.expected)
            << c.kept.left << "," << c.kept.top << " open " << c.open;
}

}  // namespace
}  // namespace kelm
