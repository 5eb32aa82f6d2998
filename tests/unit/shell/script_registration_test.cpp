/*
 * Checks how registered scripts are kept in the profile as numbered key pairs, Script00 for the
 * entry text and Scfile00 for its file patterns. Lists are written to a temporary profile and read
 * back, with the raw file compared where the exact lines matter. The remaining tests take entry
 * texts apart into mode and path, and find an entry's number from those two.
 */
#include "shell/script_registration.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/posix_file_system.h"
#include "support/fixtures.h"

namespace kelm {

// This operator and PrintTo stand in kelm itself, not in the unnamed namespace: they are found
// through the namespace of RegisteredScript when vectors of it are compared or printed inside
// GoogleTest.
bool operator==(const RegisteredScript& a, const RegisteredScript& b) {
    return a.text == b.text && a.patterns == b.patterns;
}

void PrintTo(const RegisteredScript& s, std::ostream* os) {
    *os << "{" << s.text << " | " << s.patterns << "}";
}

namespace {

using test::cp932;
using test::TempDir;
using Scripts = std::vector<RegisteredScript>;

std::string profileWith(std::string_view lines) {
    return "[DazeDur Setup]\r\n" + std::string(lines);
}

// Two kanji and a full-width colon make six bytes in CP932, the prefix length that
// registeredScriptPath skips. addText has a prefix of the same length.
std::string switchText(std::string_view path) {
    return cp932(u8"切替：") + std::string(path);
}

std::string addText(std::string_view path) {
    return cp932(u8"追加：") + std::string(path);
}

// Pads to two digits as the profile keys do: 7 gives "07", 42 gives "42" and 100 stays "100".
std::string number2(std::size_t i) {
    return (i < 10 ? "0" : "") + std::to_string(i);
}

Scripts numberedScripts(std::size_t count) {
    Scripts scripts;
    for (std::size_t i = 0; i < count; ++i)
        scripts.push_back({switchText("/scripts/s" + number2(i) + ".scp"), "*." + number2(i)});
    return scripts;
}

TEST(ScriptRegistrationTest, ReadsUpToTheFirstMissingOrEndKey) {
    struct Case {
        const char* name;
        std::string lines;
        Scripts expected;
    };
    const std::string a = switchText("/s/a.scp");
    const std::string b = addText("/s/b.scp");
    // The Script key alone decides where the list ends. A "-" at 02 hides the old entry 03, and a
    // missing Script01 hides Script02. A missing Scfile key ends nothing and just leaves the
    // patterns empty, so the next entry is still read with its own.
    const Case cases[] = {
        {"none", "", {}},
        {"ended by -",
         "Scfile00=*.PCV\r\nScript00=" + a + "\r\nScfile01=*.LOG,NIF*.TXT\r\nScript01=" + b +
             "\r\nScfile02=-\r\nScript02=-\r\nScfile03=*.OLD\r\nScript03=" + a + "\r\n",
         {{a, "*.PCV"}, {b, "*.LOG,NIF*.TXT"}}},
        {"ended by a gap",
         "Script00=" + a + "\r\nScfile00=*.A\r\nScript02=" + b + "\r\n",
         {{a, "*.A"}}},
        {"a missing pattern key takes nothing",
         "Script00=" + a + "\r\nScript01=" + b + "\r\nScfile01=*.B\r\n",
         {{a, ""}, {b, "*.B"}}},
        {"an empty pattern list is kept", "Script00=" + a + "\r\nScfile00=\r\n", {{a, ""}}},
        {"keys in any letter case", "SCRIPT00=" + a + "\r\nscfile00=*.X\r\n", {{a, "*.X"}}},
    };
    TempDir dir;
    PosixFileSystem files;
    for (const Case& c : cases) {
        SettingsProfile profile(files, dir.write("dazedur.ini", profileWith(c.lines)));
        EXPECT_EQ(readRegisteredScripts(profile), c.expected) << c.name;
    }
}

TEST(ScriptRegistrationTest, WritesEntriesAndEndKeysInOneReplacement) {
    TempDir dir;
    PosixFileSystem files;
    SettingsProfile profile(files, dir.write("dazedur.ini", profileWith("ExecMode=1\r\n")));
    const Scripts two = {{switchText("/s/a.scp"), "*.PCV"}, {addText("/s/b.scp"), ""}};
    ASSERT_TRUE(writeRegisteredScripts(profile, two));
    // The unrelated ExecMode line stays in front. The pairs follow with Scfile before Script, an
    // empty pattern list still gets its key, and the end pair takes the first free number, 02.
    EXPECT_EQ(dir.read("dazedur.ini"),
              profileWith("ExecMode=1\r\nScfile00=*.PCV\r\nScript00=" + two[0].text +
                          "\r\nScfile01=\r\nScript01=" + two[1].text +
                          "\r\nScfile02=-\r\nScript02=-\r\n"));
    EXPECT_EQ(readRegisteredScripts(profile), two);

    // A shorter list cuts off the stale entries behind its end keys.
    ASSERT_TRUE(writeRegisteredScripts(profile, Scripts{two[1]}));
    EXPECT_EQ(readRegisteredScripts(profile), Scripts{two[1]});
    // One entry moves the end pair to 01, over what was the second entry. The "-" under 02 is left
    // from the longer list and is no longer reached by the reader.
    EXPECT_EQ(profile.readValue("Script01", 10), "-");
    EXPECT_EQ(profile.readValue("Scfile01", 10), "-");
    EXPECT_EQ(profile.readValue("Script02", 10), "-");

    // An empty list still writes its end pair, at 00; without it the old first entry would come
    // back on the next read.
    ASSERT_TRUE(writeRegisteredScripts(profile, Scripts{}));
    EXPECT_EQ(readRegisteredScripts(profile), Scripts{});
    EXPECT_EQ(profile.readValue("Script00", 10), "-");
    EXPECT_EQ(profile.readValue("Scfile00", 10), "-");
}

TEST(ScriptRegistrationTest, AHundredEntriesRoundTripWithoutEndKeys) {
    TempDir dir;
    PosixFileSystem files;
    SettingsProfile profile(files, dir.file("dazedur.ini"));
    // The keys have two digits, so 00 to 99 is all there is. Of 101 entries the last is dropped
    // without failing the write, and as no number is left for an end pair, the reader has to stop
    // after 99 by itself.
    Scripts many = numberedScripts(101);
    ASSERT_TRUE(writeRegisteredScripts(profile, many));
    // Takes off the entry numbered 100, which leaves the hundred that are expected back.
    many.pop_back();
    EXPECT_EQ(readRegisteredScripts(profile), many);
    const std::string text = dir.read("dazedur.ini");
    EXPECT_NE(text.find("Script99="), std::string::npos);
    EXPECT_EQ(text.find("Script100"), std::string::npos);
    EXPECT_EQ(text.find("=-\r\n"), std::string::npos);
}

TEST(ScriptRegistrationTest, AFailedWriteLeavesTheFileAsItWas) {
    TempDir dir;
    PosixFileSystem files;
    const std::string before = profileWith("Script00=" + switchText("/s/a.scp") + "\r\n");
    SettingsProfile profile(files, dir.write("dazedur.ini", before));
    // The line break inside the text would start a line of its own, "X=1", in the profile. The
    // write is refused as a whole and the file keeps its bytes.
    EXPECT_FALSE(writeRegisteredScripts(profile, Scripts{{switchText("/s/b\r\nX=1"), "*.B"}}));
    EXPECT_EQ(dir.read("dazedur.ini"), before);
}

TEST(ScriptRegistrationTest, EntryTextsCarryModeAndPath) {
    struct Case {
        std::string text;
        ScriptMode mode;
        std::string path;
    };
    // Text with neither word counts as Switch, even "abc", which is shorter than the prefix and so
    // has an empty path. In the "追加::" row the kanji take four bytes and the two colons the other
    // two, so the path still begins at byte six.
    const Case cases[] = {
        {switchText("/s/a.scp"), ScriptMode::Switch, "/s/a.scp"},
        {addText("/s/My Scripts/b.scp"), ScriptMode::Add, "/s/My Scripts/b.scp"},
        {cp932(u8"無効"), ScriptMode::None, ""},
        // Only the words count, and the path follows the six-byte prefix whatever it is.
        {cp932(u8"追加") + "::/s/c.scp", ScriptMode::Add, "/s/c.scp"},
        {"xxxxxx/s/d.scp", ScriptMode::Switch, "/s/d.scp"},
        {"abc", ScriptMode::Switch, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(registeredScriptMode(c.text), c.mode) << c.text;
        EXPECT_EQ(registeredScriptPath(c.text), c.path) << c.text;
    }
    EXPECT_EQ(registeredScriptText(ScriptMode::Switch, "/s/a.scp"), switchText("/s/a.scp"));
    EXPECT_EQ(registeredScriptText(ScriptMode::Add, "/s/a.scp"), addText("/s/a.scp"));
    // For None the path is dropped, so the text is the bare word.
    EXPECT_EQ(registeredScriptText(ScriptMode::None, "/s/a.scp"), cp932(u8"無効"));
}

TEST(ScriptRegistrationTest, TheNumberIsTheFirstEntryOfThatModeAndPath) {
    // Entries 0 and 3 share mode and path, and the lower number wins whatever their patterns.
    // Entries 1 and 2 share only the path, so the mode has to tell them apart.
    const Scripts scripts = {{switchText("/s/a.scp"), "*.A"},
                             {addText("/s/b.scp"), "*.B"},
                             {switchText("/s/b.scp"), "*.B"},
                             {switchText("/s/a.scp"), "*.A2"}};
    struct Case {
        ScriptMode mode;
        std::string path;
        std::int16_t number;
    };
    // The number is the position in the list, counted from 0. The same path under the other mode,
    // in other letter case or without its leading slash finds nothing.
    const Case cases[] = {
        {ScriptMode::Switch, "/s/a.scp", 0},
        {ScriptMode::Add, "/s/b.scp", 1},
        {ScriptMode::Switch, "/s/b.scp", 2},
        {ScriptMode::Add, "/s/a.scp", kNoRegisteredScript},
        // Paths keep their case on POSIX and compare exactly.
        {ScriptMode::Switch, "/S/A.SCP", kNoRegisteredScript},
        {ScriptMode::Switch, "s/a.scp", kNoRegisteredScript},
        {ScriptMode::None, "", kNoRegisteredScript},
    };
    for (const Case& c : cases)
        EXPECT_EQ(registeredScriptNumber(scripts, c.mode, c.path), c.number) << c.path;
}

}  // namespace
}  // namespace kelm
