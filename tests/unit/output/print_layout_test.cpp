// The page layout of printing: geometry from the device and the settings, and where the lines of
// a text file fall on the pages.

#include "output/print_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelm {
namespace {

using PageTexts = std::vector<std::vector<std::string>>;

// Drops the positions so that the tables below can compare text alone. A page without lines stays
// in the result as an empty entry, which the form feed cases depend on.
PageTexts texts(const std::vector<PrintedPage>& pages) {
    PageTexts out;
    for (const PrintedPage& page : pages) {
        out.emplace_back();
        for (const PrintedLine& line : page.lines) out.back().push_back(line.text);
    }
    return out;
}

// With the default bottom of 1000 there is room for 99 lines, so only form feeds start new pages
// in the tests of line width. Left is 7 and top 10, so swapped coordinates would be noticed.
PageGeometry geometry(int columns, int bottom = 1000) {
    PageGeometry g;
    g.top = 10;
    g.bottom = bottom;
    g.left = 7;
    g.lineHeight = 10;
    g.columns = columns;
    return g;
}

// Each expected margin equals the setting times the resolution times 0.039 with the fraction cut
// off: 10 at 300 is 117, 1 at 600 is 23.4 and gives 23, and 25 at 72 is 70.2 and gives 70.
TEST(PrintGeometry, FontHeightAndMarginsInDevicePixels) {
    EXPECT_EQ(printFontHeight(10, 300), 43);
    EXPECT_EQ(printFontHeight(10, 600), 87);
    EXPECT_EQ(printFontHeight(12, 96), 16);
    EXPECT_EQ(marginPixels(0, 300), 0);
    EXPECT_EQ(marginPixels(10, 300), 117);
    EXPECT_EQ(marginPixels(1, 600), 23);
    EXPECT_EQ(marginPixels(25, 72), 70);
}

// Spacing 0, 1 and 2 mean one, one and a half and two text heights. A half pixel is rounded up: 11
// with spacing 1 is 16.5 and becomes 17.
TEST(PrintGeometry, LineHeightForTheThreeSpacings) {
    struct Case {
        int textHeight, spacing, expected;
    };
    for (const Case& c : {Case{10, 0, 10}, Case{10, 1, 15}, Case{10, 2, 20}, Case{11, 0, 11},
                          Case{11, 1, 17}, Case{11, 2, 22}}) {
        EXPECT_EQ(printLineHeight(c.textHeight, c.spacing), c.expected)
            << c.textHeight << " spacing " << c.spacing;
    }
}

TEST(PrintGeometry, PageFromDeviceFontAndMargins) {
    struct Case {
        const char* name;
        PrintLayoutSettings layout;
        int charWidth;
        int top, bottom, left, lineHeight, columns;
        bool cramped;
    };
    // Resolution across and down, then page width and height in pixels. Without margins 2400 / 25
    // gives 96 columns; margins of 117 on both sides leave 2166, which gives 86.
    const PrintDevice device{300, 300, 2400, 3300};
    // Cramped means that less than one character or one line fits. Side margins 100 and 102 take
    // 1170 and 1193 and leave 37 pixels, enough for one character of 25; 104 takes 1216 and leaves
    // 14. Top and bottom at 140 leave 24 pixels for a line of 80. Columns never fall below 1 here,
    // so the layout can still go on.
    const Case cases[] = {
        {"no margins", {}, 25, 0, 3300, 0, 40, 96, false},
        {"margins", {10, 20, 10, 10, 1, 0}, 25, 117, 3300 - 234, 117, 60, 86, false},
        {"at most 255 characters", {}, 5, 0, 3300, 0, 40, 255, false},
        {"side margins past the page", {0, 0, 150, 100, 0, 0}, 25, 0, 3300, 1755, 40, 1, true},
        {"side margins leaving one character",
         {0, 0, 100, 102, 0, 0},
         25,
         0,
         3300,
         1170,
         40,
         1,
         false},
        {"side margins leaving less than a character",
         {0, 0, 100, 104, 0, 0},
         25,
         0,
         3300,
         1170,
         40,
         1,
         true},
        {"top and bottom leaving less than a line",
         {140, 140, 0, 0, 2, 0},
         25,
         1638,
         3300 - 1638,
         0,
         80,
         96,
         true},
    };
    for (const Case& c : cases) {
        const PageGeometry g = pageGeometry(device, {c.charWidth, 40}, c.layout);
        EXPECT_EQ(g.top, c.top) << c.name;
        EXPECT_EQ(g.bottom, c.bottom) << c.name;
        EXPECT_EQ(g.left, c.left) << c.name;
        EXPECT_EQ(g.lineHeight, c.lineHeight) << c.name;
        EXPECT_EQ(g.columns, c.columns) << c.name;
        EXPECT_EQ(g.cramped, c.cramped) << c.name;
    }
}

// The width counts bytes, so a double-byte character takes two columns. A form feed ends the page,
// and a line feed directly after it adds no empty line. A page appears only once something follows
// the form feed, which is why a trailing one gives no empty page while two in a row do.
TEST(PrintLayout, LinesOfTheFileOnPages) {
    struct Case {
        const char* name;
        std::string text;
        int columns;
        PageTexts expected;
    };
    // Byte strings are split after an escape because a hex escape swallows all hex digits that
    // follow: "\x9fd" would be read as one number. At width 1 a double-byte character is printed
    // whole although it is too wide, since otherwise the layout could not move past it.
    const Case cases[] = {
        {"lines as they are", "ab\ncd\n", 10, {{"ab", "cd"}}},
        {"last line without line feed", "ab\ncd", 10, {{"ab", "cd"}}},
        {"empty lines are printed", "a\n\nb\n", 10, {{"a", "", "b"}}},
        {"carriage returns dropped", "ab\r\ncd\r\n", 10, {{"ab", "cd"}}},
        {"long line continues", "abcdefghij\n", 4, {{"abcd", "efgh", "ij"}}},
        {"line exactly as wide", "abcd\nef\n", 4, {{"abcd", "ef"}}},
        {"lead byte at the width moves with its partner",
         "abc\x88\x9f"
         "d\n",
         4,
         {{"abc",
           "\x88\x9f"
           "d"}}},
        {"double-byte characters fill the width",
         "\x88\x9f\x88\xa0\x88\xa1\n",
         4,
         {{"\x88\x9f\x88\xa0", "\x88\xa1"}}},
        {"one column still prints a double-byte character",
         "\x88\x9f"
         "a\n",
         1,
         {{"\x88\x9f", "a"}}},
        {"a lone lead byte at the end", "ab\x88\n", 2, {{"ab", "\x88"}}},
        {"control characters as spaces",
         "a\tb\x01"
         "c\x1b\n",
         10,
         {{"a b c "}}},
        {"form feed alone on a line", "a\n\f\nb\n", 10, {{"a"}, {"b"}}},
        {"form feed at the start of a line", "a\n\fb\n", 10, {{"a"}, {"b"}}},
        {"form feed in the middle of a line", "ab\fcd\n", 10, {{"ab"}, {"cd"}}},
        {"form feed at the end of a line", "ab\f\ncd\n", 10, {{"ab"}, {"cd"}}},
        {"two form feeds give an empty page", "a\n\f\n\f\nb\n", 10, {{"a"}, {}, {"b"}}},
        {"form feed first gives an empty first page", "\fa\n", 10, {{}, {"a"}}},
        {"form feed last gives no empty page", "a\n\f\n", 10, {{"a"}}},
        {"text after a form feed wraps from the new page",
         "ab\fcdefg\n",
         4,
         {{"ab"}, {"cdef", "g"}}},
        {"empty file", "", 10, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(texts(layOutPages(c.text, geometry(c.columns), {})), c.expected) << c.name;
    }
}

TEST(PrintLayout, LinesAtTheLeftMarginOneLineHeightApart) {
    const std::vector<PrintedPage> pages = layOutPages("a\nb\nc\n", geometry(10), {});
    ASSERT_EQ(pages.size(), 1u);
    ASSERT_EQ(pages[0].lines.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(pages[0].lines[i].x, 7);
        // With top 10 and line height 10 the lines start at 10, 20 and 30.
        EXPECT_EQ(pages[0].lines[i].y, 10 + 10 * i);
    }
}

// A line fits if its lower edge is at most the bottom: the third line covers 30 to 40, which fits
// at 40 and not at 39. With a header the text starts at 30, so a bottom of 50 leaves two lines.
// Each page takes at least one text line even when it does not fit, or the layout would never
// reach the end of the file.
TEST(PrintLayout, NewPageBeforeALineThatWouldPassTheBottom) {
    struct Case {
        const char* name;
        int bottom;
        bool header;
        PageTexts expected;
    };
    // Lines start at 10 and take 10 each.
    const Case cases[] = {
        {"the last line ends on the bottom", 40, false, {{"1", "2", "3"}, {"4", "5"}}},
        {"one pixel less", 39, false, {{"1", "2"}, {"3", "4"}, {"5"}}},
        {"header and an empty line first",
         50,
         true,
         {{"H1", "1", "2"}, {"H2", "3", "4"}, {"H3", "5"}}},
        {"less than a line: one line a page", 15, false, {{"1"}, {"2"}, {"3"}, {"4"}, {"5"}}},
        {"header filling the page: one line a page",
         25,
         true,
         {{"H1", "1"}, {"H2", "2"}, {"H3", "3"}, {"H4", "4"}, {"H5", "5"}}},
    };
    // The header is asked once for each page with its number, counting from 1. An empty PageHeader
    // means no header and also no blank line below it.
    const PageHeader header = [](int page) { return "H" + std::to_string(page); };
    for (const Case& c : cases) {
        EXPECT_EQ(texts(layOutPages("1\n2\n3\n4\n5\n", geometry(10, c.bottom),
                                    c.header ? header : PageHeader{})),
                  c.expected)
            << c.name;
    }
}

TEST(PrintLayout, HeaderLineThenOneEmptyLine) {
    const std::vector<PrintedPage> pages =
        layOutPages("a\n", geometry(10), [](int) { return std::string("head"); });
    ASSERT_EQ(pages.size(), 1u);
    // The blank line below the header is only a gap of one line height: it is not a PrintedLine,
    // so the page holds two lines, at 10 and 30.
    ASSERT_EQ(pages[0].lines.size(), 2u);
    EXPECT_EQ(pages[0].lines[0].y, 10);
    EXPECT_EQ(pages[0].lines[1].y, 30);
}

}  // namespace
}  // namespace kelm
