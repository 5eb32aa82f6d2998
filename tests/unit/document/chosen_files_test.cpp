/*
 * Checks the list of files picked for opening and the name comparison behind its order. Each
 * insert takes a sort mode and puts the entry in its place at once, so there is no later sorting
 * step and one list can receive entries under different modes. Beyond its capacity the list
 * refuses entries and counts them until it is cleared.
 */
#include "document/chosen_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelm {
namespace {

std::vector<std::string> namesOf(const ChosenFiles& list) {
    std::vector<std::string> names;
    for (const ChosenFile& f : list.files()) names.push_back(f.name);
    return names;
}

TEST(ChosenFilesTest, EachSortModePlacesFilesAsTheyAreChosen) {
    struct Case {
        int sortMode;
        std::vector<std::string> expected;
    };
    // The files arrive as b, a, c, d, e with times 2, 2, 1, 3, 2. Oldest first gives c, then the
    // three files of time 2 by name, then d; newest first is the exact reverse, names included.
    // The today flag neither moves nor refuses an entry here, and the unknown mode 7 acts like the
    // order of choosing.
    const std::vector<Case> cases = {
        {ChosenFiles::kOldestFirst, {"c", "a", "b", "e", "d"}},
        {ChosenFiles::kNewestFirst, {"d", "e", "b", "a", "c"}},
        {ChosenFiles::kNameAscending, {"a", "b", "c", "d", "e"}},
        {ChosenFiles::kNameDescending, {"e", "d", "c", "b", "a"}},
        {ChosenFiles::kAsChosen, {"b", "a", "c", "d", "e"}},
        {ChosenFiles::kNameAscending | ChosenFiles::kTodayOnly, {"a", "b", "c", "d", "e"}},
        {7, {"b", "a", "c", "d", "e"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sortMode);
        ChosenFiles list;
        for (auto [name, time] : std::vector<std::pair<std::string, int>>{
                 {"b", 2}, {"a", 2}, {"c", 1}, {"d", 3}, {"e", 2}})
            ASSERT_TRUE(list.insert({"/logs/" + name, name, time}, c.sortMode));
        EXPECT_EQ(namesOf(list), c.expected);
    }
}

// Names in CP932: "ｱ" is the single byte B1, "ア" the pair 83 41, "亜" 88 9F.
TEST(ChosenFilesTest, NamesCompareOneCodePerCharacter) {
    struct Case {
        std::string a;
        std::string b;
        int expected;
    };
    // A double-byte character counts as one code: 83 41 is 8341 hex and comes after B1, although
    // its first byte 83 is the smaller one. Bytes must be taken as unsigned, or 83 would sort
    // before "A".
    const std::vector<Case> cases = {
        {"a", "b", -1},
        {"ab", "a", 1},
        {"same", "same", 0},
        {"Z", "a", -1},                // by code, capitals first
        {"\xB1", "\x83\x41", -1},      // a half-width katakana before any double-byte character
        {"A", "\x83\x41", -1},         // ASCII before a lead byte, which is no negative char
        {"\x83\x41", "\x88\x9F", -1},
        {"\x83\x41z", "\x83\x41\xB1", -1},  // after an equal pair, the next byte decides
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a + " / " + c.b);
        EXPECT_EQ(compareNames(c.a, c.b), c.expected);
        // Swapping the names must flip the sign, which a sorted insert relies on.
        EXPECT_EQ(compareNames(c.b, c.a), -c.expected);
    }
}

// An entry equal to those present goes behind them, also when the mode changes between inserts, as
// for the third file.
TEST(ChosenFilesTest, EqualEntriesKeepTheOrderOfChoosing) {
    ChosenFiles list;
    list.insert({"/one/x.log", "x.log", 5}, ChosenFiles::kNameAscending);
    list.insert({"/two/x.log", "x.log", 5}, ChosenFiles::kNameAscending);
    list.insert({"/three/x.log", "x.log", 5}, ChosenFiles::kNewestFirst);
    std::vector<std::string> paths;
    for (const ChosenFile& f : list.files()) paths.push_back(f.path);
    EXPECT_EQ(paths, (std::vector<std::string>{"/one/x.log", "/two/x.log", "/three/x.log"}));
}

TEST(ChosenFilesTest, HoldsAtMost500Files) {
    ChosenFiles list;
    for (std::size_t i = 0; i < ChosenFiles::kMaxFiles; ++i)
        ASSERT_TRUE(list.insert({"/f" + std::to_string(i), "f", 0}, ChosenFiles::kAsChosen));
    // A full list refuses an entry whatever the mode, rather than pushing out one already held.
    // Both refusals are counted, and clear resets that count along with the entries.
    EXPECT_FALSE(list.insert({"/late", "late", 0}, ChosenFiles::kNameAscending));
    EXPECT_FALSE(list.insert({"/later", "later", 0}, ChosenFiles::kAsChosen));
    EXPECT_EQ(list.size(), ChosenFiles::kMaxFiles);
    EXPECT_EQ(list.leftOut(), 2u);
    list.clear();
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.leftOut(), 0u);
}

}  // namespace
}  // namespace kelm
