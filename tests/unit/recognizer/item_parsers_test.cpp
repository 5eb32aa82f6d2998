/*
 * Runs the small parsers that pull an id, an entry number, a room number and a reply mark out of a
 * line. Each table pairs an input with the value expected, and a failed check prints the input.
 * Texts that may hold double-byte characters are converted to CP932 first, because the limits are
 * counted in bytes of that encoding.
 */
#include "recognizer/item_parsers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "support/fixtures.h"

namespace kelm {
namespace {

using test::cp932;

struct IdCase {
    std::u8string text;
    std::u8string id;
};

// A double-byte character that would straddle the eighth byte is left out whole: ABC1234漢字 gives
// seven bytes, while in ABC123漢字 the 漢 just fits as bytes seven and eight. A leading blank ends
// the word at once, so the id is empty.
TEST(ParseId, TakesUpToEightBytesOfTheFirstWord) {
    const IdCase cases[] = {
        {u8"ABC12345 Taro", u8"ABC12345"},
        {u8"ABC123456789", u8"ABC12345"},
        {u8"AB12 rest", u8"AB12"},
        {u8"ＡＢＣ１２３４５", u8"ABC12345"},
        {u8"ａｂｃ０１", u8"abc01"},
        {u8"ABC1234漢字", u8"ABC1234"},
        {u8"ABC123漢字", u8"ABC123漢"},
        {u8"AB,CD", u8"AB"},
        {u8"漢字かな", u8"漢字かな"},
        {u8"漢字かなカナ", u8"漢字かな"},
        {u8" ABC", u8""},
        {u8"", u8""},
    };
    for (const IdCase& c : cases)
        EXPECT_EQ(parseId(cp932(c.text)), cp932(c.id)) << std::string(c.text.begin(), c.text.end());
}

TEST(ParseId, StoresNulPadded) {
    char field[8];
    // The filler makes any byte that storeId fails to pad show up. An eight-byte id leaves no room
    // for a NUL, so the field has to be read with its length.
    std::memset(field, 'x', sizeof field);
    storeId(field, sizeof field, "AB1");
    EXPECT_EQ(std::string(field, 8), std::string("AB1\0\0\0\0\0", 8));
    storeId(field, sizeof field, "ABC12345");
    EXPECT_EQ(std::string(field, 8), "ABC12345");
}

// Leading blanks use up the five columns too: three blanks and 123 leave room for 12 alone, and
// five blanks leave nothing, which gives 0.
TEST(ParseNumber, ReadsDigitsWithinFiveColumns) {
    const std::pair<std::string, int> cases[] = {
        {"123", 123},  {"  123", 123}, {"123456", 12345}, {"   123", 12},
        {"12 34", 12}, {"12/34", 12},  {"", 0},           {"abc", 0},
        {"     1", 0}, {"00042", 42},  {" 7)", 7},
    };
    for (const auto& [text, number] : cases) EXPECT_EQ(parseNumber(text), number) << text;
}

// A first character that is neither digit nor blank, or an empty text, gives -1, which keeps it
// apart from two blanks, room 0.
TEST(ParseRoomNumber, DigitOrSpaceThenAnOptionalDigit) {
    const std::pair<std::string, int> cases[] = {
        {"05", 5}, {" 5", 5},  {"5", 5},   {"5 ", 5}, {"25", 25},
        {"  ", 0}, {"99", 99}, {"X1", -1}, {"", -1},  {"1X", 1},
    };
    for (const auto& [text, number] : cases) EXPECT_EQ(parseRoomNumber(text), number) << text;
}

// Blanks may follow Re but not #, and a count such as ^2 is skipped up to its colon.
TEST(FindCommentNumber, ReadsTheLastReplyMark) {
    const std::pair<std::u8string, int> cases[] = {
        {u8"Re12 title", 12},
        {u8"RE:34 title", 34},
        {u8"re 56", 56},
        {u8"rE: 78", 78},
        {u8"Re^2:123 title", 123},
        {u8"Re*3:45", 45},
        {u8"Re: Re: 9", 9},
        {u8"#77 about", 77},
        {u8"Re12 and #34", 34},
        {u8"no number here", 0},
        {u8"Reply", 0},
        {u8"# 5", 0},
        {u8"Ｒe12", 0},
        {u8"漢字Re5", 5},
        {u8"Re：12", 12},
        {u8"Re", 0},
        {u8"#", 0},
    };
    for (const auto& [text, number] : cases)
        EXPECT_EQ(findCommentNumber(cp932(text)), number) << std::string(text.begin(), text.end());
}

}  // namespace
}  // namespace kelm
