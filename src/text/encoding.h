#pragma once
// CP932 <-> Unicode at the edges of the program. Inside the core all text is CP932 bytes.

#include <string>
#include <string_view>

namespace kelm {

std::string toUtf8(std::string_view cp932);
std::u16string toUtf16(std::string_view cp932);
std::string fromUtf8(std::string_view utf8);
std::string fromUtf16(std::u16string_view utf16);

// True when every character of utf8 has a CP932 form (nothing would be substituted).
bool hasExactCp932Form(std::u8string_view utf8);
// True when cp932 is whole CP932 characters that all have a Unicode form.
bool isExactCp932(std::string_view cp932);

// The CP932 form of one of the program's own text constants, converted once and cached.
const std::string& sjis(std::u8string_view utf8);

}  // namespace kelm
