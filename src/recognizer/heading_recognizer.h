#pragma once
// The service's screen headings: which screen a line starts.

#include <string_view>

#include "recognizer/recognition.h"

namespace kelm {

// The screen code the line starts, 0 for none, or kEndOfFile when a look at the following
// line met the end of the file. Some lines also set names and context on the way.
int recognizeHeading(Recognition& r, std::string_view line);

}  // namespace kelm
