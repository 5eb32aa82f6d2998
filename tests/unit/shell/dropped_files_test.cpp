/*
 * Checks how native paths dropped on the window become chosen files. droppedFiles converts each
 * path to the program's own encoding, skips those that are too long and counts those beyond the
 * file limit. It does not require the file to exist, which is left to the opening step.
 */
#include "shell/dropped_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/posix_file_system.h"
#include "support/fixed_clock.h"
#include "support/fixtures.h"
#include "support/scripted_user_interface.h"
#include "text/native_names.h"

namespace kelm {
namespace {

using Strings = std::vector<std::string>;

class DroppedFilesTest : public ::testing::Test {
protected:
    ChosenFiles drop(const Strings& nativePaths) { return droppedFiles(nativePaths, m_platform); }

    test::TempDir m_dir;
    test::ScriptedUserInterface m_ui;
    PosixFileSystem m_files;
    PosixPathRules m_paths;
    test::FixedClock m_clock;
    Platform m_platform{m_ui, m_files, m_paths, m_clock};
};

// Any name opens, one an old archive gave CP932 bytes too; only the length stops a path.
TEST_F(DroppedFilesTest, PathsAreTakenInOrderUpToTheirLengthLimit) {
    const std::string plain = m_dir.write("a.log", "x");
    // The name on disk is made of raw CP932 bytes, which are not valid UTF-8.
    const std::string diary = m_dir.writeNative(test::cp932(u8"日記.log"), "x");
    const std::string prefix = m_dir.path() + "/";
    // Padding with kDroppedPathBytes - prefix.size() letters makes the path exactly as long as
    // allowed, so one more letter is too long.
    const std::string longest = prefix + std::string(kDroppedPathBytes - prefix.size(), 'n');
    const std::string tooLong = longest + "n";
    const ChosenFiles files = drop({diary, tooLong, plain, longest});
    Strings paths;
    for (const ChosenFile& file : files.files()) paths.push_back(file.path);
    EXPECT_EQ(paths, (Strings{cp932FromNative(diary), plain, longest}));
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(legibleName(files.files()[0].name), test::cp932(u8"日記.log"));
    EXPECT_GT(files.files()[0].modified, 0);
    // The converted path has to lead back to the file with the raw bytes in its name, or it could
    // not be opened.
    EXPECT_TRUE(m_files.status(files.files()[0].path));
    EXPECT_EQ(files.files()[2].modified, 0);  // it does not exist: opening it will say so
    EXPECT_TRUE(m_ui.errors().empty());
}

TEST_F(DroppedFilesTest, FilesPastTheLimitAreCounted) {
    // One path repeated is enough, since repeats are not merged: three more than the limit leaves
    // three out.
    const Strings paths(ChosenFiles::kMaxFiles + 3, m_dir.write("a.log", "x"));
    const ChosenFiles files = drop(paths);
    EXPECT_EQ(files.size(), ChosenFiles::kMaxFiles);
    EXPECT_EQ(files.leftOut(), 3u);
}

}  // namespace
}  // namespace kelm
