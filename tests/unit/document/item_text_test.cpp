/*
 * Checks how the text of one node is read from a log and laid out in rows of at most 80 bytes. A
 * test writes bytes to a real file, describes a stretch of it with a node built by hand, calls
 * readItemText and compares the stored lines. Two table-driven suites cover the layout rules and
 * the cut table. Settings and the cut table are read from the fixture on each call, so a test sets
 * them before reading.
 */
#include "document/item_text.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "document/settings.h"
#include "document_harness.h"

namespace kelm {
namespace {

using test::cp932;
using Lines = std::vector<std::string>;

class ItemTextTest : public ::testing::Test {
protected:
    // Reads the text of a node over [start, end) of a log holding bytes; end -1 is the end of
    // the bytes.
    int read(std::string_view bytes, bool displayForm = true, std::int32_t start = 0,
             std::int32_t end = -1, int kind = kKindForumMessage) {
        // Opening the log also makes it file 1 of the document, which the node's fileIndex below
        // has to match.
        h.openLog(bytes);
        // Clears what an earlier read in the same test left in the node.
        node = TitleNode{};
        node.kind = static_cast<std::int16_t>(kind);
        node.fileIndex = 1;
        node.startOffset = start;
        // An end of 0 is passed on as it is: it marks a node not closed yet, which reads on to the
        // end of the file.
        node.endOffset = end < 0 ? static_cast<std::int32_t>(bytes.size()) : end;
        return readItemText(doc, &node, displayForm, settings);
    }

    Lines lines() const { return test::storedLines(doc); }

    test::DocumentHarness h;
    LogDocument& doc = h.doc;
    Settings settings;
    TitleNode node{};
};

// "head" with its line feed takes bytes 0 to 4, "body 1" with CR and LF 5 to 12, and "body 2" 13
// to 19, so the stretch [5, 20) holds two lines and the result is 3. The carriage return is
// dropped.
TEST_F(ItemTextTest, ReturnsTheLinesOfTheNodesStretchPlusOne) {
    std::string bytes = "head\nbody 1\r\nbody 2\nnext\n";
    EXPECT_EQ(read(bytes, true, 5, 20), 3);
    EXPECT_EQ(lines(), (Lines{"body 1\n", "body 2\n"}));

    EXPECT_EQ(read(bytes, true, 5, 0), 4);  // no end yet: to the end of the file
    EXPECT_EQ(lines().back(), "next\n");
}

// No text gives 0, not 1, so a result of 0 means there is nothing to show. This holds for an empty
// stretch, a null node and a start at the end of the file.
TEST_F(ItemTextTest, ANodeWithoutAStretchHasNoText) {
    EXPECT_EQ(read("abc\n", true, 2, 2), 0);
    EXPECT_EQ(doc.itemText.lineCount(), 0);
    EXPECT_EQ(readItemText(doc, nullptr, true, settings), 0);
    EXPECT_EQ(read("abc\n", true, 4, 0), 0);  // starts at the end of the file
}

// A line cut by the node's end gets no line feed, unlike an unfinished last line of the file.
TEST_F(ItemTextTest, TheTextEndsAtTheNodesEndEvenInsideALine) {
    EXPECT_EQ(read("abcdef\n", true, 0, 3), 2);
    EXPECT_EQ(lines(), Lines{"abc"});
    EXPECT_EQ(read("abcdef\n", true, 3, 0), 2);
    EXPECT_EQ(lines(), Lines{"def\n"});
}

TEST_F(ItemTextTest, ControlBytesOfTheFileNeverReachTheText) {
    read(test::fixtureBytes("broken/control_bytes.log"), false);
    EXPECT_EQ(lines(), (Lines{"abc\n", "def\n", "\n"}));
}

// The cases fill this by position, so a new field belongs at the end with a default, or the values
// shift.
struct LayoutCase {
    const char* name;
    std::string bytes;
    Lines expected;
    bool displayForm = true;
    std::int16_t tabWidth = 8;
    std::int16_t titleMode = 0;
};

class LayoutTest : public ItemTextTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LayoutTest, LaysTheLogOutInRowsOf80Bytes) {
    const LayoutCase& c = GetParam();
    settings.TABNo = c.tabWidth;
    settings.TitleMode = c.titleMode;
    read(c.bytes, c.displayForm);
    EXPECT_EQ(lines(), c.expected);
}

// 79 bytes leave one free column, too narrow for a double-byte character; 80 bytes fill the row.
const std::string x79(79, 'x');
const std::string x80(80, 'x');

// A tab pads to the next stop: at width 4, "ab" gets two spaces and "c" three. Near the edge it
// stops at column 80, and what follows starts a new row. Lead bytes are paired from the left:
// after 39 x, 40 of the 41 lead bytes form 20 pairs and reach column 79, so the last one moves
// down with its trail byte. A backspace never reaches back over a wrap. A prompt, a space and a
// backspace alone on a line, survives in raw form only, and not with TitleMode 2.
INSTANTIATE_TEST_SUITE_P(
    Rows, LayoutTest,
    ::testing::Values(
        LayoutCase{"lastLineGetsALineFeed", "abc\ndef", {"abc\n", "def\n"}},
        LayoutCase{
            "longLineWraps", std::string(100, 'x') + "\n", {x80, std::string(20, 'x') + "\n"}},
        LayoutCase{"fullRowLeavesItsLineFeedAlone", x80 + "\nz\n", {x80, "\n", "z\n"}},
        LayoutCase{"doubleByteNeverSplit", x79 + cp932(u8"あい\n"), {x79, cp932(u8"あい\n")}},
        LayoutCase{"loneLeadByteAtTheEnd", "ab\x88", {"ab\x88\n"}},
        LayoutCase{"tabToTheNextStop", "a\tb\n", {"a       b\n"}},
        LayoutCase{"tabWidthFromSettings", "ab\tc\td\n", {"ab  c   d\n"}, true, 4},
        LayoutCase{"absurdTabWidth", "a\tb\n", {"a b\n"}, true, 0},
        LayoutCase{"tabAtColumn79Wraps", x79 + "\tyz\n", {x79 + " ", "yz\n"}},
        LayoutCase{"tabAtColumn78Wraps",
                   std::string(78, 'x') + "\tyz\n",
                   {std::string(78, 'x') + "  ", "yz\n"}},
        LayoutCase{"tabOnAFullRow", x80 + "\ty\n", {x80, "        y\n"}},
        LayoutCase{"rawFormKeepsTabs", "a\tb\n", {"a\tb\n"}, false},
        LayoutCase{"backspaceErases", "abc\bd\n", {"abd\n"}},
        LayoutCase{"backspaceAtColumnOneIgnored", "\bab\n", {"ab\n"}},
        LayoutCase{"backspaceAfterWrapIgnored", x80 + "\bz\n", {x80, "z\n"}},
        LayoutCase{"promptInDisplayForm", " \b\nx\n", {"\n", "x\n"}},
        LayoutCase{"promptKeptInRawForm", " \b\nx\n", {" \b\n", "x\n"}, false},
        LayoutCase{"promptWithDelimitersOff", " \b\nx\n", {"\n", "x\n"}, false, 8, 2},
        LayoutCase{"rawFormErasesOtherBackspaces", "ab\b\nx \b!\n", {"a\n", "x!\n"}, false},
        // A piece of the log ends at its 80th byte: the prompt's line feed is in the next one.
        LayoutCase{"promptAcrossPieces",
                   std::string(78, 'x') + " \b\n",
                   {std::string(78, 'x') + "\n"},
                   false},
        LayoutCase{"controlBytesStayInTheRow", "ab\x1b[0mc\ad\n", {"ab\x1b[0mc\ad\n"}},
        LayoutCase{"loneLeadByteBeforeATab", "a\x88\tb\n", {"a\x88      b\n"}},
        LayoutCase{"doubleByteAfterATabWraps",
                   "\t" + std::string(71, 'x') + cp932(u8"あ\n"),
                   {std::string(8, ' ') + std::string(71, 'x'), cp932(u8"あ\n")}},
        LayoutCase{
            "leadBytesPairUpToTheWrap", x79 + "\x88\x88\x88\x88\n", {x79, "\x88\x88\x88\x88\n"}},
        LayoutCase{"leadBytesPairUpToTheRowEnd",
                   std::string(78, 'x') + "\x88\x88\x88\x88\n",
                   {std::string(78, 'x') + "\x88\x88", "\x88\x88\n"}},
        LayoutCase{"oddLeadBytesBeforeALineFeed",
                   std::string(75, 'x') + "\x88\x88\x88\n",
                   {std::string(75, 'x') + "\x88\x88\x88\n"}},
        LayoutCase{"leadByteEndingAWidePieceTakesItsTrail",
                   std::string(39, 'x') + std::string(41, '\x88') + "\x40\n",
                   {std::string(39, 'x') + std::string(40, '\x88'), "\x88\x40\n"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The first character of a row is its type and the rest the pattern: 1 drops lines that begin with
// it, 2 drops a quote header, and neighbouring rows of type 3 describe consecutive lines that are
// dropped together.
struct CutCase {
    const char* name;
    int mode;
    std::vector<std::string> rows;
    std::string bytes;
    Lines expected;
    int kind = kKindForumMessage;
    bool displayForm = true;
};

class CutTableTest : public ItemTextTest, public ::testing::WithParamInterface<CutCase> {};

TEST_P(CutTableTest, FiltersTheText) {
    const CutCase& c = GetParam();
    doc.cutTable.mode = c.mode;
    doc.cutTable.rows = c.rows;
    read(c.bytes, c.displayForm, 0, -1, c.kind);
    EXPECT_EQ(lines(), c.expected);
}

// Each "Re:" line tests one outcome: x and y go together with the quoted line below them, z stays
// because an ordinary line follows, and the last goes because nothing follows it.
const std::string kQuoteText = "a\nRe: x\n" + cp932(u8"＞quoted\n") + "Re: y\n" +
                               cp932(u8"：colon\n") + "Re: z\nb\nRe: last\n";
// An empty line and two prompt lines, as a forum message may end. Mode 3 cuts the prompts in both
// forms, but the empty line in display form only.
const std::string kPromptTail =
    "body\n\n" + cp932(u8"- ＦＯＯ  MES( 1):\n") + cp932(u8"－会議室 1\n");

// In multiLineRows the first "---" is followed by "sig" and both go; the second is followed by "c"
// and stays. The row "1zzz" separates the type 3 rows, so "3+" works alone and drops "+1" and
// "+2". The tail cuts of modes 2 and 3 stop at the first line, so an item is never left without
// text.
INSTANTIATE_TEST_SUITE_P(
    Cuts, CutTableTest,
    ::testing::Values(
        CutCase{"modeZeroCutsNothing", 0, {"1--"}, "a\n-- x\n", {"a\n", "-- x\n"}},
        CutCase{"lineRows", 1, {"1--", "1#"}, "a\n-- x\nb\n# y\n", {"a\n", "b\n"}},
        CutCase{"emptyPatternCutsNothing", 1, {"1", "3"}, "a\nb\n", {"a\n", "b\n"}},
        CutCase{"quoteHeaderRows", 1, {"2Re:"}, kQuoteText, {"a\n", "Re: z\n", "b\n"}},
        CutCase{"multiLineRows",
                1,
                {"3---", "3sig", "1zzz", "3+"},
                "a\n---\nsig\nb\n---\nc\n+1\nd\n+2\n",
                {"a\n", "b\n", "---\n", "c\n", "d\n"}},
        CutCase{"promptTailOfAForumMessage", 3, {}, kPromptTail, {"body\n"}},
        CutCase{
            "promptTailInRawForm", 3, {}, kPromptTail, {"body\n", "\n"}, kKindForumMessage, false},
        CutCase{"promptTailOfAnotherKind",
                3,
                {},
                kPromptTail,
                {"body\n", "\n", cp932(u8"- ＦＯＯ  MES( 1):\n"), cp932(u8"－会議室 1\n")},
                kKindPartyMessage},
        CutCase{"emptyTailWithModeTwo", 2, {}, "a\n\n\n", {"a\n"}},
        CutCase{"emptyTailKeptWithModeOne", 1, {}, "a\n\n", {"a\n", "\n"}},
        CutCase{"firstLineAlwaysStays", 3, {}, "- X  MES(1):\n- Y  MES(2):\n", {"- X  MES(1):\n"}},
        CutCase{"firstEmptyLineStays", 2, {}, "\n\n\n", {"\n"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Of 10050 lines, 9999 are kept, which makes the result 10000. The last kept index is 9998, and
// reading one past it gives an empty line.
TEST_F(ItemTextTest, AnItemHoldsAt9999Lines) {
    std::string bytes;
    for (int i = 0; i < 10050; ++i) bytes += std::to_string(i) + "\n";
    EXPECT_EQ(read(bytes), 10000);
    EXPECT_EQ(doc.itemText.line(9998), "9998\n");
    EXPECT_EQ(doc.itemText.line(9999), "");
}

TEST_F(ItemTextTest, AStoredLineEndsAtANulOrItsEightiethByte) {
    ItemText text;
    // The length is given because a plain literal would already end at the NUL, before the store
    // sees it.
    text.add(std::string("ab\0cd\n", 6));
    text.add(std::string(100, 'x'));
    text.add("");
    EXPECT_EQ(text.line(0), "ab");
    EXPECT_EQ(text.line(1), x80);
    EXPECT_EQ(text.line(2), "");
    // After the removal the later lines move down by one index.
    text.remove(0, 1);
    EXPECT_EQ(text.line(0), x80);
    EXPECT_EQ(text.line(1), "");
}

TEST_F(ItemTextTest, LinesOfABlockThatCannotBeAllocatedAreCountedButEmpty) {
    doc.itemText.setBlockLimit(1);
    std::string bytes;
    for (int i = 0; i < 150; ++i) bytes += std::to_string(i) + "\n";
    EXPECT_EQ(read(bytes), 151);
    EXPECT_EQ(doc.itemText.line(99), "99\n");
    EXPECT_EQ(doc.itemText.line(100), "");
}

TEST_F(ItemTextTest, RandomBytesAndEndlessLinesGiveBoundedRows) {
    // A fixed seed makes the noise the same on each run, so a failure can be repeated.
    std::mt19937 random(1996);
    std::string noise(70000, '\0');
    for (char& c : noise) c = static_cast<char>(random());
    // The patterns hold lone lead bytes and a tab, so matching also has to cope with half
    // characters.
    doc.cutTable = CutTable{3, {"1\x82", "2\x88\x88", "3\x89", "3\t"}};
    for (const std::string& bytes : {noise, std::string(100000, 'x')}) {
        for (bool displayForm : {true, false}) {
            int result = read(bytes, displayForm);
            ASSERT_GT(result, 0);
            EXPECT_EQ(result, doc.itemText.lineCount() + 1);
            for (const std::string& row : lines()) ASSERT_LE(row.size(), 80u);
        }
    }
    // The table is cleared so that nothing is cut from the count: 100000 bytes fill 1250 rows, the
    // added line feed takes a row of its own, and the result is one more, 1252.
    doc.cutTable = CutTable{};
    EXPECT_EQ(read(std::string(100000, 'x')), 1252);
    EXPECT_EQ(lines().back(), "\n");
}

}  // namespace
}  // namespace kelm
