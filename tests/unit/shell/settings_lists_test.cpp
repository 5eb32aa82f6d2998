/*
 * These tests cover the conversions between comma-separated profile fields and the arrays and
 * structs in memory, without a file. Readers overwrite the caller's array slot by slot and leave
 * the slots beyond the list alone; writers return the text for all the slots. Binding codes pass
 * through a renumbering that must undo itself exactly.
 */
#include "shell/settings_lists.h"

#include <gtest/gtest.h>

#include <set>

namespace kelm {
namespace {

// Codes 66 to 77 move down by two to 64 to 75, and 64 and 65 take the freed 76 and 77.
TEST(SettingsListsTest, StoredNumbersPermuteCodes64To77) {
    EXPECT_EQ(storedNumberOf(66), 64);
    EXPECT_EQ(storedNumberOf(77), 75);
    EXPECT_EQ(storedNumberOf(64), 76);
    EXPECT_EQ(storedNumberOf(65), 77);
    EXPECT_EQ(storedNumberOf(63), 63);
    EXPECT_EQ(storedNumberOf(78), 78);
    std::set<int> stored;
    for (int code = 0; code <= 114; ++code) {
        int n = storedNumberOf(static_cast<std::uint8_t>(code));
        EXPECT_EQ(codeOfStoredNumber(n), code) << "code " << code;
        stored.insert(n);
    }
    // 115 distinct numbers with 114 as the largest leave no gap and no clash.
    EXPECT_EQ(stored.size(), 115u);
    EXPECT_EQ(*stored.rbegin(), 114);
    EXPECT_EQ(codeOfStoredNumber(115), 0);
    EXPECT_EQ(codeOfStoredNumber(9999), 0);
}

// Signs and blanks are not skipped, so " 5" is 0, and a fifth digit is dropped.
TEST(SettingsListsTest, ReadsUpToFourLeadingDigits) {
    const std::pair<std::string_view, std::int16_t> cases[] = {
        {"12", 12}, {"0012", 12}, {"12345", 1234}, {"9999", 9999}, {"7x", 7},
        {"-5", 0},  {"+5", 0},    {" 5", 0},       {"", 0},        {"x1", 0},
    };
    for (const auto& [field, expected] : cases) EXPECT_EQ(leadingNumber(field), expected) << field;
}

// A lone digit is the low one: "f" is 15, not 240.
TEST(SettingsListsTest, ReadsColoursPairByPair) {
    const std::pair<std::string_view, Rgb> cases[] = {
        {"ff0000", {255, 0, 0}}, {"E0ffAA", {0xe0, 0xff, 0xaa}},
        {"f", {15, 0, 0}},       {"ff00f", {255, 0, 15}},
        {"zz1", {0, 1, 0}},      {"g5h6i7", {5, 6, 7}},
        {"", {0, 0, 0}},         {"0102030405", {1, 2, 3}},
    };
    for (const auto& [field, expected] : cases) EXPECT_EQ(colorOf(field), expected) << field;
}

TEST(SettingsListsTest, ListsSetTheSlotsTheyNameAndKeepTheRest) {
    std::array<Rgb, 3> colors = {{{1, 1, 1}, {2, 2, 2}, {3, 3, 3}}};
    readColorList("ff0000,,00ff00,0000ff", colors);
    EXPECT_EQ(colors[0], (Rgb{255, 0, 0}));
    // An empty field sets its slot to black, but the empty list further down names no slot at all.
    EXPECT_EQ(colors[1], (Rgb{0, 0, 0}));
    EXPECT_EQ(colors[2], (Rgb{0, 255, 0}));
    readColorList("", colors);
    EXPECT_EQ(colors[0], (Rgb{255, 0, 0}));

    std::array<std::uint8_t, 4> codes = {9, 9, 9, 9};
    readBindingList("64,76,115", codes);
    EXPECT_EQ(codes, (std::array<std::uint8_t, 4>{66, 64, 0, 9}));

    WindowPlacement placement{1, 2, 3, 4, 1};
    readPlacement("-5,-3,12345", placement);
    EXPECT_EQ(placement, (WindowPlacement{0, 0, 1234, 4, 1}));
}

TEST(SettingsListsTest, WritesListsInTheirStoredForm) {
    std::array<Rgb, 2> colors = {{{0xe0, 0xff, 0xaa}, {0, 8, 0x80}}};
    EXPECT_EQ(colorListText(colors), "e0ffaa,000880");
    std::array<std::uint8_t, 4> codes = {1, 66, 64, 0};
    EXPECT_EQ(bindingListText(codes), "1,64,76,0");
    EXPECT_EQ(placementText({10, -20, 300, 400, 2}), "10,-20,300,400,2");
    std::array<std::int16_t, 3> icons = {1, 0, 26};
    EXPECT_EQ(numberListText(icons), "1,0,26");
}

}  // namespace
}  // namespace kelm
