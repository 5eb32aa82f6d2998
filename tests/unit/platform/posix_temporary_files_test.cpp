// The private directory of the files put in the temporary directory.

#include "platform/posix_temporary_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "support/fixtures.h"

namespace kelm {
namespace {

// A path that cannot be examined gives 0, which equals none of the modes expected below, so a
// missing file fails those checks too.
unsigned modeOf(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 0777 : 0;
}

bool exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

// Points TMPDIR at a directory of the test's own, so that PosixTemporaryFiles puts its files where
// the test can inspect them. The variable belongs to the whole process, so TearDown has to put it
// back.
class PosixTemporaryFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* old = std::getenv("TMPDIR");
        if (old != nullptr) m_oldTmp = old;
        ::setenv("TMPDIR", m_root.path().c_str(), 1);
    }
    void TearDown() override {
        // An empty saved value stands for a variable that was not set.
        if (m_oldTmp.empty())
            ::unsetenv("TMPDIR");
        else
            ::setenv("TMPDIR", m_oldTmp.c_str(), 1);
    }

    test::TempDir m_root;
    std::string m_oldTmp;
};

TEST_F(PosixTemporaryFilesTest, FilesOnlyTheUserCanReachInADirectoryOfTheirOwn) {
    // Declared outside the block so that the paths outlive the object, whose destructor is what
    // the last two checks are about.
    std::string directory, first, second;
    {
        PosixTemporaryFiles temporary;
        first = temporary.createFile().value_or("");
        second = temporary.createFile().value_or("");
        directory = temporary.directory();
        ASSERT_FALSE(first.empty());
        EXPECT_NE(first, second);
        // rfind with position 0 can only match at the start, so a result of 0 means the path
        // begins with this prefix.
        EXPECT_EQ(directory.rfind(m_root.path() + "/", 0), 0u);
        EXPECT_EQ(first.rfind(directory + "/", 0), 0u);
        EXPECT_EQ(modeOf(directory), 0700u);
        EXPECT_EQ(modeOf(first), 0600u);
    }
    // Gone with what was left in it.
    EXPECT_FALSE(exists(first));
    EXPECT_FALSE(exists(directory));
}

TEST_F(PosixTemporaryFilesTest, EveryRunOfTheProgramHasItsOwn) {
    // Two objects alive at once in one process stand in for two runs of the program.
    PosixTemporaryFiles a, b;
    ASSERT_TRUE(a.createFile());
    ASSERT_TRUE(b.createFile());
    EXPECT_NE(a.directory(), b.directory());
}

// A person sees what the file holds by its stem and extension; the part between keeps two
// files of one stem apart, and a stem cannot lead out of the directory.
TEST_F(PosixTemporaryFilesTest, NamedFilesKeepTheirStemAndExtension) {
    PosixTemporaryFiles temporary;
    const std::string first = temporary.createNamedFile("FCOMPUTE", ".@_@").value_or("");
    const std::string second = temporary.createNamedFile("FCOMPUTE", ".@_@").value_or("");
    ASSERT_FALSE(first.empty());
    EXPECT_NE(first, second);
    const std::string prefix = temporary.directory() + "/FCOMPUTE-";
    EXPECT_EQ(first.rfind(prefix, 0), 0u) << first;
    EXPECT_TRUE(first.ends_with(".@_@")) << first;
    // Between prefix and extension lie the six characters that keep names apart; the last four are
    // ".@_@".
    EXPECT_EQ(first.size(), prefix.size() + 6 + 4);
    EXPECT_EQ(modeOf(first), 0600u);
    // A slash is refused in the stem and in the extension alike, since either could move the file
    // to another directory.
    EXPECT_FALSE(temporary.createNamedFile("../up", ".@_@"));
    EXPECT_FALSE(temporary.createNamedFile("stem", "/x"));
}

TEST_F(PosixTemporaryFilesTest, NoDirectoryNoFile) {
    ::setenv("TMPDIR", m_root.file("missing").c_str(), 1);
    // TMPDIR names a directory that does not exist. It is not created on demand, so createFile
    // gives no path.
    PosixTemporaryFiles temporary;
    EXPECT_FALSE(temporary.createFile());
}

}  // namespace
}  // namespace kelm
