#pragma once
// The user's typed commands, and the service lines that answer them with context.

#include <string_view>

#include "recognizer/recognition.h"

namespace kelm {

// What a command line means for the screens: 0 nothing, 1 a command whose screen follows,
// 2 a navigation command, 3 a mail list, 4 "GO " to a service. Names, room numbers and
// requests are noted on the way. A repeated pass over the same line (after its heading was
// appended) notes them again without stepping the room a second time.
int recognizeCommand(Recognition& r, std::string_view line, bool repeated = false);

// False for a line that recognizeCommand gives 0 for without noting anything: one whose first
// byte starts neither a prompt nor a service line it answers to.
bool mayBeCommand(std::string_view line);

}  // namespace kelm
