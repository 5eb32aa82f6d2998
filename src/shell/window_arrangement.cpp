/*
 * Computes rectangles for the frame's log windows. Cascading and opening a new window share the
 * count of steps that still fit, and their offsets wrap round to zero once it is used up; tiling
 * divides the area evenly.
 */
#include "shell/window_arrangement.h"

#include <algorithm>

namespace kelm {

namespace {

// How many steps down the cascade still leave a window of `size` inside `room`.
int stepsThatFit(int room, int size, int step) {
    return step > 0 ? std::max(0, (room - size) / step) : 0;
}

}  // namespace

std::vector<WindowRect> cascadeRects(int count, int width, int height, int step) {
    std::vector<WindowRect> rects;
    if (count <= 0) return rects;
    const int most = std::min(stepsThatFit(width, (width + 1) / 2, step),
                              stepsThatFit(height, (height + 1) / 2, step));
    // In an area of 800 by 600 with step 20, most is 15; three windows give steps 2, so each is
    // 760 by 560, at offsets 0, 20 and 40.
    const int steps = std::min(count - 1, most);
    for (int i = 0; i < count; ++i) {
        const int offset = (i % (steps + 1)) * step;
        rects.push_back({offset, offset, width - steps * step, height - steps * step});
    }
    return rects;
}

std::vector<WindowRect> tileRects(int count, int width, int height, bool horizontally) {
    std::vector<WindowRect> rects;
    for (int i = 0; i < count; ++i) {
        // The divisions round down: three columns in a width of 100 are 33 wide and leave one
        // pixel uncovered.
        if (horizontally)
            rects.push_back({0, i * (height / count), width, height / count});
        else
            rects.push_back({i * (width / count), 0, width / count, height});
    }
    return rects;
}

WindowRect newWindowRect(const WindowPlacement& kept, int open, int width, int height, int step) {
    if (!kept.systemDefault() && kept.width > 0 && kept.height > 0) {
        // Cutting the size first keeps the upper bounds of the clamps from falling below zero.
        const int w = std::min<int>(kept.width, width);
        const int h = std::min<int>(kept.height, height);
        return {std::clamp<int>(kept.left, 0, width - w), std::clamp<int>(kept.top, 0, height - h),
                w, h};
    }
    const int w = width * 3 / 4;
    const int h = height * 3 / 4;
    const int steps = std::min(stepsThatFit(width, w, step), stepsThatFit(height, h, step));
    const int offset = (std::max(0, open) % (steps + 1)) * step;
    return {offset, offset, w, h};
}

}  // namespace kelm
