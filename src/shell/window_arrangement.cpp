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
        if (horizontally)
            rects.push_back({0, i * (height / count), width, height / count});
        else
            rects.push_back({i * (width / count), 0, width / count, height});
    }
    return rects;
}

}  // namespace kelm
