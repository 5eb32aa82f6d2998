#pragma once
// Blanks cut off both ends of a piece of text; each kind of file has its own idea of a blank.

#include <string_view>

namespace kelm {

inline std::string_view trimmed(std::string_view text, std::string_view blanks) {
    std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace kelm
