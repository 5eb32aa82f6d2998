/*
 * Takes sender IDs, message numbers, room numbers and comment references out of header text,
 * keeping no state between calls. Text is walked by character where letters matter, since the
 * second byte of a Shift-JIS character can equal an ASCII letter. Finding a comment reference only
 * locates its digits and leaves the conversion to the message-number parser. Input that does not
 * fit gives an empty ID, 0 or -1 rather than an error.
 */
#include "recognizer/item_parsers.h"

#include <algorithm>
#include <cstring>

#include "recognizer/info_line_columns.h"
#include "text/sjis.h"

namespace kelm {

namespace {

constexpr std::size_t kIdScan = 20;
constexpr std::size_t kIdBytes = 8;
constexpr std::size_t kNumberScan = 5;

// The ID's characters up to the first space, full-width letters and digits made half-width.
std::string idCharacters(std::string_view text) {
    std::string out;
    std::size_t i = 0;
    // The limit counts characters, not bytes, so 20 double-byte characters use up 40 bytes of
    // text.
    for (std::size_t taken = 0; taken < kIdScan && i < text.size() && text[i] != ' '; ++taken) {
        if (!isDoubleByteAt(text, i)) {
            out += text[i++];
            continue;
        }
        char half = asciiOfFullWidth(static_cast<unsigned char>(text[i]),
                                     static_cast<unsigned char>(text[i + 1]));
        if (half != 0)
            out += half;
        else
            out.append(text, i, 2);
        i += 2;
    }
    return out;
}

// One character after position i, or i itself at the end.
std::size_t nextCharacter(std::string_view text, std::size_t i) {
    if (i >= text.size()) return i;
    return i + (isDoubleByteAt(text, i) ? 2 : 1);
}

bool startsReply(std::string_view text, std::size_t i) {
    if (i + 1 >= text.size()) return false;
    return (text[i] == 'R' || text[i] == 'r') && (text[i + 1] == 'e' || text[i + 1] == 'E');
}

// Where the number after "Re" begins, or npos when none follows.
std::size_t replyNumberAt(std::string_view text, std::size_t afterRe) {
    if (digitAt(text, afterRe)) return afterRe;
    std::size_t at = afterRe;
    bool twoMarks = at < text.size() && (text[at] == '*' || text[at] == '^');
    at = nextCharacter(text, at);
    // In "Re^2:12" this steps over the "2" after the mark, and the next line steps over the colon
    // to reach 12. In "RE:12" the single step over the colon is enough.
    if (twoMarks) at = nextCharacter(text, at);
    if (!digitAt(text, at)) at = nextCharacter(text, at);
    return digitAt(text, at) ? at : std::string_view::npos;
}

}  // namespace

// Full-width characters are converted before the cut, so eight full-width digits, 16 bytes of
// input, still give a complete 8-byte ID.
std::string parseId(std::string_view text) {
    std::string chars = idCharacters(text);
    std::string id;
    std::size_t i = 0;
    while (i < chars.size() && chars[i] != ',') {
        std::size_t width = isDoubleByteAt(chars, i) ? 2 : 1;
        // With 7 bytes taken, a double-byte character would end at byte 9, so the ID stops at 7
        // rather than keep half of it.
        if (i + width > kIdBytes) break;
        id.append(chars, i, width);
        i += width;
    }
    return id;
}

// An ID as long as the field fills it without a terminating NUL, so readers must be bound by
// fieldSize. The field is cleared first, so id must not point into it.
void storeId(char* field, std::size_t fieldSize, std::string_view id) {
    std::memset(field, 0, fieldSize);
    std::memcpy(field, id.data(), std::min(id.size(), fieldSize));
}

std::int32_t parseNumber(std::string_view text) {
    std::int32_t value = 0;
    bool digits = false;
    // Skipped spaces count towards the five characters: "  1234" gives 123. Five digits at most
    // also keep the value within 99999.
    for (std::size_t i = 0; i < kNumberScan && i < text.size(); ++i) {
        char c = text[i];
        if (c == ' ' && !digits) continue;
        if (!isAsciiDigit(c)) break;
        value = value * 10 + (c - '0');
        digits = true;
    }
    return value;
}

int parseRoomNumber(std::string_view text) {
    if (text.empty() || (text[0] != ' ' && !isAsciiDigit(text[0]))) return -1;
    // A leading space counts as 0, so " 5" and "5 " both give 5, "12" gives 12 and two spaces give
    // 0.
    int value = text[0] == ' ' ? 0 : text[0] - '0';
    if (digitAt(text, 1)) value = value * 10 + (text[1] - '0');
    return value;
}

std::int32_t findCommentNumber(std::string_view text) {
    std::int32_t found = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (isDoubleByteAt(text, i)) {
            i += 2;
            continue;
        }
        std::size_t numberAt = std::string_view::npos;
        if (startsReply(text, i))
            numberAt = replyNumberAt(text, i + 2);
        else if (text[i] == '#' && digitAt(text, i + 1))
            numberAt = i + 1;
        // A later reference overwrites an earlier one: "#3 Re:12" gives 12.
        if (numberAt != std::string_view::npos) found = parseNumber(text.substr(numberAt));
        ++i;
    }
    return found;
}

}  // namespace kelm
