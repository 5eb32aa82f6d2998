// The layout dialog's checks and what it stores.

#include "output/print_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelm {
namespace {

// The order matters: a font that is not found becomes entry 0, and the stored choice is an index
// into this list.
const std::vector<std::string> kFamilies{"System", "Courier", "IPAGothic"};

TEST(PrintSettings, FontChosenByNameElseTheFirst) {
    EXPECT_EQ(printFontIndex(kFamilies, "IPAGothic"), 2u);
    EXPECT_EQ(printFontIndex(kFamilies, "Gone"), 0u);
    EXPECT_EQ(printFontIndex(kFamilies, ""), 0u);
}

// The choice holds the margins, the font index, the size and bold. Index -1 and size 0 mean that
// nothing was chosen. In those two cases the margins are zero, so no other problem can be reported
// in their place.
TEST(PrintSettings, ChoicesTheDialogRefuses) {
    struct Case {
        const char* name;
        PrintSetChoice choice;
        PrintDevice device;
        PrintSetProblem expected;
    };
    const PrintDevice page{300, 300, 2400, 3300};
    // Side margins 100 and 104 take 1170 and 1216 of 2400 pixels and leave 14, less than a
    // character of 25. Top and bottom at 140 leave 24, less than a double-spaced line of 80. A
    // device of all zeros has no page to measure against, so the same side margins are accepted.
    const Case cases[] = {
        {"accepted", {{10, 10, 10, 10, 0, 0}, 0, 10, false}, page, PrintSetProblem::None},
        {"no font", {{}, -1, 10, false}, page, PrintSetProblem::NoFont},
        {"no size", {{}, 1, 0, false}, page, PrintSetProblem::NoSize},
        {"side margins",
         {{0, 0, 100, 104, 0, 0}, 1, 10, false},
         page,
         PrintSetProblem::MarginsTooWide},
        {"top and bottom",
         {{140, 140, 0, 0, 2, 0}, 1, 10, false},
         page,
         PrintSetProblem::MarginsTooWide},
        {"no page to ask", {{0, 0, 100, 104, 0, 0}, 1, 10, false}, {}, PrintSetProblem::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(checkPrintSet(c.choice, c.device, {25, 40}), c.expected) << c.name;
}

TEST(PrintSettings, AcceptedChoiceStored) {
    Settings settings;
    // The four margins differ from each other, so a swapped pair would fail. The font index 2 is
    // stored as the family's name and bold as the number 1.
    storePrintSet({{1, 2, 3, 4, 2, 6}, 2, 14, true}, kFamilies, settings);
    EXPECT_EQ(settings.Prttop, 1);
    EXPECT_EQ(settings.Prtbtm, 2);
    EXPECT_EQ(settings.Prtleft, 3);
    EXPECT_EQ(settings.Prtright, 4);
    EXPECT_EQ(settings.Prtgyo, 2);
    EXPECT_EQ(settings.Prtpage, 6);
    EXPECT_EQ(settings.PrtSize, 14);
    EXPECT_EQ(settings.Prtbold, 1);
    EXPECT_EQ(settings.PrtFont, "IPAGothic");
}

}  // namespace
}  // namespace kelm
