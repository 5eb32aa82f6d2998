/*
 * Numbers the display modes from 1 to 8 and groups some of them through two constexpr tests.
 */
#pragma once
// The values of LogDocument::displayMode.

#include <cstdint>

namespace kelm {

inline constexpr std::uint8_t kModeCommentTree = 1;
inline constexpr std::uint8_t kModeId = 2;
inline constexpr std::uint8_t kModeCommentAndId = 3;
inline constexpr std::uint8_t kModeSearch = 4;
inline constexpr std::uint8_t kModeTagNarrowing = 5;
inline constexpr std::uint8_t kModeNormal = 6;
inline constexpr std::uint8_t kModeAutoRunning = 7;
inline constexpr std::uint8_t kModeAutoPaused = 8;

constexpr bool isCommentTreeMode(int mode) {
    // Compared by value, not as bit flags: 5 also has bit 0 set, yet kModeTagNarrowing is no
    // comment-tree mode.
    return mode == kModeCommentTree || mode == kModeCommentAndId;
}

// The automatic display runs or is paused.
constexpr bool isAutoDisplayMode(int mode) {
    // Values outside 1 to 8, such as 0, give false.
    return mode == kModeAutoRunning || mode == kModeAutoPaused;
}

}  // namespace kelm
