/*
 * Reads a column range from a template and cuts values to it, counting in bytes but keeping only
 * whole characters.
 */
#include "output/value_range.h"

#include "text/sjis.h"

namespace kelm {
namespace {

std::optional<std::size_t> digit1to9(std::string_view text, std::size_t i) {
    if (i >= text.size() || text[i] < '1' || text[i] > '9') return std::nullopt;
    return static_cast<std::size_t>(text[i] - '0');
}

bool isAt(std::string_view text, std::size_t i, char c) {
    return i < text.size() && text[i] == c;
}

}  // namespace

// The caller has already seen "$(": only what follows is checked. "$(3)" gives bytes [0, 3) and
// length 4, "$(3,4)" gives [2, 6) and length 6.
std::optional<ReadRange> singleDigitRange(std::string_view text, std::size_t dollar) {
    const std::optional<std::size_t> n = digit1to9(text, dollar + 2);
    if (!n) return std::nullopt;
    if (isAt(text, dollar + 3, ')')) return ReadRange{{0, *n}, 4};
    const std::optional<std::size_t> m = digit1to9(text, dollar + 4);
    if (!isAt(text, dollar + 3, ',') || !m || !isAt(text, dollar + 5, ')')) return std::nullopt;
    return ReadRange{{*n - 1, *n - 1 + *m}, 6};
}

std::string inRange(std::string_view value, ValueRange range) {
    std::string kept;
    for (std::size_t i = 0; i < value.size();) {
        const std::size_t width = isDoubleByteAt(value, i) ? 2 : 1;
        // A double-byte character crossing either bound is left out whole: [1, 3) of two such
        // characters keeps nothing.
        if (i + width > range.end) break;
        // Without the cast, bytes from 0x80 on would count as control bytes where char is signed.
        if (i >= range.start && static_cast<unsigned char>(value[i]) >= 0x20)
            kept += value.substr(i, width);
        i += width;
    }
    return kept;
}

}  // namespace kelm
