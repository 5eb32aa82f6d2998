#include "text/sjis.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>

#include "support/fixtures.h"

namespace kelm {
namespace {

using test::cp932;

TEST(SjisBytes, LeadAndTrailClasses) {
    // Known characters at the edges of the lead and trail ranges.
    struct Known {
        const char8_t* character;
        unsigned char lead;
        unsigned char trail;
    } known[] = {
        {u8"①", 0x87, 0x40},  // lowest trail byte
        {u8"ヾ", 0x81, 0x53},
        {u8"表", 0x95, 0x5C},  // trail byte is a backslash
        {u8"亜", 0x88, 0x9F},
        {u8"◯", 0x81, 0xFC},  // highest trail byte
        {u8"黑", 0xFC, 0x4B},  // highest lead byte
    };
    for (const Known& k : known) {
        std::string bytes = cp932(k.character);
        ASSERT_EQ(bytes.size(), 2u);
        EXPECT_EQ(static_cast<unsigned char>(bytes[0]), k.lead);
        EXPECT_EQ(static_cast<unsigned char>(bytes[1]), k.trail);
        EXPECT_TRUE(isLeadByte(k.lead)) << int(k.lead);
        EXPECT_TRUE(isTrailByte(k.trail)) << int(k.trail);
    }
    // Single-byte characters and the gaps around the lead ranges.
    for (unsigned char c : {0x00, 0x41, 0x7F, 0x80, 0xA0, 0xB1, 0xDF, 0xFD, 0xFF})
        EXPECT_FALSE(isLeadByte(c)) << int(c);
    for (unsigned char c : {0x81, 0x9F, 0xE0, 0xFC}) EXPECT_TRUE(isLeadByte(c)) << int(c);
    for (unsigned char c : {0x00, 0x3F, 0x7F, 0xFD, 0xFF}) EXPECT_FALSE(isTrailByte(c)) << int(c);
    EXPECT_TRUE(isHalfWidthKana(0xB1));
    EXPECT_FALSE(isHalfWidthKana(0xE0));
}

TEST(SjisBytes, CutNeverSplitsADoubleByteCharacter) {
    struct Case {
        std::string text;
        std::size_t max;
        std::string kept;
    } cases[] = {
        {"abc", 5, "abc"},
        {"abc", 2, "ab"},
        {cp932(u8"a漢字"), 2, "a"},
        {cp932(u8"a漢字"), 3, cp932(u8"a漢")},
        {cp932(u8"漢字"), 1, ""},
        {"\x81", 1, "\x81"},  // a lone lead byte at the end is one character
        {"ab\x81", 3, "ab\x81"},
        {"\x81"
         "A",
         1, ""},                             // 0x81 0x41 is one character
        {cp932(u8"ｱｲｳ"), 2, cp932(u8"ｱｲ")},  // half-width katakana are single bytes
    };
    for (const Case& c : cases) EXPECT_EQ(std::string(cutToBytes(c.text, c.max)), c.kept) << c.max;
}

TEST(SjisBytes, CopyBoundedTerminatesInsideTheField) {
    char field[4] = {'x', 'x', 'x', 'x'};
    copyBounded(field, sizeof field, cp932(u8"ab漢"));
    EXPECT_STREQ(field, "ab");
    copyBounded(field, sizeof field, "abcdef");
    EXPECT_STREQ(field, "abc");
}

TEST(SjisBytes, FindCharSkipsTrailBytesThatLookLikeTheCharacter) {
    std::string text = cp932(u8"表示\\x");  // 表 is 0x95 0x5C: its trail byte is a backslash
    ASSERT_EQ(static_cast<unsigned char>(text[1]), 0x5C);
    EXPECT_EQ(findChar(text, '\\'), 4u);
    EXPECT_EQ(findChar(text, 'x'), 5u);
    EXPECT_EQ(findChar(text, 'y'), std::string_view::npos);
    EXPECT_EQ(findChar("a,b,c", ',', 2), 3u);
}

TEST(SjisBytes, UpperCaseMapsAsciiAndFullWidthLatinOnly) {
    EXPECT_EQ(upperCased("abc-XYZ"), "ABC-XYZ");
    EXPECT_EQ(upperCased(cp932(u8"ａｚｍ")), cp932(u8"ＡＺＭ"));
    // Ｂ is 0x82 0x61: its trail byte is an ASCII "a" and must stay as it is.
    EXPECT_EQ(upperCased(cp932(u8"Ｂｂ")), cp932(u8"ＢＢ"));
    EXPECT_EQ(upperCased(cp932(u8"あa")), cp932(u8"あA"));
    EXPECT_EQ(upperCased(cp932(u8"ｱa")), cp932(u8"ｱA"));
}

TEST(SjisBytes, CleanLine) {
    struct Case {
        std::string raw;
        std::string clean;
        int ended;
    } cases[] = {
        {"abc\bd", "abd", 0},
        {"\bab", " ab", 0},
        {"ab\b\b\bc", " c", 0},  // the third backspace finds nothing kept: a blank
        {"a\tb\n", "a b", 1},
        {"ab\r\nc", "ab", 1},
        {"a\x1b[0mb", "a [0mb", 0},
        {"\xE0\x20x", " \x20x", 0},  // a lead byte above 0xDF without trail becomes a blank
        {"\x81"
         "A"
         "z",
         "\x81"
         "Az",
         0},
        {cp932(u8"漢字ｶﾅ\n"), cp932(u8"漢字ｶﾅ"), 1},
        {"\xFD\xFE\xFF", "   ", 0},
        {"", "", 0},
    };
    for (const Case& c : cases) {
        std::string text = c.raw;
        EXPECT_EQ(cleanLine(text), c.ended) << c.raw;
        EXPECT_EQ(text, c.clean) << c.raw;
    }
}

// The cleaner reads a text in chunks and tells from the lead bytes before a byte above 0xDF
// whether it ends a character; the cases lie around such runs and across chunks.
TEST(SjisBytes, CleanLineAcrossChunks) {
    struct Case {
        std::string raw;
        std::string clean;
        int ended;
    } cases[] = {
        {"abcdef\x88\x88\x88\xE0 x", "abcdef\x88\x88\x88\xE0 x", 0},  // 0xE0 ends a character
        {"abcdef\x88\x88\xE0 x", "abcdef\x88\x88  x", 0},             // 0xE0 starts one, alone
        {"\x88\xFD", "\x88 ", 0},
        {"\xE0\xFC", "\xE0\xFC", 0},
        {"\xE0\x7F", " \x7F", 0},
        {"\xE0x", "\xE0x", 0},
        {"ab\xF8", "ab ", 0},
        {"abcdefgh\xE0", "abcdefgh ", 0},
        {"abcdefg\xE0\x40z", "abcdefg\xE0\x40z", 0},  // a character across two words
        {"abcdef\x82\xE6\x82\xE6", "abcdef\x82\xE6\x82\xE6", 0},
        {"abcdef\x82\xE6 ", "abcdef\x82\xE6 ", 0},
        {"a" + std::string(10, '\xE0') + "\n", "a" + std::string(10, '\xE0'), 1},
        {"0123456789abcdef\b\bX", "0123456789abcdX", 0},
        {"\x88\xA0\bA",
         "\x88"
         "A",
         0},  // the backspace takes the trail byte
        {"abcdefghij\x01k", "abcdefghij k", 0},
        {"abcdefghij\rk", "abcdefghij", 1},
        {std::string("abcdefghij\0k\n", 13), "abcdefghij", 0},
    };
    for (const Case& c : cases) {
        std::string text = c.raw;
        EXPECT_EQ(cleanLine(text), c.ended) << c.raw;
        EXPECT_EQ(text, c.clean) << c.raw;

        std::string buffer = c.raw + '\0';
        CleanedLine inPlace = cleanLine(buffer.data(), c.raw.size());
        EXPECT_EQ(std::string(buffer.c_str()), c.clean) << c.raw;
        EXPECT_EQ(inPlace.length, c.clean.size()) << c.raw;
        EXPECT_EQ(inPlace.ended, c.ended) << c.raw;

        std::string copy(c.raw.size() + 1, '?');
        CleanedLine copied = cleanLineCopy(c.raw, copy.data());
        EXPECT_EQ(std::string(copy.c_str()), c.clean) << c.raw;
        EXPECT_EQ(copied.length, c.clean.size()) << c.raw;
        EXPECT_EQ(copied.ended, c.ended) << c.raw;
    }
}

// The cleaner's rule one byte at a time, as the faster cleaner must keep it.
std::pair<std::string, int> cleanedByteByByte(std::string_view raw) {
    std::string kept;
    for (std::size_t i = 0; i < raw.size() && raw[i] != '\0'; ++i) {
        auto c = static_cast<unsigned char>(raw[i]);
        if (c == '\n' || c == '\r') return {kept, 1};
        if (isDoubleByteAt(raw, i)) {
            kept += raw.substr(i++, 2);
        } else if (c == '\b') {
            if (kept.empty())
                kept += ' ';
            else
                kept.pop_back();
        } else {
            kept += c < 0x20 || c > 0xDF ? ' ' : raw[i];
        }
    }
    return {kept, 0};
}

TEST(SjisBytes, CleanLineKeepsTheRuleOverRandomBytes) {
    std::mt19937 random(1996);
    // Lead bytes and bytes above 0xDF first, so that runs of them meet every lane; the
    // control bytes, which end or change a text early, only in every other text.
    const char bytes[] = {'\x88', '\x9F', '\xE0', '\xE6', '\xFC', '\xFD', '\xFF',
                          '\x7F', '\x80', '\xA0', '\xDF', '\x40', 'a',    ' ',
                          '\b',   '\t',   '\n',   '\r',   '\0'};
    for (int round = 0; round < 20000; ++round) {
        std::string raw(random() % 70, 'x');
        std::size_t kinds = round % 2 == 0 ? 14 : std::size(bytes);
        for (char& c : raw) c = bytes[random() % kinds];
        const auto [clean, ended] = cleanedByteByByte(raw);

        std::string text = raw;
        ASSERT_EQ(cleanLine(text), ended) << round;
        ASSERT_EQ(text, clean) << round;
        std::string copy(raw.size() + 1, '?');
        CleanedLine copied = cleanLineCopy(raw, copy.data());
        ASSERT_EQ(std::string(copy.data(), copied.length), clean) << round;
        ASSERT_EQ(copy[copied.length], '\0') << round;
    }
}

// Texts are read in chunks of 16 bytes, the last one ending at the text's end.
TEST(SjisBytes, ControlFreeLengthFindsTheFirstControlByte) {
    for (std::size_t size = 0; size <= 40; ++size) {
        std::string text(size, '\xE0');
        EXPECT_EQ(controlFreeLength(text), size);
        for (std::size_t at : {std::size_t{0}, size / 2, size - 1}) {
            if (at >= size) continue;
            for (char control : {'\0', '\n', '\x1F'}) {
                std::string withControl = text;
                withControl[at] = control;
                if (at + 1 < size) withControl[size - 1] = '\t';
                EXPECT_EQ(controlFreeLength(withControl), at) << size << " " << at;
            }
        }
    }
    EXPECT_EQ(controlFreeLength("\x80\xFF\x20\x7F\x1F"), 4u);
}

TEST(SjisBytes, FormatMessageFillsTheFirstPlaceholder) {
    EXPECT_EQ(formatMessage(cp932(u8"%s にはﾛｸﾞﾃﾞｰﾀがありません"), "A.LOG"),
              cp932(u8"A.LOG にはﾛｸﾞﾃﾞｰﾀがありません"));
    EXPECT_EQ(formatMessage("100%", "x"), "100%");
    EXPECT_EQ(formatMessage("%d %s", "x"), "%d x");
}

}  // namespace
}  // namespace kelm
