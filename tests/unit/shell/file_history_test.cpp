/*
 * Checks the history of opened files through its whole round: the list in memory, its Fname keys
 * in the profile, and the update made when a window closes. The list runs from oldest to newest,
 * so additions go to the back and a full list loses its front. Reading starts at Fname0 and stops
 * at the first gap or "-", which makes unbroken keys part of the format. Tests that touch a
 * profile use a real file in a temporary directory, so the exact bytes written can be compared.
 */
#include "shell/file_history.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/settings.h"
#include "platform/instances.h"
#include "platform/posix_file_system.h"
#include "shell/closing_profile.h"
#include "support/fixtures.h"
#include "text/native_names.h"

namespace kelm {
namespace {

using test::cp932;
using test::TempDir;
using Strings = std::vector<std::string>;

// Puts the given lines under the profile's section header. Each line must bring its own CR LF.
std::string profileWith(std::string_view lines) {
    return "[DazeDur Setup]\r\n" + std::string(lines);
}

// One character serves as index: after 9 comes a for 10, and t for 29 is the last of the thirty
// keys.
TEST(FileHistoryTest, KeysRunThroughDigitsThenLetters) {
    EXPECT_EQ(fileHistoryKey(0), "Fname0");
    EXPECT_EQ(fileHistoryKey(9), "Fname9");
    EXPECT_EQ(fileHistoryKey(10), "Fnamea");
    EXPECT_EQ(fileHistoryKey(29), "Fnamet");
}

TEST(FileHistoryTest, ReadsUpToTheFirstMissingOrEndKey) {
    struct Case {
        const char* name;
        std::string lines;
        Strings expected;
    };
    std::string thirtyOne;
    Strings thirty;
    for (std::size_t i = 0; i < kFileHistoryEntries; ++i) {
        thirtyOne += fileHistoryKey(i) + "=#/log/" + std::to_string(i) + "\r\n";
        thirty.push_back("/log/" + std::to_string(i));
    }
    // Key u is index 30, one past the limit, so the reader must leave it out although no end key
    // stands before it.
    thirtyOne += "Fnameu=#/log/30\r\n";
    // In the gap case Fname2 is never reached because Fname1 is missing. The dropped character is
    // a whole one: the full-width mark takes two bytes in CP932, and both must go.
    const Case cases[] = {
        {"none", "", {}},
        {"ended by -", "Fname0=#/a.log\r\nFname1=-\r\nFname2=#/c.log\r\n", {"/a.log"}},
        {"ended by a gap", "Fname0=#/a.log\r\nFname2=#/c.log\r\n", {"/a.log"}},
        {"first character dropped",
         "Fname0=x/a.log\r\nFname1=" + cp932(u8"＃/日本.log") + "\r\n",
         {"/a.log", cp932(u8"/日本.log")}},
        {"thirty at most", thirtyOne, thirty},
    };
    TempDir dir;
    PosixFileSystem files;
    for (const Case& c : cases) {
        SettingsProfile profile(files, dir.write("dazedur.ini", profileWith(c.lines)));
        EXPECT_EQ(readFileHistory(profile), c.expected) << c.name;
    }
}

TEST(FileHistoryTest, WritesMarkedEntriesAndAnEndKey) {
    TempDir dir;
    PosixFileSystem files;
    SettingsProfile profile(files, dir.write("dazedur.ini", profileWith("Fname2=#/old\r\n")));
    ASSERT_TRUE(writeFileHistory(profile, Strings{"/a.log", "/b.log"}));
    // The end key takes the index after the last entry, here 2. Fname2 already exists, so its
    // value is replaced in place, while the two new keys are appended behind it.
    EXPECT_EQ(dir.read("dazedur.ini"),
              profileWith("Fname2=-\r\nFname0=#/a.log\r\nFname1=#/b.log\r\n"));
    EXPECT_EQ(readFileHistory(profile), (Strings{"/a.log", "/b.log"}));

    Strings many;
    // With 32 entries for 30 places the two oldest, /log/0 and /log/1, are dropped, and /log/2
    // becomes the first.
    for (int i = 0; i < 32; ++i) many.push_back("/log/" + std::to_string(i));
    ASSERT_TRUE(writeFileHistory(profile, many));
    const Strings read = readFileHistory(profile);
    ASSERT_EQ(read.size(), kFileHistoryEntries);
    EXPECT_EQ(read.front(), "/log/2");
    EXPECT_EQ(read.back(), "/log/31");
}

// A log whose name on disk is not UTF-8 comes back from the profile as the same path, and so
// opens again from the menu.
TEST(FileHistoryTest, NamesOnDiskOfAnyBytesComeBackUnchanged) {
    TempDir dir;
    PosixFileSystem files;
    const std::string diary = dir.writeNative(cp932(u8"日記.log"), "x");
    // The second name holds the bytes FF 80, which are not valid UTF-8. No such file is created,
    // as this entry tests the conversion alone.
    const Strings entries = {cp932FromNative(diary), cp932FromNative(dir.path() + "/\xFF\x80.log")};
    SettingsProfile profile(files, dir.write("dazedur.ini", profileWith("")));
    ASSERT_TRUE(writeFileHistory(profile, entries));
    // A second profile object reads the file again, so the values come from what was written and
    // not from the first object.
    const Strings read = readFileHistory(SettingsProfile(files, dir.file("dazedur.ini")));
    EXPECT_EQ(read, entries);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(nativeFromCp932(read[0]), diary);
    EXPECT_TRUE(files.status(read[0]));
}

TEST(FileHistoryTest, AddingMakesTheNewestEntry) {
    struct Case {
        const char* name;
        Strings history;
        std::string path;
        Strings expected;
    };
    Strings full;
    for (std::size_t i = 0; i < kFileHistoryEntries; ++i) full.push_back("/" + std::to_string(i));
    // The expected result lacks the front entry and has the new one at the back, so the size stays
    // the same.
    Strings fullAfter(full.begin() + 1, full.end());
    fullAfter.push_back("/new");
    // The overlong path has kFileHistoryBytes + 1 bytes. Refused paths leave the history as it
    // was; the one with CR LF would otherwise add an Fname1 line of its own to the profile.
    const Case cases[] = {
        {"to an empty history", {}, "/a", {"/a"}},
        {"after the others", {"/a", "/b"}, "/c", {"/a", "/b", "/c"}},
        {"an equal entry moves", {"/a", "/b", "/c"}, "/a", {"/b", "/c", "/a"}},
        {"a full history drops its oldest", full, "/new", fullAfter},
        {"an empty path", {"/a"}, "", {"/a"}},
        {"a path too long", {"/a"}, "/" + std::string(kFileHistoryBytes, 'x'), {"/a"}},
        {"a path that would break its line", {"/a"}, "/b\r\nFname1=#/c", {"/a"}},
    };
    for (const Case& c : cases) {
        Strings history = c.history;
        addToFileHistory(history, c.path);
        EXPECT_EQ(history, c.expected) << c.name;
    }
}

// Stands in for the other running instances: reports no file as open and counts the notices sent.
class CountingInstances final : public Instances {
public:
    bool isOpen(std::string_view) override { return false; }
    void notifyFileHistoryChanged() override { ++notices; }
    int notices = 0;
};

TEST(ClosingProfileTest, WritesWhatAClosedWindowLeaves) {
    TempDir dir;
    PosixFileSystem files;
    SettingsProfile profile(files, dir.write("dazedur.ini", profileWith("Fname0=#/a.log\r\n")));
    Settings settings;
    CountingInstances instances;
    ProfileClosing closing(profile, settings, instances);
    // Another instance added an entry since this one last read the history.
    dir.write("dazedur.ini", profileWith("Fname0=#/a.log\r\nFname1=#/b.log\r\nFname2=-\r\n"));
    // The history is read afresh before the change, so the other instance's /b.log survives and
    // /a.log moves behind it.
    closing.addToFileHistory("/a.log");
    EXPECT_EQ(readFileHistory(profile), (Strings{"/b.log", "/a.log"}));
    closing.fileHistoryChanged();
    // One notice after both calls: adding an entry sends none by itself, and fileHistoryChanged
    // has to be called for it.
    EXPECT_EQ(instances.notices, 1);
    closing.writeLine(7);
    closing.writeKeta(33);
    // The placement goes both to the profile, as five numbers joined by commas, and to the
    // settings in memory.
    closing.writeWindowMdi({10, 20, 300, 200, 1});
    EXPECT_EQ(profile.readNumber("Line"), 7);
    EXPECT_EQ(profile.readNumber("Keta"), 33);
    EXPECT_EQ(profile.readText("WindowMDI"), "10,20,300,200,1");
    EXPECT_EQ(settings.WindowMDI, (WindowPlacement{10, 20, 300, 200, 1}));
}

}  // namespace
}  // namespace kelm
