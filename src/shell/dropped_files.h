#pragma once
// Files dropped on the frame window, named in the system's bytes as the window system hands
// them over.

#include <cstddef>
#include <span>
#include <string>

#include "document/chosen_files.h"
#include "platform/platform.h"

namespace kelm {

// A dropped path longer than this (in CP932) is not taken.
inline constexpr std::size_t kDroppedPathBytes = 256;

// The dropped files in the order dropped, by their CP932 paths; those past the list's limit
// are counted as left out.
ChosenFiles droppedFiles(std::span<const std::string> nativePaths, Platform& platform);

}  // namespace kelm
