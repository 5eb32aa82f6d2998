#pragma once
// Text helpers over the recognizer's fixed fields and service lines.

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "text/sjis.h"

namespace kelm {

// The text of a NUL-terminated fixed field.
template <std::size_t N>
std::string_view fieldText(const char (&field)[N]) {
    return std::string_view(field, strnlen(field, N));
}

// Fills a fixed field with at most N - 1 bytes of text, never splitting a character.
template <std::size_t N>
void setField(char (&field)[N], std::string_view text) {
    copyBounded(field, N, text);
}

template <std::size_t N>
void clearField(char (&field)[N]) {
    std::memset(field, 0, N);
}

// text.starts_with(prefix) for a prefix known only at run time, which the library compares
// by a call. Most lines differ from it in their first byte, which is looked at first.
inline bool startsWithText(std::string_view text, std::string_view prefix) {
    return prefix.empty() || (!text.empty() && text[0] == prefix[0] && text.starts_with(prefix));
}

// Position of pattern in text at a character boundary; npos when absent.
std::size_t findText(std::string_view text, std::string_view pattern);

// The text up to its first space, at most maxBytes and never splitting a character.
std::string_view firstWord(std::string_view text, std::size_t maxBytes);

// "%2d": a number right-aligned in two columns.
std::string twoColumns(int number);

}  // namespace kelm
