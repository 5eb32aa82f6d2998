#pragma once
// File names as the system holds them (bytes, UTF-8 by custom) and as the program holds them
// (CP932). A byte that is not part of a UTF-8 character with an exact CP932 form becomes an
// escape, one user-defined double-byte character per byte: lead 0xF0 for the bytes 0x80-0xBF,
// 0xF1 for 0xC0-0xFF, trail 0x80 plus the byte's low six bits. A character of a name that
// CP932 itself puts under those two leads is escaped as well, so every name on disk comes
// back byte for byte.

#include <string>
#include <string_view>

namespace kelm {

std::string cp932FromNative(std::string_view native);
std::string nativeFromCp932(std::string_view cp932);

// A name as a person should read it: a run of escapes whose bytes are CP932 text (an old
// archive's name, say) is shown as that text.
std::string legibleName(std::string_view cp932);

}  // namespace kelm
