/*
 * Walks Shift_JIS text by whole characters, since a lone byte does not tell whether it begins or
 * ends one.
 */
#include "output/line_columns.h"

#include "text/sjis.h"

namespace kelm {

namespace {

constexpr std::string_view kFullWidthBlank = "\x81\x40";

}  // namespace

std::string_view columnBytes(std::string_view line, std::size_t at, std::size_t count) {
    std::size_t start = 0;
    while (start < at && start < line.size()) start += isDoubleByteAt(line, start) ? 2 : 1;
    if (start >= line.size()) return {};
    std::string_view rest = line.substr(start);
    std::size_t skipped = start - at;
    // The end column stays put: at 3, count 4 with a character on bytes 2-3 starts at 4 and takes
    // 3 bytes.
    if (count != std::string_view::npos) count = count > skipped ? count - skipped : 0;
    return cutToBytes(rest, count);
}

// 83 81 40 is a double-byte character and "@", not a trailing full-width blank, hence the lead
// byte test.
std::string_view trimmedEnd(std::string_view text) {
    for (;;) {
        if (text.ends_with(' ')) {
            text.remove_suffix(1);
        } else if (text.ends_with(kFullWidthBlank) &&
                   !leadByteBefore(text, 0, text.size() - kFullWidthBlank.size())) {
            text.remove_suffix(kFullWidthBlank.size());
        } else {
            return text;
        }
    }
}

}  // namespace kelm
