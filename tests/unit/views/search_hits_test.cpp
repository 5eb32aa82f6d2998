/*
 * Checks how countHits counts a pattern over an ItemText that each test fills line by line with
 * cp932 bytes. Lines are cleaned and searched together with the one behind them, so a word split
 * between two lines must be found, and counted once. A table covers the small cases; two more
 * tests use full lines and an item of 300 lines.
 */
#include "views/search_hits.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/item_text.h"
#include "support/fixtures.h"

namespace kelm {
namespace {

using test::cp932;

struct HitsCase {
    const char* name;
    std::vector<std::u8string_view> lines;  // as the item-text store holds them
    std::u8string_view pattern;
    int expected;
};

TEST(CountHitsTest, CountsOverCleanedLinesWithTheNextAppended) {
    const HitsCase cases[] = {
        {"one per line", {u8"ガイドとガイド\n", u8"がいど\n"}, u8"ガイド", 3},
        {"across a line end, once", {u8"これはガイ", u8"ドです\n"}, u8"ガイド", 1},
        {"across a line end, then in the next", {u8"ガイ", u8"ドガイド\n"}, u8"ガイド", 2},
        {"the line end itself is no blank", {u8"A\n", u8"B\n"}, u8"AB", 1},
        {"a control byte becomes a blank", {u8"x\ay\n"}, u8"x y", 1},
        {"a backspace erases", {u8"ab\bc\n"}, u8"ac", 1},
        {"half-width pattern", {u8"新しいガイドです\n"}, u8"ｶﾞｲﾄﾞ", 1},
        {"none", {u8"別の話\n"}, u8"ガイド", 0},
        {"no lines", {}, u8"ガイド", 0},
        {"empty pattern", {u8"ガイド\n"}, u8"", 0},
    };
    for (const HitsCase& c : cases) {
        ItemText text;
        for (std::u8string_view line : c.lines) text.add(cp932(line));
        SearchPattern pattern(cp932(c.pattern), MatchOptions{});
        EXPECT_EQ(countHits(text, pattern), c.expected) << c.name;
    }
}

// Three lines of 80 without a line end make 240 letters: a run of 81 fits twice, with 78 left
// over, and "aa" 120 times. No single line could hold the 81.
TEST(CountHitsTest, FullLinesJoinWithinTheirBuffer) {
    ItemText text;
    const std::string full(80, 'a');
    for (int i = 0; i < 3; ++i) text.add(full);
    EXPECT_EQ(countHits(text, SearchPattern(std::string(81, 'a'), MatchOptions{})), 2);
    EXPECT_EQ(countHits(text, SearchPattern("aa", MatchOptions{})), 120);
}

TEST(CountHitsTest, WordsBrokenOverLinesAreFoundThroughALongItem) {
    ItemText text;
    int expected = 0;
    for (int i = 0; i < 300; ++i) {
        // At most 76 filler bytes keep each line within 80. Every odd line completes the word
        // begun before it, 150 in all.
        std::string filler(static_cast<std::size_t>(i % 77), 'x');
        std::string line = i % 2 == 0 ? filler + cp932(u8"ガイ") : cp932(u8"ド") + filler + "\n";
        expected += i % 2;
        text.add(line);
    }
    EXPECT_EQ(countHits(text, SearchPattern(cp932(u8"ガイド"), MatchOptions{})), expected);
}

}  // namespace
}  // namespace kelm
