/*
 * Checks the search history's form in the profile, where Search0 holds the oldest string and each
 * value starts with a marker character. The reader is given hand-written profiles, the writer is
 * checked by raw text and by reading back, and the last test goes through load, add and save as
 * repeated searches would.
 */
#include "shell/search_history.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/posix_file_system.h"
#include "support/fixtures.h"

namespace kelm {
namespace {

using test::cp932;
using test::TempDir;
using Strings = std::vector<std::string>;

std::string profileWith(std::string_view lines) {
    return "[DazeDur Setup]\r\n" + std::string(lines);
}

TEST(SearchHistoryProfileTest, ReadsUpToTheFirstMissingOrEndKey) {
    struct Case {
        const char* name;
        std::string lines;
        Strings expected;
    };
    const std::string sjisEntry = cp932(u8"#日本語");
    // An empty value ends the list just as a missing key or "-" does. One leading character is
    // dropped without looking at it, both bytes of it if it is double-byte. The marker does not
    // count towards the 40 bytes: "#" and 50 letters give 40 letters. Search10 is not read.
    const Case cases[] = {
        {"none", "", {}},
        {"ended by -",
         "Search0=#abc\r\nSearch1=" + sjisEntry + "\r\nSearch2=-\r\nSearch3=#old\r\n",
         {"abc", cp932(u8"日本語")}},
        {"ended by a gap", "Search0=#a\r\nSearch2=#c\r\n", {"a"}},
        {"ended by an empty value", "Search0=#a\r\nSearch1=\r\nSearch2=#c\r\n", {"a"}},
        {"first character dropped whatever it is", "Search0=xabc\r\n", {"abc"}},
        {"a first double-byte character dropped whole",
         "Search0=" + cp932(u8"＃abc") + "\r\n",
         {"abc"}},
        {"40 bytes kept", "Search0=#" + std::string(50, 'y') + "\r\n", {std::string(40, 'y')}},
        {"ten at most",
         "Search0=#0\r\nSearch1=#1\r\nSearch2=#2\r\nSearch3=#3\r\nSearch4=#4\r\nSearch5=#5\r\n"
         "Search6=#6\r\nSearch7=#7\r\nSearch8=#8\r\nSearch9=#9\r\nSearch10=#10\r\n",
         {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}},
    };
    TempDir dir;
    PosixFileSystem files;
    for (const Case& c : cases) {
        SettingsProfile profile(files, dir.write("dazedur.ini", profileWith(c.lines)));
        EXPECT_EQ(readSearchHistory(profile), c.expected) << c.name;
    }
}

TEST(SearchHistoryProfileTest, WritesMarkedEntriesAndAnEndKey) {
    TempDir dir;
    PosixFileSystem files;
    SettingsProfile profile(files, dir.write("dazedur.ini", profileWith("Other=1\r\n")));
    // Without the marker a search for "-" would look like the end key. Two strings fill 0 and 1,
    // so the end key is Search2, and the unrelated line is kept.
    ASSERT_TRUE(writeSearchHistory(profile, Strings{"abc", cp932(u8"ガイド")}));
    EXPECT_EQ(dir.read("dazedur.ini"), profileWith("Other=1\r\nSearch0=#abc\r\nSearch1=#" +
                                                   cp932(u8"ガイド") + "\r\nSearch2=-\r\n"));

    // Fewer entries than before: the end key cuts off the stale ones.
    ASSERT_TRUE(writeSearchHistory(profile, Strings{"x"}));
    EXPECT_EQ(readSearchHistory(profile), Strings{"x"});
    EXPECT_EQ(profile.readValue("Search1", 10), "-");
    // This "-" is left from the first write; the reader already stops at Search1.
    EXPECT_EQ(profile.readValue("Search2", 10), "-");
}

TEST(SearchHistoryProfileTest, TenEntriesNeedNoEndKey) {
    TempDir dir;
    PosixFileSystem files;
    SettingsProfile profile(files, dir.file("dazedur.ini"));
    Strings eleven;
    // Eleven strings, s0 to s10, are one more than fits. The oldest is dropped, so s1 lands in
    // Search0 and s10 in Search9, and with all ten keys in use there is no end key.
    for (int i = 0; i <= 10; ++i) eleven.push_back("s" + std::to_string(i));
    ASSERT_TRUE(writeSearchHistory(profile, eleven));
    Strings newestTen(eleven.begin() + 1, eleven.end());
    EXPECT_EQ(readSearchHistory(profile), newestTen);
    EXPECT_EQ(dir.read("dazedur.ini").find("Search10"), std::string::npos);
}

TEST(SearchHistoryProfileTest, StoreMovesARepeatedStringToTheNewestPlace) {
    TempDir dir;
    PosixFileSystem files;
    SettingsProfile profile(files, dir.file("dazedur.ini"));
    ProfileSearchHistory store(profile);
    // Each round reads the list from the profile and saves it again. The second "a" turns a, b, c
    // into b, c, a, leaving no copy in the old place.
    for (std::string_view text : {"a", "b", "c", "a"}) {
        Strings entries = store.loadSearchHistory();
        addToSearchHistory(entries, text);
        store.saveSearchHistory(entries);
    }
    EXPECT_EQ(store.loadSearchHistory(), (Strings{"b", "c", "a"}));
}

}  // namespace
}  // namespace kelm
