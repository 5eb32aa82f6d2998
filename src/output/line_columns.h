#pragma once
// Fixed byte columns of the service's screen lines, cut without ever splitting a double-byte
// character.

#include <cstddef>
#include <string_view>

namespace kelm {

// The bytes of line from column at, count of them at most. A double-byte character that
// straddles either end is left out, so the text starts and ends on whole characters.
std::string_view columnBytes(std::string_view line, std::size_t at,
                             std::size_t count = std::string_view::npos);

// Text without its trailing blanks and full-width blanks.
std::string_view trimmedEnd(std::string_view text);

}  // namespace kelm
