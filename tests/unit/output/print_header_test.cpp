// The header line of printed pages.

#include "output/print_header.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/path_rules.h"

namespace kelm {
namespace {

// Hour, minute and second all differ, so parts put in the wrong order would show. The last value
// is the weekday, which the header does not print.
const LocalTime kTime{1996, 4, 1, 21, 30, 5, 1};

// Bit 1 is the page number, 2 the time and 4 the log name. The page part is ten characters wide
// and is replaced by ten spaces when its bit is off, so the later parts keep their column. Numbers
// are padded to three digits; 1234 needs four and moves the rest by one.
TEST(PrintHeader, PartsChosenByTheBits) {
    struct Case {
        int bits;
        int page;
        std::string expected;
    };
    const Case cases[] = {
        {1, 1, "Page   1  "},
        {1, 12, "Page  12  "},
        {1, 1234, "Page 1234  "},
        {2, 1, "          96/04/01 21:30:05 "},
        {4, 1, "          [/logs/a.log]"},
        {5, 1, "Page   1  [/logs/a.log]"},
        {7, 3, "Page   3  96/04/01 21:30:05 [/logs/a.log]"},
    };
    const PosixPathRules paths;
    for (const Case& c : cases) {
        EXPECT_EQ(printHeader(c.bits, kTime, "/logs/a.log", paths)(c.page), c.expected)
            << "bits " << c.bits;
    }
}

TEST(PrintHeader, NoHeaderWithoutBits) {
    // The result is an empty callable, not one that returns an empty string. A caller can test it
    // and leave out the header line altogether.
    EXPECT_FALSE(printHeader(0, kTime, "/logs/a.log", PosixPathRules{}));
}

TEST(PrintHeader, LongPathsShortened) {
    struct Case {
        const char* name;
        std::string path;
        std::string expected;
    };
    // With 36 letters the tail "/ddd…/x.log" is 1 + 36 + 6 = 43 characters and just fits. With 39
    // letters the tail from that separator is 83, so the cut moves on to the next one, which
    // leaves 43. The head is the first three characters of the path.
    const std::string dir36(36, 'd');
    const std::string dir39(39, 'd');
    const Case cases[] = {
        {"49 characters kept", "/" + std::string(43, 'a') + "/b.lg",
         "/" + std::string(43, 'a') + "/b.lg"},
        {"50 characters: head and the tail of fewer than 44", "/abcdef/" + dir36 + "/x.log",
         "/ab.../" + dir36 + "/x.log"},
        {"the tail starts at the first separator that leaves fewer than 44",
         "/abcdef/" + dir39 + "/" + std::string(42, 'f'), "/ab.../" + std::string(42, 'f')},
    };
    const PosixPathRules paths;
    for (const Case& c : cases) {
        EXPECT_EQ(printHeader(kPrintFileName, kTime, c.path, paths)(1),
                  "          [" + c.expected + "]")
            << c.name;
    }
}

}  // namespace
}  // namespace kelm
