#pragma once
// The part of an inserted value that a "$(n)" or "$(n,m)" before its code asks for, in the
// expanders of organizing names and user commands.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kelm {

// Bytes [start, end) of a value.
struct ValueRange {
    std::size_t start = 0;
    std::size_t end = 0;
};

// "$(n)" (the first n bytes) or "$(n,m)" (m bytes from the n-th) with single digits 1 to 9,
// read at the '$' at text[dollar], and how many bytes of text it takes. Anything else is no
// range.
struct ReadRange {
    ValueRange range;
    std::size_t length = 0;
};
std::optional<ReadRange> singleDigitRange(std::string_view text, std::size_t dollar);

// The whole characters of value inside range, without control bytes, so that an inserted
// value cannot end a word or a line.
std::string inRange(std::string_view value, ValueRange range);

}  // namespace kelm
