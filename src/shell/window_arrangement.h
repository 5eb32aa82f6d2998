#pragma once
// Where the window commands put the log windows in the frame's area (pixels of the area), and
// where a new log window opens.

#include <vector>

#include "document/settings.h"

namespace kelm {

struct WindowRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const WindowRect&, const WindowRect&) = default;
};

// 重ねて表示, back to front: each window one step (a title bar) below and right of the one
// behind it and as large as the area allows with the steps of those in front. When the steps
// would leave less than half the area, the row starts again at the top.
std::vector<WindowRect> cascadeRects(int count, int width, int height, int step);

// 並べて表示: side by side in columns, or one above the other when horizontally.
std::vector<WindowRect> tileRects(int count, int width, int height, bool horizontally);

// A log window opening while `open` others are: at the place kept in WindowMDI, moved and cut
// to lie inside the area; without one, three quarters of the area, one step further down the
// cascade than the window opened before it.
WindowRect newWindowRect(const WindowPlacement& kept, int open, int width, int height, int step);

}  // namespace kelm
