#pragma once

#include <cstddef>
#include <string_view>

#include "text/sjis.h"

namespace kelm {

// True when the byte at pos begins a character and is a lead byte, whether or not its trail
// byte lies within text: cutting text at pos would split that character.
inline bool isLeadByteAt(std::string_view text, std::size_t pos) {
    std::size_t i = 0;
    while (i < pos) i += isDoubleByteAt(text, i) ? 2 : 1;
    return i == pos && pos < text.size() && isLeadByte(static_cast<unsigned char>(text[pos]));
}

}  // namespace kelm
