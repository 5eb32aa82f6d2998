#pragma once
// The sixteen colour codes of the environment file's emphasis words.

#include <array>

#include "document/settings.h"

namespace kelm {

inline constexpr std::array<Rgb, 16> kEmphasisColors = {{
    {0, 0, 0},        // 0 black
    {0, 0, 255},      // 1 blue
    {0, 255, 0},      // 2 green
    {0, 255, 255},    // 3 cyan
    {255, 0, 0},      // 4 red
    {255, 0, 255},    // 5 magenta
    {255, 255, 0},    // 6 yellow
    {255, 255, 255},  // 7 white
    {128, 128, 128},  // 8 grey
    {0, 0, 128},      // 9 navy
    {0, 128, 0},      // 10 dark green
    {0, 128, 128},    // 11 teal
    {128, 0, 0},      // 12 maroon
    {128, 0, 128},    // 13 purple
    {128, 128, 0},    // 14 olive
    {128, 128, 128},  // 15 grey
}};

// A code beyond the table is drawn black, like code 0.
constexpr Rgb emphasisColor(int code) {
    return code >= 0 && code < static_cast<int>(kEmphasisColors.size()) ? kEmphasisColors[code]
                                                                        : kEmphasisColors[0];
}

}  // namespace kelm
