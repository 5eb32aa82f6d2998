/*
 * Runs script patterns against single lines and checks whether they match and what they capture.
 * Table cases are written in UTF-8, converted to CP932 for the matcher, and the captured fields
 * are converted back for comparison. A pattern may ask for further lines, which come from an
 * in-memory list that counts how many were taken. In each test startLine prepares the captures
 * before the matcher fills them.
 */
#include "recognizer/script_match.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "support/fixtures.h"
#include "text/encoding.h"

namespace kelm {
namespace {

// The lines after the one matched, from a list; counts how many were asked for.
class ListedLines final : public ScriptLineSource {
public:
    explicit ListedLines(std::vector<std::string> lines) : m_lines(std::move(lines)) {}
    // The view points into m_lines, which does not change after construction, so views handed out
    // earlier stay valid while later lines are read.
    std::optional<std::string_view> nextLine() override {
        if (m_next >= m_lines.size()) return std::nullopt;
        return m_lines[m_next++];
    }
    std::size_t read() const { return m_next; }

private:
    std::vector<std::string> m_lines;
    std::size_t m_next = 0;
};

// The width is the one the pattern allows, not the length of the text: "{#5}/" on "12/34" captures
// "12" with width 5.
struct Capture {
    std::string text;  // UTF-8
    int width;
    friend bool operator==(const Capture&, const Capture&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Capture& c) {
        return out << "\"" << c.text << "\"/" << c.width;
    }
};

struct PatternCase {
    const char8_t* pattern;
    std::vector<std::u8string> lines;  // the line matched, then the lines after it
    bool matches;
    std::vector<Capture> captures;  // fields 1.. when it matches
};

// The casts are needed because C++20 deletes the stream operators for char8_t text on a char
// stream. A case needs at least one line, or lines[0] does not exist.
std::ostream& operator<<(std::ostream& out, const PatternCase& c) {
    return out << reinterpret_cast<const char*>(c.pattern) << " on "
               << reinterpret_cast<const char*>(c.lines[0].c_str());
}

class ScriptPattern : public ::testing::TestWithParam<PatternCase> {};

TEST_P(ScriptPattern, MatchesAndCaptures) {
    const PatternCase& c = GetParam();
    std::vector<std::string> following;
    // Starts at 1 because entry 0 is the line matched. With a single entry the source is empty, so
    // a pattern that needs another line fails, as "A\\l{%2}" on "A" does.
    for (std::size_t i = 1; i < c.lines.size(); ++i) following.push_back(test::cp932(c.lines[i]));
    ListedLines more(following);
    ScriptCaptures captures;
    std::string line = test::cp932(c.lines[0]);
    captures.startLine(line);

    ASSERT_EQ(matchScriptPattern(test::cp932(c.pattern), line, more, captures), c.matches);
    if (!c.matches) return;
    std::vector<Capture> got;
    // Field 0 holds the start of the line itself, so captures are counted from 1 up to used.
    for (int i = 1; i <= captures.used; ++i)
        got.push_back({toUtf8(captures.fields[i]), captures.widths[i]});
    EXPECT_EQ(got, c.captures);
}

const std::string kFortyOne(41, 'x');

// Widths count CP932 bytes, so "{*2}" on "aあい" keeps only "a": the next character needs bytes 2
// and 3, and "{*3}" has room for it. Bytes also matter for ソ and 表, whose second byte in CP932
// equals a backslash; they must match as one character and not start an escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptPattern,
    ::testing::Values(
        // Numbers: leading spaces count; a leading zero only in the last place allowed.
        PatternCase{u8"{#5}", {u8"  123"}, true, {{"  123", 5}}},
        PatternCase{u8"{#5}", {u8"00123"}, false, {}},
        PatternCase{u8"{#3}", {u8"  0:"}, true, {{"  0", 3}}},
        PatternCase{u8"{#3}", {u8" 05"}, false, {}}, PatternCase{u8"{#5}", {u8"   "}, false, {}},
        PatternCase{u8"{#5}/", {u8"12/34"}, true, {{"12", 5}}},
        PatternCase{u8"{%%%%%}", {u8"00123"}, true, {{"00123", 5}}},
        PatternCase{u8"{%%%%%}", {u8"0012x"}, false, {}},
        PatternCase{u8"{%3}", {u8"012"}, true, {{"012", 3}}},
        PatternCase{u8"{%3}", {u8"12345"}, true, {{"123", 3}}},
        PatternCase{u8"{%}", {u8"x"}, false, {}},
        PatternCase{u8"{$$}{%}", {u8"ab1"}, true, {{"ab", 2}, {"1", 1}}},
        PatternCase{u8"{&9}", {u8"a.b_*c9-z"}, true, {{"a.b_*c9", 9}}},
        // "*" runs to the character after the capture, or to the end of the line.
        PatternCase{u8"{*40}:", {u8"Subject line: rest"}, true, {{"Subject line", 40}}},
        PatternCase{u8"{*}:", {u8"S: x"}, true, {{"S", 1}}},
        PatternCase{u8"{*}:", {u8"Sx: x"}, false, {}}, PatternCase{u8"{*}:", {u8": x"}, false, {}},
        PatternCase{u8"{*40}", {u8"to the end"}, true, {{"to the end", 40}}},
        PatternCase{u8"{*5}\\s{%2}", {u8"ab cd 12"}, false, {}},
        PatternCase{u8"{*9}\\s{$2}", {u8"ab cd"}, true, {{"ab", 9}, {"cd", 2}}},
        PatternCase{u8"{*20}】", {u8"お知らせ】本文"}, true, {{"お知らせ", 20}}},
        PatternCase{u8"{*2}", {u8"aあい"}, true, {{"a", 2}}},
        PatternCase{u8"{*3}", {u8"aあい"}, true, {{"aあ", 3}}},
        // "?" needs its full count; trailing spaces are not kept.
        PatternCase{u8"{???}", {u8"ab"}, false, {}},
        PatternCase{u8"{???}", {u8"abcd"}, true, {{"abc", 3}}},
        PatternCase{u8"{?5}", {u8"ab   x"}, true, {{"ab", 5}}},
        // Alternatives inside braces, then outside them.
        PatternCase{u8"{%3|$5}", {u8"abc1"}, true, {{"abc", 5}}},
        PatternCase{u8"{%3|$5}", {u8"--"}, false, {}},
        PatternCase{u8"ABC|XYZ{%3}", {u8"ABC123"}, true, {{"123", 3}}},
        PatternCase{u8"ABC|XYZ{%3}", {u8"XYZ123"}, true, {{"123", 3}}},
        PatternCase{u8"ABC|XYZ{%3}", {u8"ABX123"}, false, {}},
        PatternCase{u8"AB|CD|EF{%}", {u8"EF7"}, true, {{"7", 1}}},
        PatternCase{u8"{%2}AB|CD", {u8"12CD"}, true, {{"12", 2}}},
        PatternCase{u8"AB|CD", {u8"ABxx"}, true, {}},
        // Escapes.
        PatternCase{u8"\\{\\|\\\\{%}", {u8"{|\\5"}, true, {{"5", 1}}},
        PatternCase{u8"A\\sB", {u8"A 　 B"}, true, {}}, PatternCase{u8"A\\sB", {u8"AB"}, true, {}},
        PatternCase{u8"AB\\bB{%}", {u8"AB4"}, true, {{"4", 1}}},
        PatternCase{u8"\\x", {u8"\\x"}, true, {}},
        PatternCase{u8"ソ{%2}", {u8"ソ12"}, true, {{"12", 2}}},
        PatternCase{u8"表|ソ", {u8"ソ"}, true, {}},
        PatternCase{u8"{*9}ソ", {u8"abソ"}, true, {{"ab", 9}}},
        // Following lines: "\l" always, "\n" only at the end of the line.
        PatternCase{u8"A\\l{%2}", {u8"Axx", u8"42"}, true, {{"42", 2}}},
        PatternCase{u8"A\\l{%2}", {u8"A"}, false, {}},
        PatternCase{u8"AB\\nC", {u8"AB", u8"C"}, true, {}},
        PatternCase{u8"A\\nC", {u8"AB", u8"C"}, false, {}},
        PatternCase{u8"{*9}\\l>{%4}", {u8"Re:abc", u8">0012"}, true, {{"Re:abc", 9}, {"0012", 4}}},
        PatternCase{u8"X|Y\\lZ|W", {u8"Y", u8"W"}, true, {}},
        PatternCase{u8"", {u8"anything"}, true, {}}, PatternCase{u8"{", {u8"a"}, false, {}},
        PatternCase{u8"{x}", {u8"x"}, false, {}}, PatternCase{u8"abc", {u8"ab"}, false, {}}));

TEST(ScriptPattern, CapturesBeyondTwentyShareTheLast) {
    std::string pattern;
    std::string line;
    // Repeats the digits 0 to 9 over 22 one-digit captures. Capture 19 takes index 18, the digit
    // 8. Captures 20, 21 and 22 all land in field 20, which keeps the last one written: index 21,
    // the digit 1.
    for (int i = 0; i < 22; ++i) {
        pattern += "{%}";
        line += static_cast<char>('0' + i % 10);
    }
    ListedLines more({});
    ScriptCaptures captures;
    captures.startLine(line);
    ASSERT_TRUE(matchScriptPattern(pattern, line, more, captures));
    EXPECT_EQ(captures.used, kScriptCaptures);
    EXPECT_STREQ(captures.fields[19], "8");
    EXPECT_STREQ(captures.fields[20], "1");
}

TEST(ScriptPattern, LongCapturesKeepEightyBytesWithoutSplittingACharacter) {
    // The line is 1 + 40 * 2 = 81 bytes. Cutting at 80 would leave half of the last character, so
    // the copy stops at 1 + 39 * 2 = 79 bytes. Field 0 is cut by the same rule.
    std::string line =
        "a" +
        test::cp932(
            u8"あいうえおかきくけこあいうえおかきくけこあいうえおかきくけこあいうえおかきくけこ");
    ListedLines more({});
    ScriptCaptures captures;
    captures.startLine(line);
    ASSERT_TRUE(matchScriptPattern("{*99}", line, more, captures));
    EXPECT_EQ(std::string(captures.fields[1]).size(), 79u);
    EXPECT_EQ(std::string(captures.fields[0]).size(), 79u);
}

TEST(ScriptPattern, ClearingEmptiesTheFieldsWritten) {
    ListedLines more({});
    ScriptCaptures captures;
    captures.startLine("12 34");
    ASSERT_TRUE(matchScriptPattern("{%2} {%2}", "12 34", more, captures));
    // Clearing resets the count, texts and widths of the captures but leaves field 0, the line's
    // own text.
    captures.clearFields();
    EXPECT_EQ(captures.used, 0);
    EXPECT_STREQ(captures.fields[1], "");
    EXPECT_EQ(captures.widths[2], 0);
    EXPECT_STREQ(captures.fields[0], "12 34");
}

// The fixed seed gives the same patterns and lines on each run. The alphabet mixes pattern syntax
// with CP932 lead bytes, so double-byte characters come out cut off at the end or with a backslash
// as their second byte.
TEST(ScriptPattern, BadPatternsAndLinesNeverReadOutside) {
    std::mt19937 random(7);
    const std::string alphabet = "{}|\\#$%&*?slbn0123456789 :AZaz\x81\x40\x83\x5c\xff";
    for (int round = 0; round < 20000; ++round) {
        std::string pattern, line;
        for (int i = random() % 24; i > 0; --i) pattern += alphabet[random() % alphabet.size()];
        for (int i = random() % 24; i > 0; --i) line += alphabet[random() % alphabet.size()];
        ListedLines more({line, ""});
        ScriptCaptures captures;
        captures.startLine(line);
        matchScriptPattern(pattern, line, more, captures);
        // Each line taken has to be asked for by the pattern, so an empty pattern may take none.
        EXPECT_LE(more.read(), pattern.size());
    }
}

}  // namespace
}  // namespace kelm
