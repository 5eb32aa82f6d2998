#pragma once
// The short codes a section heading gives the items under it: the forum code cut to six
// characters and the two-character room code.

#include <cstdint>
#include <string>
#include <string_view>

namespace kelm {

// The code unchanged when it has fewer than 7 characters, else its first four and last two.
std::string shortForumCode(std::string_view code);

// "#3", "_A", "~B" …: the mark pair of the heading's kind and its room number; empty for
// kinds without rooms and for numbers below 1.
std::string roomCode(std::int16_t headingKind, std::int32_t count);

}  // namespace kelm
