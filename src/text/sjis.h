#pragma once
// Shift-JIS (CP932) byte rules shared by every layer: a double-byte character is
// never split when text is cut, searched or cleaned.

#include <cstddef>
#include <string>
#include <string_view>

namespace kelm {

constexpr bool isLeadByte(unsigned char c) {
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

constexpr bool isTrailByte(unsigned char c) {
    return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC);
}

constexpr bool isHalfWidthKana(unsigned char c) {
    return c >= 0xA1 && c <= 0xDF;
}
constexpr bool isAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

// True when text[i] starts a double-byte character (a lead byte followed by a trail byte).
bool isDoubleByteAt(std::string_view text, std::size_t i);

// The longest prefix of at most maxBytes bytes that ends on a character boundary.
std::string_view cutToBytes(std::string_view text, std::size_t maxBytes);

// Copies into a fixed field of fieldSize bytes (NUL-terminated) without splitting a character.
void copyBounded(char* field, std::size_t fieldSize, std::string_view text);

// Position of the single-byte character c, skipping double-byte characters; npos when absent.
std::size_t findChar(std::string_view text, char c, std::size_t from = 0);

// True when text[i - 1] is a lead byte that starts a character, counting from `from`, where
// one starts: lead bytes are trail bytes too, so a run of them before i pairs up.
bool leadByteBefore(std::string_view text, std::size_t from, std::size_t i);

// The number of bytes before the first control byte (below 0x20), or text.size().
std::size_t controlFreeLength(std::string_view text);

// Upper-cases ASCII letters and full-width Latin small letters (ａ..ｚ -> Ａ..Ｚ).
std::string upperCased(std::string_view text);

// The ASCII form of a full-width digit or Latin letter (JIS X 0208 row 3), else 0.
char asciiOfFullWidth(unsigned char lead, unsigned char trail);

// The line cleaner: control bytes and bytes above 0xDF become blanks, a backspace erases
// the byte kept before it, a line end stops the text. Works in place on a NUL-terminated
// buffer; returns 1 when the text ended at a line end, 0 otherwise.
int cleanLine(char* text);
int cleanLine(std::string& text);

struct CleanedLine {
    std::size_t length = 0;  // the bytes kept
    int ended = 0;
};
// The same over the first length bytes of text, where a NUL also ends the text; text needs
// room for the NUL written after the bytes kept.
CleanedLine cleanLine(char* text, std::size_t length);
// Cleans text into `to`, which has room for text.size() + 1 bytes and may be where text lies.
CleanedLine cleanLineCopy(std::string_view text, char* to);

// Replaces the first "%s" of a message with arg (the messages carry at most one).
std::string formatMessage(std::string_view pattern, std::string_view arg);

}  // namespace kelm
