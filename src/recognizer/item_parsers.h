#pragma once
// The small parsers for the fields of item header lines.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kelm {

// A sender ID: up to the first space, full-width letters and digits made half-width, at
// most 8 bytes, ending at a comma and never splitting a character.
std::string parseId(std::string_view text);
// Writes id into a fixed ID field of fieldSize bytes, NUL-padding the rest.
void storeId(char* field, std::size_t fieldSize, std::string_view id);

// A message number: leading spaces skipped, digits up to a non-digit, within the first five
// characters of text. 0 when there is none.
std::int32_t parseNumber(std::string_view text);

// Two room characters: 0-99, or -1 when the first is neither a digit nor a space.
int parseRoomNumber(std::string_view text);

// The number a title comments on ("Re12", "RE:12", "Re^2:12", "#12"); the last one found
// wins, 0 when none.
std::int32_t findCommentNumber(std::string_view text);

}  // namespace kelm
