#pragma once

#include <string>

#include "platform/file_system.h"

namespace kelm {

// Holds the file at the on-disk path native with a write lease, which the kernel grants
// only while no other descriptor of the file is open and which makes any later open wait
// until it is released.
Hold holdPosixFile(const std::string& native);

}  // namespace kelm
