#pragma once
// Fixed-column tests over a service line. A column beyond the end of the line holds nothing:
// every test there fails and every field taken there is empty, so short or broken lines
// never read past their text.

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "text/sjis.h"

namespace kelm {

inline bool byteAt(std::string_view line, std::size_t i, char c) {
    return i < line.size() && line[i] == c;
}

inline bool spaceAt(std::string_view line, std::size_t i) {
    return byteAt(line, i, ' ');
}

inline bool digitAt(std::string_view line, std::size_t i) {
    return i < line.size() && line[i] >= '0' && line[i] <= '9';
}

inline bool letterAt(std::string_view line, std::size_t i) {
    if (i >= line.size()) return false;
    char c = line[i];
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The byte is a whole character of its own, not part of a double-byte one.
inline bool singleByteAt(std::string_view line, std::size_t i) {
    std::size_t at = 0;
    while (at < i) at += isDoubleByteAt(line, at) ? 2 : 1;
    return at == i && i < line.size() && !isDoubleByteAt(line, i);
}

inline bool textAt(std::string_view line, std::size_t i, std::string_view text) {
    return i <= line.size() && line.substr(i).starts_with(text);
}

// An empty tail still points into the line, so that it can be copied like any other text.
inline std::string_view tailAt(std::string_view line, std::size_t i) {
    return line.substr(std::min(i, line.size()));
}

// The bytes from..to, cut back so that the field does not end in half a character.
inline std::string_view fieldAt(std::string_view line, std::size_t from, std::size_t to) {
    return cutToBytes(tailAt(line, from), to - from);
}

// The byte at i for a one-character field of a title; NUL beyond the line.
inline char charAt(std::string_view line, std::size_t i) {
    return i < line.size() ? line[i] : '\0';
}

// A title made with one-character fields ends at the first field that was beyond its line.
inline std::string endAtNul(std::string text) {
    std::size_t end = text.find('\0');
    if (end != std::string::npos) text.resize(end);
    return text;
}

}  // namespace kelm
