/*
 * Checks which bytes of a cp932 text a SearchPattern accepts and what span it reports. A table
 * passes text, pattern and options through match; later tests use a compiled pattern for counting,
 * for listing spans and for asking whether a match may start at a place. Random bytes then test
 * the rules that hold for any input: matches start on character boundaries, stay within the text
 * and do not overlap.
 */
#include "views/search_match.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "support/fixtures.h"
#include "text/sjis.h"

namespace kelm {
namespace {

using test::cp932;

// The first flag keeps upper and lower case apart and hiragana from katakana, the second keeps
// half-width from full-width. The tolerant search sets neither, the strict one both.
constexpr MatchOptions kTolerant{false, false};
constexpr MatchOptions kCase{true, false};
constexpr MatchOptions kWidth{false, true};
constexpr MatchOptions kStrict{true, true};

struct MatchCase {
    const char* name;
    std::u8string_view text;
    std::u8string_view pattern;
    MatchOptions options;
    // Counted in the text, not in the pattern: ｶﾞｲﾄﾞ is 5 bytes with its separate marks, ガイド is 6,
    // so either may find the other with a different length.
    std::optional<MatchSpan> expected;  // in bytes of the text
};

// Equality is not transitive: abc finds ABC and ａｂｃ but not ＡＢＣ, which differs in case and width
// at once. Nor is it symmetric: がいど finds ｶﾞｲﾄﾞ, but not the other way round. The position cases
// rely on bytes that look alike: ｃA is 82 83 41 and ア is 83 41, so a plain byte search would find
// ア at byte 1, in the middle of ｃ.
TEST(SearchMatchTest, FollowsTheVariantRules) {
    const MatchCase cases[] = {
        // Width and kana.
        {"half-width voiced finds full-width", u8"新ガイド", u8"ｶﾞｲﾄﾞ", kTolerant, MatchSpan{2, 6}},
        {"hiragana finds katakana", u8"新ガイド", u8"がいど", kTolerant, MatchSpan{2, 6}},
        {"katakana finds hiragana", u8"がいど", u8"ガイド", kTolerant, MatchSpan{0, 6}},
        {"width distinguished", u8"新ガイド", u8"ｶﾞｲﾄﾞ", kWidth, std::nullopt},
        {"half-width does not find hiragana", u8"がいど", u8"ｶﾞｲﾄﾞ", kTolerant, std::nullopt},
        {"hiragana finds half-width", u8"ｶﾞｲﾄﾞ!", u8"がいど", kTolerant, MatchSpan{0, 5}},
        {"full-width finds half-width", u8"xｶﾞｲﾄﾞ", u8"ガイド", kTolerant, MatchSpan{1, 5}},
        {"text shorter than the pattern", u8"ｶﾞｲﾄﾞ", u8"ガイド", kTolerant, MatchSpan{0, 5}},
        {"kana distinguished", u8"ガイド", u8"がいど", kCase, std::nullopt},
        {"kana distinguished, width not", u8"ガイド", u8"ｶﾞｲﾄﾞ", kCase, MatchSpan{0, 6}},
        {"hiragana with kana distinguished", u8"ｶﾞｲﾄﾞ", u8"がいど", kCase, std::nullopt},
        {"voiced mark spelled out", u8"ｶ゛", u8"ｶﾞ", kTolerant, MatchSpan{0, 3}},
        {"voiced form only", u8"カ", u8"ｶﾞ", kTolerant, std::nullopt},
        {"voiced", u8"パバ", u8"ﾊﾞ", kTolerant, MatchSpan{2, 2}},
        {"semi-voiced", u8"バパ", u8"ﾊﾟ", kTolerant, MatchSpan{2, 2}},
        {"vu", u8"ヴ", u8"ｳﾞ", kTolerant, MatchSpan{0, 2}},
        {"vu from full-width", u8"ｳﾞ", u8"ヴ", kTolerant, MatchSpan{0, 2}},
        {"a mark without a voiced form", u8"ア゛", u8"ｱﾞ", kTolerant, MatchSpan{0, 4}},
        {"small kana", u8"ッ", u8"ｯ", kTolerant, MatchSpan{0, 2}},
        {"long vowel", u8"ー", u8"ｰ", kTolerant, MatchSpan{0, 2}},
        {"strict", u8"ガイド", u8"ガイド", kStrict, MatchSpan{0, 6}},
        // Case and Latin width.
        {"case", u8"ABC", u8"abc", kTolerant, MatchSpan{0, 3}},
        {"case distinguished", u8"ABC", u8"abc", kCase, std::nullopt},
        {"half-width finds its full-width form", u8"ａｂｃ", u8"abc", kTolerant, MatchSpan{0, 6}},
        {"not the other case's full-width form", u8"ＡＢＣ", u8"abc", kTolerant, std::nullopt},
        {"full-width finds the other case", u8"ａｂｃ", u8"ＡＢＣ", kTolerant, MatchSpan{0, 6}},
        {"full-width finds its half-width form", u8"ABC", u8"ＡＢＣ", kTolerant, MatchSpan{0, 3}},
        {"not the other case's half-width form", u8"abc", u8"ＡＢＣ", kTolerant, std::nullopt},
        {"full-width case distinguished", u8"ａｂｃ", u8"ＡＢＣ", kCase, std::nullopt},
        {"digits", u8"第１２回", u8"12", kTolerant, MatchSpan{2, 4}},
        {"blank", u8"A　B", u8"A B", kTolerant, MatchSpan{0, 4}},
        {"yen sign", u8"￥100", u8"\\100", kTolerant, MatchSpan{0, 5}},
        // Positions.
        {"first of several", u8"ガイドとガイド", u8"ガイド", kTolerant, MatchSpan{0, 6}},
        {"never inside a character", u8"ｃA", u8"ア", kTolerant, std::nullopt},
        {"not in a trail byte", u8"ア", u8"A", kTolerant, std::nullopt},
        {"empty pattern", u8"abc", u8"", kTolerant, std::nullopt},
        {"empty text", u8"", u8"a", kTolerant, std::nullopt},
        {"longer than the text", u8"ア", u8"アイ", kTolerant, std::nullopt},
    };
    for (const MatchCase& c : cases) {
        EXPECT_EQ(match(cp932(c.text), cp932(c.pattern), c.options), c.expected) << c.name;
    }
}

TEST(SearchMatchTest, StrayLeadByteTakesNoHalfCharacter) {
    // This is the lead byte of ア (83 41). It must not match the front half of a whole character,
    // only a lead byte that has no trail. Followed by y, which is a valid trail byte, it forms one
    // character of two bytes.
    const std::string lone = "\x83";
    EXPECT_EQ(match(cp932(u8"ア"), lone, kTolerant), std::nullopt);
    EXPECT_EQ(match("x\x83", lone, kTolerant), (MatchSpan{1, 1}));
    EXPECT_EQ(match("x\x83y", "\x83y", kTolerant), (MatchSpan{1, 2}));
}

TEST(SearchMatchTest, CountsAndSpansContinueBehindEachMatch) {
    // Matches at 0 and 2 leave one letter over. A limit bounds where a match starts, so 2 shuts
    // out the second.
    SearchPattern aa("aa", kTolerant);
    EXPECT_EQ(aa.count("aaaaa", std::string_view::npos), 2);
    EXPECT_EQ(aa.count("aaaaa", 2), 1);  // the second match starts at 2

    SearchPattern guide(cp932(u8"ガイド"), kTolerant);
    // The three forms take 5, 6 and 6 bytes with a two-byte と between them, hence the starts 0, 7
    // and 15. The limit 7 drops the match that starts there.
    std::string line = cp932(u8"ｶﾞｲﾄﾞとガイドとがいど");
    EXPECT_EQ(matchSpans(line, guide), (std::vector<MatchSpan>{{0, 5}, {7, 6}, {15, 6}}));
    EXPECT_EQ(matchSpans(line, guide, 7), (std::vector<MatchSpan>{{0, 5}}));
    EXPECT_EQ(matchSpans(line, SearchPattern()), std::vector<MatchSpan>{});
}

// Whatever the bytes, matches start on character boundaries, stay inside the text and never
// overlap.
TEST(SearchMatchTest, ArbitraryBytesGiveSaneMatches) {
    std::mt19937 random(7);
    auto bytes = [&](std::size_t n) {
        std::string s(n, '\0');
        // One byte in eight is forced to the half-width voiced mark, so that kana followed by a
        // mark, which match as one unit, turn up often.
        for (char& c : s) c = static_cast<char>(random() % 8 == 0 ? 0xDE : random() % 256);
        return s;
    };
    const MatchOptions all[] = {kTolerant, kCase, kWidth, kStrict};
    for (int round = 0; round < 2000; ++round) {
        std::string text = bytes(random() % 300);
        SearchPattern pattern(bytes(1 + random() % 3), all[round % 4]);
        // Boundaries are found by walking from the start, as a cp932 byte alone does not tell
        // whether it is a lead or a trail. The extra slot stays false, so a match reported at the
        // text's end fails the check instead of reading outside the vector.
        std::vector<bool> boundary(text.size() + 1, false);
        for (std::size_t i = 0; i < text.size(); i += isDoubleByteAt(text, i) ? 2 : 1)
            boundary[i] = true;
        std::size_t end = 0;
        for (const MatchSpan& span : matchSpans(text, pattern)) {
            ASSERT_TRUE(boundary[span.position]);
            ASSERT_GE(span.position, end);
            ASSERT_GT(span.length, 0u);
            end = span.position + span.length;
            ASSERT_LE(end, text.size());
        }
    }
}

// Whether a match could start at a place as far as its line goes: from a line end (a control
// byte or the text's end) on anything may follow, also inside a character.
TEST(SearchMatchTest, MayStartInLineLooksAsFarAsTheLineGoes) {
    struct Case {
        const char* name;
        std::string text;
        std::size_t pos;
        bool expected;
    };
    const SearchPattern pattern(cp932(u8"ガイド"), kTolerant);
    // In each case position 1 follows the a. ガ is 83 4B and イ is 83 43, so K and C are the trail
    // bytes that complete them beyond a line end, while 83 44 shares only イ's lead byte and rules
    // the match out.
    const Case cases[] = {
        {"the whole pattern", cp932(u8"aガイドb"), 1, true},
        {"another form", cp932(u8"aがいどb"), 1, true},
        {"the first character only", cp932(u8"aガスb"), 1, false},
        {"the second's lead byte but not its trail", cp932(u8"aガ") + "\x83\x44", 1, false},
        {"the line ends after the first", cp932(u8"aガ") + "\r\n", 1, true},
        {"the text ends after the first", cp932(u8"aガ"), 1, true},
        {"the first split over a line end", "a\x83\r\nK", 1, true},
        {"the second split over a line end", cp932(u8"aガ") + "\x83\nC", 1, true},
        {"at a line end", cp932(u8"a\tガス"), 1, true},
        {"no form of the first", cp932(u8"aスガ"), 1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pattern.mayStartInLine(c.text, c.pos), c.expected) << c.name;
}

TEST(SearchMatchTest, HugeLineIsSearchedWhole) {
    // The word starts 1048576 bytes in, beyond what a 16-bit position could hold.
    std::string line(1 << 20, 'x');
    line += cp932(u8"ガイド");
    EXPECT_EQ(match(line, cp932(u8"ｶﾞｲﾄﾞ"), kTolerant), (MatchSpan{1 << 20, 6}));
}

}  // namespace
}  // namespace kelm
