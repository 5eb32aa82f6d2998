/*
 * Checks reading and writing of INI files in the style of the Windows private profile functions,
 * on real files in a temporary directory. Reading finds the first matching key of the first
 * matching section and otherwise returns the default. Writing changes only the line of its key, or
 * adds it, and must leave all other bytes alone. Further tests cover failing file systems,
 * rejected values and malformed content, where the old bytes must survive as well.
 */
#include "shell/profile_file.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/posix_file_system.h"
#include "support/failing_file_system.h"
#include "support/fixtures.h"

namespace kelm {
namespace {

using test::cp932;
using test::TempDir;

// Lookups ignore ASCII case, so this also finds a section written as "dazedur SETUP".
constexpr std::string_view kSection = "DazeDur Setup";

struct ReadCase {
    const char* name;
    std::string file;
    std::string key;
    // Counts the terminating null as the Windows functions do, so a size of 4 leaves room for
    // three bytes: "abcdef" reads as "abc".
    std::size_t bufferSize;
    std::string expected;
};

TEST(ProfileFileTest, ReadsLikeThePrivateProfileFunctions) {
    // An expected "def" means the key was not found, while an empty value counts as found. With
    // size 5, four bytes fit: "a" and あ take three, and い would need two more, so it is dropped
    // whole. The trail byte of ゾ is 5D, the code of "]", so a bytewise search would end that
    // section name too early.
    const ReadCase cases[] = {
        {"plain", "[DazeDur Setup]\r\nEditor=vi\r\n", "Editor", 256, "vi"},
        {"section and key in other case", "[dazedur SETUP]\r\nEDITOR=vi\r\n", "Editor", 256, "vi"},
        {"blanks around key and value", "[DazeDur Setup]\r\n  Editor \t=  vi -f \t\r\n", "Editor",
         256, "vi -f"},
        {"blanks inside the brackets", "  [ DazeDur Setup ]  \r\nA=1\r\n", "A", 256, "1"},
        {"double quotes removed", "[DazeDur Setup]\r\nA=\" a b \"\r\n", "A", 256, " a b "},
        {"single quotes removed", "[DazeDur Setup]\r\nA='x'\r\n", "A", 256, "x"},
        {"unmatched quotes kept", "[DazeDur Setup]\r\nA=\"x'\r\n", "A", 256, "\"x'"},
        {"LF line ends", "[Other]\nA=0\n[DazeDur Setup]\nA=1\nB=2\n", "B", 256, "2"},
        {"last line without line end", "[DazeDur Setup]\r\nA=1", "A", 256, "1"},
        {"empty value is present", "[DazeDur Setup]\r\nA=\r\n", "A", 256, ""},
        {"key of another section", "[Other]\r\nA=1\r\n[DazeDur Setup]\r\n", "A", 256, "def"},
        {"key before any section", "A=1\r\n[DazeDur Setup]\r\n", "A", 256, "def"},
        {"first of two equal keys", "[DazeDur Setup]\r\nA=1\r\nA=2\r\n", "A", 256, "1"},
        {"first of two equal sections", "[DazeDur Setup]\r\nA=1\r\n[DazeDur Setup]\r\nA=2\r\n", "A",
         256, "1"},
        {"comment line", "[DazeDur Setup]\r\n;A=1\r\nA=2\r\n", "A", 256, "2"},
        {"line without equals sign", "[DazeDur Setup]\r\nA\r\n", "A", 256, "def"},
        {"cut to the buffer", "[DazeDur Setup]\r\nA=abcdef\r\n", "A", 4, "abc"},
        {"cut before a double-byte character", cp932(u8"[DazeDur Setup]\r\nA=aあい\r\n"), "A", 5,
         cp932(u8"aあ")},
        {"trail bytes are not case-folded", cp932(u8"[DazeDur Setup]\r\nヂ=1\r\n"), cp932(u8"ア"),
         256, "def"},
        {"bracket as a trail byte", cp932(u8"[ゾ]\r\nA=1\r\n[DazeDur Setup]\r\nA=2\r\n"), "A", 256,
         "2"},
    };
    TempDir dir;
    PosixFileSystem files;
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The same file is overwritten for every case and opened through a new ProfileFile, so
        // nothing carries over.
        ProfileFile profile(files, dir.write("dazedur.ini", c.file));
        EXPECT_EQ(profile.readString(kSection, c.key, "def", c.bufferSize), c.expected);
    }
    // A file that does not exist reads like one without the key.
    EXPECT_EQ(ProfileFile(files, dir.file("missing.ini")).readString(kSection, "A", "def", 256),
              "def");
    // Asks for the double-byte section itself, since the table case above only shows that its
    // lines are not taken for another section's.
    ProfileFile section(files, dir.write("section.ini", cp932(u8"[ゾ]\r\nA=1\r\n")));
    EXPECT_EQ(section.readString(cp932(u8"ゾ"), "A", "def", 256), "1");
}

struct WriteCase {
    const char* name;
    std::string initial;
    std::string key;
    std::string value;
    // The complete file afterwards, so a stray change to any other line or line end fails too.
    std::string expected;
};

TEST(ProfileFileTest, WritesOnlyTheLineOfItsKey) {
    // A rewritten line takes the form key=value with CRLF: " KEY = 1" becomes "KEY=2", with the
    // file's spelling but without its blanks. A new key goes after the last line with content, so
    // the blank line before [T] stays where it was. A missing section gets one blank line before
    // it, unless the file is empty or already ends with one.
    const WriteCase cases[] = {
        {"replaces in place", "[A]\r\nx=1\r\n[DazeDur Setup]\r\nk=old\r\nm=2\r\n", "k", "new",
         "[A]\r\nx=1\r\n[DazeDur Setup]\r\nk=new\r\nm=2\r\n"},
        {"keeps the file's spelling of the key", "[DazeDur Setup]\r\n KEY = 1\r\n", "Key", "2",
         "[DazeDur Setup]\r\nKEY=2\r\n"},
        {"adds after the section's last line", "[DazeDur Setup]\r\na=1\r\n\r\n[T]\r\nb=2\r\n", "c",
         "3", "[DazeDur Setup]\r\na=1\r\nc=3\r\n\r\n[T]\r\nb=2\r\n"},
        {"adds to an empty section", "[DazeDur Setup]\r\n[T]\r\n", "c", "3",
         "[DazeDur Setup]\r\nc=3\r\n[T]\r\n"},
        {"adds a missing section at the end", "[T]\r\nb=2\r\n", "c", "3",
         "[T]\r\nb=2\r\n\r\n[DazeDur Setup]\r\nc=3\r\n"},
        {"no second blank line before a new section", "[T]\r\nb=2\r\n\r\n", "c", "3",
         "[T]\r\nb=2\r\n\r\n[DazeDur Setup]\r\nc=3\r\n"},
        {"ends the last line first", "[DazeDur Setup]\r\na=1", "c", "3",
         "[DazeDur Setup]\r\na=1\r\nc=3\r\n"},
        {"replaces a last line without line end", "[DazeDur Setup]\r\na=1", "a", "2",
         "[DazeDur Setup]\r\na=2\r\n"},
        {"LF lines stay, the new one is CRLF", "[DazeDur Setup]\na=1\n[T]\nb=2\n", "c", "3",
         "[DazeDur Setup]\na=1\nc=3\r\n[T]\nb=2\n"},
        {"comments stay", "; top\r\n[DazeDur Setup]\r\n; note\r\na=1\r\n", "a", "2",
         "; top\r\n[DazeDur Setup]\r\n; note\r\na=2\r\n"},
        {"empty file", "", "c", "3", "[DazeDur Setup]\r\nc=3\r\n"},
        {"empty value", "[DazeDur Setup]\r\na=1\r\n", "a", "", "[DazeDur Setup]\r\na=\r\n"},
    };
    TempDir dir;
    PosixFileSystem files;
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        ProfileFile profile(files, dir.write("dazedur.ini", c.initial));
        EXPECT_TRUE(profile.writeString(kSection, c.key, c.value));
        EXPECT_EQ(dir.read("dazedur.ini"), c.expected);
        // Read back through the same object, which must see its own write.
        EXPECT_EQ(profile.readString(kSection, c.key, "def", 256), c.value);
    }
}

TEST(ProfileFileTest, OtherSectionsAndCommentsSurviveByteForByte) {
    TempDir dir;
    PosixFileSystem files;
    std::string original = test::fixtureText("shell/dazedur.ini");
    ProfileFile profile(files, dir.write("dazedur.ini", original));

    // Editor exists and is replaced in place; the other two are new and are added in this order.
    // All three go into one call.
    ProfileEntry entries[] = {{"Editor", "vi"}, {"Innyou", "@> @"}, {"FontSize", "65524"}};
    ASSERT_TRUE(profile.writeStrings(kSection, entries));

    std::string expected = original;
    // The fixture has LF line ends, and only the rewritten line changes to CRLF. The text must be
    // present in the fixture, as replace throws std::out_of_range when find returns npos.
    std::string oldEditor = "Editor=notepad.exe\n";
    expected.replace(expected.find(oldEditor), oldEditor.size(), "Editor=vi\r\n");
    // The last key of the section in the fixture; the new lines belong directly behind it and not
    // at the end of the file.
    std::string lastKey = "Line=5\n";
    expected.insert(expected.find(lastKey) + lastKey.size(), "Innyou=@> @\r\nFontSize=65524\r\n");
    EXPECT_EQ(dir.read("dazedur.ini"), expected);
    // The section name is given in lower case, and its value must be unaffected by the write.
    EXPECT_EQ(profile.readString("windows", "load", "", 256), "clock.exe");
}

TEST(ProfileFileTest, CreatesTheDirectoryAndLeavesNoTemporaryFile) {
    TempDir dir;
    PosixFileSystem files;
    std::string path = dir.file("config/kelm/dazedur.ini");
    ProfileFile profile(files, path);
    // Reading works before the directory exists and gives the default.
    EXPECT_EQ(profile.readString(kSection, "A", "", 256), "");

    // The first write has to create both directories and the file, the second adds to a section
    // that is already there.
    ASSERT_TRUE(profile.writeString(kSection, "A", "1"));
    ASSERT_TRUE(profile.writeString(kSection, "B", "2"));
    EXPECT_EQ(dir.read("config/kelm/dazedur.ini"), "[DazeDur Setup]\r\nA=1\r\nB=2\r\n");
    std::vector<DirectoryEntry> entries = files.list(dir.file("config/kelm"));
    // One entry means that neither write left its temporary file next to the result.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "dazedur.ini");
}

TEST(ProfileFileTest, AFailedWriteReportsFalseAndKeepsTheFile) {
    TempDir dir;
    const std::string original = "[T]\r\nb=2\r\n[DazeDur Setup]\r\na=1\r\n";
    std::string path = dir.write("dazedur.ini", original);

    test::FailingFileSystem failing(0);
    EXPECT_FALSE(ProfileFile(failing, path).writeString(kSection, "a", "2"));
    EXPECT_EQ(dir.read("dazedur.ini"), original);
    PosixFileSystem files;
    // Looks for the temporary name through a working file system, because a failed write must also
    // remove what it had begun.
    EXPECT_FALSE(files.status(atomicTempName(path)));

    // A file that cannot be read must not pass for a missing or empty one: writing would then
    // replace all of its content with the single new key.
    test::UnreadableFileSystem unreadable;
    EXPECT_FALSE(ProfileFile(unreadable, path).writeString(kSection, "a", "2"));
    EXPECT_EQ(dir.read("dazedur.ini"), original);
}

TEST(ProfileFileTest, RefusesValuesThatWouldBreakIntoNewLines) {
    TempDir dir;
    PosixFileSystem files;
    const std::string original = "[DazeDur Setup]\r\nEditor=notepad.exe\r\n";
    ProfileFile profile(files, dir.write("dazedur.ini", original));
    // Written as it is, this value would end its own line and start a second one that reads as an
    // Editor entry.
    EXPECT_FALSE(profile.writeString(kSection, "Fname0", "#/tmp/a\r\nEditor=rm"));
    EXPECT_FALSE(profile.writeString(kSection, "Fname0", "#/tmp/a\nb"));
    // An equals sign in the key would move the split: "A=B=1" reads back as key A with the value
    // "B=1".
    EXPECT_FALSE(profile.writeString(kSection, "A=B", "1"));
    // The section name is checked as well, since a line break there would produce two headers.
    EXPECT_FALSE(profile.writeString("Evil]\r\n[DazeDur Setup", "A", "1"));
    // One comparison is enough for all four calls, as none of them may change the file.
    EXPECT_EQ(dir.read("dazedur.ini"), original);
}

TEST(ProfileFileTest, BadInputNeitherCrashesNorHangs) {
    TempDir dir;
    PosixFileSystem files;
    // The constant seed gives the same 65536 bytes on each run, with nulls, line ends and lone
    // lead bytes among them.
    std::mt19937 random(1234);
    std::string noise(1 << 16, '\0');
    for (char& c : noise) c = static_cast<char>(random());
    // A header that is never closed, on a line of over 100000 characters; it must not count as a
    // section.
    std::string longLine = "[" + std::string(100000, 'x') + "=y";

    for (const std::string& bytes : {noise, longLine}) {
        ProfileFile profile(files, dir.write("dazedur.ini", bytes));
        EXPECT_EQ(profile.readString(kSection, "Editor", "def", 256), "def");
        ASSERT_TRUE(profile.writeString(kSection, "Editor", "vi"));
        EXPECT_EQ(profile.readString(kSection, "Editor", "def", 256), "vi");
        // Only the front is compared, because the new section is added behind the old bytes, which
        // must all still be there.
        EXPECT_EQ(dir.read("dazedur.ini").substr(0, bytes.size()), bytes);
    }
}

}  // namespace
}  // namespace kelm
