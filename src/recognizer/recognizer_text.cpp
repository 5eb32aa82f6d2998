/*
 * Finds, cuts and pads text; the search steps over double-byte characters whole, so a pattern
 * cannot match from the second byte of one.
 */
#include "recognizer/recognizer_text.h"

namespace kelm {

std::size_t findText(std::string_view text, std::string_view pattern) {
    for (std::size_t i = 0; i + pattern.size() <= text.size();
         i += isDoubleByteAt(text, i) ? 2 : 1) {
        if (text.substr(i).starts_with(pattern)) return i;
    }
    return std::string_view::npos;
}

std::string_view firstWord(std::string_view text, std::size_t maxBytes) {
    std::size_t end = findChar(text, ' ');
    return cutToBytes(text.substr(0, end == std::string_view::npos ? text.size() : end), maxBytes);
}

// 7 becomes " 7"; 123 is not cut and takes three columns.
std::string twoColumns(int number) {
    std::string digits = std::to_string(number);
    return digits.size() < 2 ? " " + digits : digits;
}

}  // namespace kelm
