/*
 * Runs PosixFileSystem on real files in a fresh TempDir for each test and then checks
 * replaceFileAtomically, which takes the file system as an argument so that a failing one can be
 * put in its place. Writers come from openWriter and are used in the order write, flushAndSync
 * where wanted, close. Results are read back through the file system under test or through the
 * fixture, so a test can tell what is on disk from what the class reports.
 */
#include "platform/posix_file_system.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>

#include "support/failing_file_system.h"
#include "support/fixtures.h"
#include "text/native_names.h"

namespace kelm {
namespace {

using test::cp932;
using test::TempDir;

TEST(PosixFileSystem, CodePage932PathsAreUtf8OnDisk) {
    TempDir dir;
    PosixFileSystem fs;
    std::string name = cp932(u8"会議室.LOG");
    std::string path = dir.file(name);
    auto writer = fs.openWriter(path, WriteMode::Create);
    ASSERT_TRUE(writer);
    ASSERT_TRUE(writer->write("abc") && writer->flushAndSync() && writer->close());

    EXPECT_EQ(dir.read(name), "abc");
    std::vector<DirectoryEntry> entries = fs.list(dir.path());
    ASSERT_EQ(entries.size(), 1u);
    // The listing gives back the CP932 bytes that openWriter was given, so callers can compare and
    // reuse names without knowing the form on disk.
    EXPECT_EQ(entries[0].name, name);
    EXPECT_EQ(entries[0].status.size, 3);
}

// Names from old archives are CP932 bytes on disk: listed, they name the same file again, and
// a file named after them gets a name of the same bytes.
TEST(PosixFileSystem, NamesThatAreNotUtf8ListOpenAndAreWrittenAsTheyAre) {
    TempDir dir;
    PosixFileSystem fs;
    dir.writeNative(cp932(u8"日記.log"), "abc");
    std::vector<DirectoryEntry> entries = fs.list(dir.path());
    ASSERT_EQ(entries.size(), 1u);
    // The listed name is not plain CP932 text: legibleName is needed to show it, while readAll
    // takes it exactly as listed. Code that keeps a name for opening must keep this form, not the
    // legible one.
    const std::string name = entries[0].name;
    EXPECT_EQ(legibleName(name), cp932(u8"日記.log"));
    EXPECT_EQ(fs.readAll(dir.path() + "/" + name), "abc");

    // Only the part after the last dot is changed, so the stem keeps its listed form. readNative
    // then looks for the raw CP932 name, which is found only if the stem went back to its old
    // bytes.
    const std::string memory = name.substr(0, name.rfind('.')) + ".ZEB";
    auto writer = fs.openWriter(dir.path() + "/" + memory, WriteMode::Create);
    ASSERT_TRUE(writer && writer->write("z") && writer->close());
    EXPECT_EQ(dir.readNative(cp932(u8"日記.ZEB")), "z");
    EXPECT_EQ(fs.list(dir.path()).size(), 2u);
}

TEST(PosixFileSystem, ReadAtSeesWhatWasAppendedSinceTheLastRead) {
    TempDir dir;
    PosixFileSystem fs;
    std::string path = dir.write("a.log", "first\n");
    char buf[64];
    // The six bytes of "first\n" are fewer than the buffer holds. This read comes before the
    // append on purpose: a size or handle kept from it would show up as a stale answer in the next
    // one.
    EXPECT_EQ(fs.readAt(path, 0, buf, sizeof buf), 6);

    auto writer = fs.openWriter(path, WriteMode::Append);
    ASSERT_TRUE(writer && writer->write("second\n") && writer->close());
    ASSERT_EQ(fs.readAt(path, 6, buf, sizeof buf), 7);
    EXPECT_EQ(std::string(buf, 7), "second\n");
    // The file now has 13 bytes. An offset beyond them gives 0, as at the end of a file, while a
    // file that cannot be opened gives -1, so callers can tell the two apart.
    EXPECT_EQ(fs.readAt(path, 100, buf, sizeof buf), 0);
    EXPECT_EQ(fs.readAt(dir.file("missing"), 0, buf, sizeof buf), -1);
}

TEST(PosixFileSystem, StatusRenameRemoveAndDirectories) {
    TempDir dir;
    PosixFileSystem fs;
    EXPECT_FALSE(fs.status(dir.file("none")));
    ASSERT_TRUE(fs.makeDirectory(dir.file("sub")));
    EXPECT_TRUE(fs.status(dir.file("sub"))->isDirectory);
    std::string a = dir.write("a", "1");
    // The target lies in a subdirectory, which has to exist before the rename.
    ASSERT_TRUE(fs.rename(a, dir.file("sub/b")));
    EXPECT_FALSE(fs.status(a));
    EXPECT_EQ(fs.readAll(dir.file("sub/b")), "1");
    EXPECT_TRUE(fs.remove(dir.file("sub/b")));
    EXPECT_FALSE(fs.readAll(dir.file("sub/b")));
}

TEST(PosixFileSystem, ReadAllReadsPastTheFirstBlock) {
    TempDir dir;
    PosixFileSystem fs;
    std::string big(200000, 'x');
    // This byte is Ctrl-Z, the end-of-file mark of DOS text files; here it must come through as
    // data like the rest.
    big[150000] = '\x1a';
    EXPECT_EQ(fs.readAll(dir.write("big", big)), big);
}

// A write the system stores only in part (here past a file size limit) leaves the file as it
// was, so that writing the text again does not repeat its first part.
TEST(PosixFileSystem, AWriteThatFailsPartWayLeavesTheFileAsItWas) {
    TempDir dir;
    PosixFileSystem fs;
    const std::string path = dir.write("topic.log", std::string(100, 'a'));
    auto writer = fs.openWriter(path, WriteMode::Append);
    ASSERT_TRUE(writer);
    struct rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // By default SIGXFSZ ends the process. Ignored, it lets the write return an error that the
    // writer can handle.
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit = old;
    // The file holds 100 bytes, so 50 of the next 100 fit and the rest are refused. Only the soft
    // limit is lowered, so it can be raised again without privileges.
    limit.rlim_cur = 150;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    // The result is kept and checked only after the limit and the signal handler are back, so that
    // neither affects later output or tests.
    const bool written = writer->write(std::string(100, 'b'));
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSignal);
    EXPECT_FALSE(written);
    writer->close();
    EXPECT_EQ(fs.readAll(path), std::string(100, 'a'));
}

TEST(AtomicReplace, NewContentsReplaceOldWithNothingLeftBehind) {
    TempDir dir;
    PosixFileSystem fs;
    std::string path = dir.write("dazedur.ini", "old");
    ASSERT_TRUE(replaceFileAtomically(fs, path, "new contents"));
    EXPECT_EQ(dir.read("dazedur.ini"), "new contents");
    // One entry means that no helper file is left beside the new one.
    EXPECT_EQ(fs.list(dir.path()).size(), 1u);
}

TEST(AtomicReplace, KeepsThePermissionsOfTheFileItReplaces) {
    TempDir dir;
    PosixFileSystem fs;
    std::string path = dir.write("dazedur.ini", "old");
    ASSERT_TRUE(fs.setPermissions(path, 0600));
    ASSERT_TRUE(replaceFileAtomically(fs, path, "new"));
    EXPECT_EQ(fs.status(path)->permissions, 0600u);
}

TEST(AtomicReplace, AFailedWriteKeepsTheOldFile) {
    TempDir dir;
    test::FailingFileSystem fs(4);
    std::string path = dir.write("a.log", "old contents");
    EXPECT_FALSE(replaceFileAtomically(fs, path, "new contents"));
    EXPECT_EQ(dir.read("a.log"), "old contents");
    // After a failure, too, the half-made replacement must be gone, not just the old contents
    // kept.
    EXPECT_EQ(fs.list(dir.path()).size(), 1u);
}

TEST(AtomicReplace, AMissingDirectoryFails) {
    TempDir dir;
    PosixFileSystem fs;
    EXPECT_FALSE(replaceFileAtomically(fs, dir.file("no/such/file"), "x"));
}

}  // namespace
}  // namespace kelm
