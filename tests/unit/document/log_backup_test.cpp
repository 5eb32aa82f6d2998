/*
 * Checks how the path of a log's backup is built and how the log is copied to it. The path checks
 * compare strings and expect no result where the path would grow too long. The copy checks work on
 * real files and look at the target as well as at the temporary name derived from it, because a
 * copy has to replace the target completely or leave it as it was.
 */
#include "document/log_backup.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/path_rules.h"
#include "platform/posix_file_system.h"
#include "support/failing_file_system.h"
#include "support/fixtures.h"

namespace kelm {
namespace {

using namespace std::string_literals;

TEST(LogBackupTest, TheSuffixReplacesTheExtensionOfTheNameOnly) {
    PosixPathRules paths;
    struct Case {
        std::string log;
        std::optional<std::string> backup;
    };
    // A dot counts as the start of an extension only inside the name and not as its first
    // character. The 150-letter directory gives a backup path of 157 bytes, which is accepted; the
    // 154-letter one would give 161 and yields nothing.
    const std::vector<Case> cases = {
        {"/logs/A.LOG", "/logs/A.SAV"},
        {"/logs/nifty.0401.log", "/logs/nifty.0401.SAV"},
        {"/logs/noext", "/logs/noext.SAV"},
        {"/my.logs/noext", "/my.logs/noext.SAV"},
        {"/logs/.log", "/logs/.log.SAV"},
        {"/" + std::string(150, 'd') + "/a.log", "/" + std::string(150, 'd') + "/a.SAV"},
        {"/" + std::string(154, 'd') + "/a", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(suffixBackupPath(paths, c.log, "SAV"), c.backup) << c.log;
}

TEST(LogBackupTest, TheDirectoryBackupKeepsTheLogsName) {
    PosixPathRules paths;
    EXPECT_EQ(directoryBackupPath(paths, "/bak", "/logs/A.LOG"), "/bak/A.LOG");
    EXPECT_EQ(directoryBackupPath(paths, "/bak/", "/logs/A.LOG"), "/bak/A.LOG");
    EXPECT_EQ(directoryBackupPath(paths, "/" + std::string(160, 'b'), "/logs/A.LOG"), std::nullopt);
}

TEST(LogBackupTest, TheCopyHoldsEveryByteOfTheLog) {
    test::TempDir dir;
    PosixFileSystem files;
    // The s suffix builds the string with its full length, so the text behind the NUL byte is part
    // of what must be copied.
    const std::string bytes = "one\r\ntwo\n\0th\x1Aree\n"s + std::string(200000, 'x') + "\nlast";
    std::string log = dir.write("a.log", bytes);
    std::string target = dir.file("copy.log");
    ASSERT_TRUE(copyLogExactly(files, log, target));
    EXPECT_EQ(dir.read("copy.log"), bytes);
    EXPECT_FALSE(files.status(atomicTempName(target)));
}

TEST(LogBackupTest, AFailedCopyLeavesTheOldBackupWhole) {
    test::TempDir dir;
    std::string log = dir.write("a.log", std::string(100000, 'n') + "\n");
    std::string target = dir.write("copy.log", "old backup");
    // The three failing copies share one target, so the checks at the end cover what is left after
    // each of them.
    test::FailingFileSystem failing(5000);
    EXPECT_FALSE(copyLogExactly(failing, log, target));
    test::UnreadableFileSystem unreadable;
    EXPECT_FALSE(copyLogExactly(unreadable, log, target));
    PosixFileSystem files;
    EXPECT_FALSE(copyLogExactly(files, dir.file("missing.log"), target));
    EXPECT_EQ(dir.read("copy.log"), "old backup");
    EXPECT_FALSE(files.status(atomicTempName(target)));
}

}  // namespace
}  // namespace kelm
