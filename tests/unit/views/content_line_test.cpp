/*
 * Checks how a stored line of text becomes the cells shown on the content screen and which spans
 * of it are coloured. composeContentLine() expands tabs, blanks control bytes, limits the length
 * and reports the cell of the line-end mark. searchHitSpans() and emphasisSpans() then work on
 * such composed text, so their offsets are cells of the displayed line, with a double-byte
 * character taking two.
 */
#include "views/content_line.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "document/environment_tables.h"
#include "support/fixtures.h"
#include "views/search_state.h"

namespace kelm {
namespace {

using test::cp932;

struct TabCase {
    const char* name;
    std::string stored;
    bool blankColumn;
    int tabWidth;
    int expected;  // the cell of the "#" after the tab, -1 when it does not fit
};

// A tab writes blanks up to and including the next cell whose index is a multiple of the width,
// and at least one. In " ab" with width 4 the tab starts at cell 3, fills 3 and 4, and puts the
// "#" at 5. The blank column counts as cell 0, which is why the first two cases agree.
TEST(ContentLineTest, TabsExpandFromTheDisplayedLinesLeftEdge) {
    const TabCase cases[] = {
        {"after one byte, blank column", "a\t#\n", true, 8, 9},
        {"after one byte, no blank column", "a\t#\n", false, 8, 9},
        {"at a multiple: one blank", "abcdefgh\t#\n", false, 8, 9},
        {"at a multiple with the blank column", "abcdefg\t#\n", true, 8, 9},
        {"first cell is a multiple", "\t#\n", false, 8, 1},
        {"narrow tabs", "ab\t#\n", true, 4, 5},
        {"two tabs", "a\t\t#\n", false, 8, 17},
        {"a width of 0 gives one blank", "a\t#\n", false, 0, 2},
        {"no room left after the tab", std::string(78, 'x') + "\t#", false, 8, -1},
    };
    for (const TabCase& c : cases) {
        ContentLine line = composeContentLine(c.stored, {c.blankColumn, c.tabWidth, true});
        const std::size_t at = line.text.find('#');
        EXPECT_EQ(at == std::string::npos ? -1 : static_cast<int>(at), c.expected) << c.name;
        EXPECT_LE(line.text.size(), 81u) << c.name;
        EXPECT_EQ(line.text.find('\t'), std::string::npos) << c.name;
    }
}

struct BreakCase {
    const char* name;
    std::string stored;
    bool blankColumn;
    bool showBreaks;
    std::string expectedText;
    int expectedMark;
};

// Line ends and control bytes below 0x20 each become one blank, so later cells do not shift; 0x7F
// is kept. The mark is the cell of the last line end, and switching marks off removes only the
// mark, not the blank.
TEST(ContentLineTest, ControlBytesAreBlankedAndTheLineEndIsMarked) {
    // The control-byte literal is split because "a" and "b" are hex digits and would otherwise
    // extend the escape before them. The NUL case passes its length, since the constructor would
    // stop at the NUL without it.
    const BreakCase cases[] = {
        {"line feed marked after the text", "ab\n", false, true, "ab ", 2},
        {"with the blank column", "ab\n", true, true, " ab ", 3},
        {"marks off", "ab\n", false, false, "ab ", -1},
        {"a wrapped line has no mark", "abc", false, true, "abc", -1},
        {"the last line end wins", "a\rb\n", false, true, "a b ", 3},
        {"control bytes",
         "\x01"
         "a\x1f"
         "b\x7f\n",
         false, true, " a b\x7f ", 5},
        {"a lead byte without its trail", "\x82\x01", false, true, "\x82 ", -1},
        {"a NUL ends the text", std::string("ab\0cd", 5), false, true, "ab", -1},
    };
    for (const BreakCase& c : cases) {
        ContentLine line = composeContentLine(c.stored, {c.blankColumn, 8, c.showBreaks});
        EXPECT_EQ(line.text, c.expectedText) << c.name;
        EXPECT_EQ(line.breakMark, c.expectedMark) << c.name;
    }
}

// The kanji's second byte lies beyond the 80 cells of text but is kept, giving 81 bytes, or 82
// with the blank column. The "y" after it is dropped.
TEST(ContentLineTest, ADoubleByteCharacterInTheLastCellIsKeptWhole) {
    const std::string kanji = cp932(u8"漢");
    ContentLine line = composeContentLine(std::string(79, 'x') + kanji + "y", {false, 8, true});
    EXPECT_EQ(line.text, std::string(79, 'x') + kanji);
    line = composeContentLine(std::string(79, 'x') + kanji + "y", {true, 8, true});
    EXPECT_EQ(line.text, " " + std::string(79, 'x') + kanji);
}

struct HitCase {
    const char* name;
    std::u8string_view line;
    std::u8string_view next;
    std::u8string_view pattern;
    std::vector<ContentSpan> expected;
};

ContentSpan hit(int start, int length) {
    return {ContentSpan::Kind::SearchHit, start, length, 0};
}

// The next line is passed in so that a word broken by wrapping is still found. In the second case
// the hit starts at cell 7 of an 11-byte line, so 4 of its 6 bytes are coloured here.
TEST(ContentLineTest, SearchHitsStartInTheLineAndAreCutAtItsEnd) {
    const HitCase cases[] = {
        {"within the line", u8" 本日のガイドです", u8"\n", u8"ガイド", {hit(7, 6)}},
        {"running into the next line", u8" 本日のガイ", u8"ドです\n", u8"ガイド", {hit(7, 4)}},
        {"starting in the next line", u8" 本日の", u8"ガイドです\n", u8"ガイド", {}},
        {"twice", u8" ガイドとガイド", u8"", u8"ガイド", {hit(1, 6), hit(9, 6)}},
        {"no search string", u8" ガイド", u8"", u8"", {}},
    };
    for (const HitCase& c : cases) {
        SearchState search;
        search.setText(cp932(c.pattern));
        EXPECT_EQ(searchHitSpans(cp932(c.line), cp932(c.next), search), c.expected) << c.name;
    }
}

TEST(ContentLineTest, EmphasisWordsTakeTheFirstWordThatMatchesAndStepOverCharacters) {
    EnvironmentTables tables;
    auto addWord = [&](const std::string& word, int color) {
        HighlightWord& w = tables.highlightWords[static_cast<std::size_t>(tables.highlightCount++)];
        // Copies no terminator; the bytes behind the word stay as the new table had them.
        std::memcpy(w.word, word.data(), word.size());
        w.color = static_cast<std::uint8_t>(color);
    };
    addWord("", 3);  // an empty word matches nothing
    // KELM has to come before KE: the table is tried in order, and KE placed first would match the
    // start of KELM.
    addWord("KELM", 4);
    addWord("KE", 2);
    addWord("K", 5);  // also the trail byte of 「ガ」 (0x83 0x4B), which is stepped over whole
    const std::string text = " KELM KE " + cp932(u8"ガ") + "K";
    const std::vector<ContentSpan> expected = {
        {ContentSpan::Kind::Emphasis, 1, 4, 4},
        {ContentSpan::Kind::Emphasis, 6, 2, 2},
        {ContentSpan::Kind::Emphasis, 11, 1, 5},
    };
    EXPECT_EQ(emphasisSpans(text, tables), expected);
}

}  // namespace
}  // namespace kelm
