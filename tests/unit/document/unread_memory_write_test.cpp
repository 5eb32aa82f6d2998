#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/unread_memory.h"
#include "support/failing_file_system.h"
#include "unread_memory_harness.h"

namespace kelm {
namespace {

using test::cp932;

constexpr std::string_view kLog = "H forum\nM 69999 first\nbody\nM 70000 big\n";

class MemoryWriteTest : public ::testing::Test, protected test::MemoryLoading {
protected:
    // Two logs of one name in two directories, their memory in one directory.
    void shareOneMemory() {
        h.settings.DatFile = h.dir.file("memo/");
        h.files.makeDirectory(h.dir.file("a"));
        h.files.makeDirectory(h.dir.file("b"));
        logA = h.dir.write("a/FOO.LOG", "H a\nM 1 one\n");
        logB = h.dir.write("b/FOO.LOG", "H b\nM 7 seven\nM 8 eight\n");
        ASSERT_EQ(load({logA}), 0);
        writeMemory();
        ASSERT_EQ(load({logB}), 0);
        mark(2, NodeFlag::Read);
        writeMemory();
    }

    std::string logA, logB;
};

struct FormCase {
    int tagmode2;
    std::vector<std::string> nodeLines;
};

class MemoryFormTest : public MemoryWriteTest, public ::testing::WithParamInterface<FormCase> {};

TEST_P(MemoryFormTest, EntryLinesAreWrittenByteForByte) {
    h.settings.Tagmode2 = static_cast<std::int16_t>(GetParam().tagmode2);
    std::string log = h.dir.write("test.log", std::string(kLog));
    ASSERT_EQ(load({log}), 0);
    mark(2, NodeFlag::Read);
    mark(3, NodeFlag::Tagged | NodeFlag::Selected | NodeFlag::Deleted | NodeFlag::Arranged);

    writeMemory();

    std::string expected = log + "\n*1b,M 70000 big\n";
    for (const std::string& line : GetParam().nodeLines)
        expected +=
            (line == "END" ? "ff,0,4,27,27,4,0,-5,ID,0,0,0," + std::string(endNodeTitle()) : line) +
            "\n";
    EXPECT_EQ(toUtf8(memoryOf(log)), toUtf8(expected));
    EXPECT_FALSE(node(3)->flags & NodeFlag::Arranged);
    EXPECT_FALSE(h.files.status(namesOf(log).memoryTempName));
}

INSTANTIATE_TEST_SUITE_P(Forms, MemoryFormTest,
                         ::testing::Values(FormCase{0,
                                                    {
                                                        "82,0,1,0,8,1,0,-1,ID,0,0,0,forum",
                                                        "4,10,2,8,1b,1,0,-2,ID,1116f,0,0,first",
                                                        "4,20,3,1b,27,1,0,-4,ID,11170,0,0,big",
                                                        "END",
                                                    }},
                                           FormCase{1, {"0", "10", "20", "ffff"}}));

struct ResumeCase {
    char mark;
    std::string text;
    std::string line;
};

TEST_F(MemoryWriteTest, ResumeLinesEndInOneLineFeed) {
    std::string log = h.dir.write("test.log", std::string(kLog));
    std::string longText(100, 'x');
    std::vector<ResumeCase> cases = {
        {'@', "M 1 text\n", "@1b,M 1 text\n"},
        {'*', "cut off without a line feed", "*1b,cut off without a line feed\n"},
        {'@', "", "@1b,\n"},
        {'*', longText, "*1b," + std::string(80, 'x') + "\n"},
    };
    for (const ResumeCase& c : cases) {
        doc = std::make_unique<LogDocument>(h.platform);
        std::memcpy(doc->filePath, log.c_str(), log.size() + 1);
        UnreadMemory memory(*doc, h.settings);
        ASSERT_EQ(memory.beginRewrite(false), 0);
        ASSERT_EQ(memory.writeResume(c.mark, 0x1b, c.text), 0);
        ASSERT_EQ(memory.closeEntry(true), 0);
        EXPECT_EQ(memoryOf(log), log + "\n" + c.line) << c.text;
    }
    UnreadMemory memory(*doc, h.settings);
    ASSERT_EQ(memory.beginRewrite(false), 0);
    ASSERT_EQ(memory.writeNoResume(), 0);
    ASSERT_EQ(memory.closeEntry(true), 0);
    EXPECT_EQ(memoryOf(log), log + "\n**\n");
}

TEST_F(MemoryWriteTest, LogsSharingAMemoryFileKeepTheirEntries) {
    shareOneMemory();
    std::string memory = memoryOf(logA);
    ASSERT_NE(memory.find(logA + "\n"), std::string::npos);
    std::string entryOfB = memory.substr(memory.find(logB + "\n"));
    EXPECT_EQ(memory.find(logA + "\n"), 0u);
    EXPECT_TRUE(entryOfB.starts_with(logB + "\n*e,M 8 eight\n"));

    // Rewriting the first entry leaves it where it stood and the other as it was.
    ASSERT_EQ(load({logA}), 0);
    mark(2, NodeFlag::Tagged);
    writeMemory();
    std::string rewritten = memoryOf(logA);
    EXPECT_EQ(rewritten.find(logA + "\n"), 0u);
    EXPECT_TRUE(rewritten.ends_with(entryOfB));
    EXPECT_NE(rewritten, memory);

    // Dropping it leaves only the other.
    UnreadMemory drop(*doc, h.settings);
    ASSERT_EQ(drop.beginRewrite(true), 0);
    ASSERT_EQ(drop.closeEntry(true), 0);
    EXPECT_EQ(memoryOf(logA), entryOfB);
}

TEST_F(MemoryWriteTest, EntriesFromAnotherSystemAreCopiedUnchanged) {
    std::string log = h.dir.write("FOO.LOG", "H forum\nM 1 one\n");
    std::string foreign = test::fixtureText("memory/windows_entries.zeb");
    std::size_t key = foreign.find("{KEY}");
    ASSERT_NE(key, std::string::npos);
    std::string before = foreign.substr(0, key);
    std::string after = foreign.substr(foreign.find("ffff\n", key) + 5);
    h.files.openWriter(namesOf(log).memoryFileName, WriteMode::Create)
        ->write(before + log + foreign.substr(key + 5));

    ASSERT_EQ(load({log}), 0);
    mark(2, NodeFlag::Read);
    writeMemory();

    std::string ours = log + "\n@8,M 1 one\n82,0,1,0,8,1,0,-1,ID,0,0,0,forum\n";
    std::string memory = memoryOf(log);
    EXPECT_TRUE(memory.starts_with(before + ours)) << toUtf8(memory);
    EXPECT_TRUE(memory.ends_with(after)) << toUtf8(memory);

    UnreadMemory drop(*doc, h.settings);
    ASSERT_EQ(drop.beginRewrite(true), 0);
    ASSERT_EQ(drop.closeEntry(true), 0);
    EXPECT_EQ(toUtf8(memoryOf(log)), toUtf8(before + after));
}

// Wherever the writing stops, the memory file holds its old bytes and no work file is left.
TEST_F(MemoryWriteTest, AFailedWriteLeavesTheOldMemoryFile) {
    shareOneMemory();
    ASSERT_EQ(load({logA}), 0);
    mark(2, NodeFlag::Tagged | NodeFlag::Read);
    std::string old = memoryOf(logA);
    MemoryNames names = namesOf(logA);
    std::size_t budget = 0;
    for (;; ++budget) {
        test::FailingFileSystem failing(budget);
        test::ScriptedUserInterface ui;
        Platform platform{ui, failing, h.paths, h.clock};
        LogDocument target(platform);
        if (writeEntry(target, 1) == 0) break;
        ASSERT_EQ(memoryOf(logA), old) << budget;
        EXPECT_FALSE(h.files.status(names.memoryTempName)) << budget;
        EXPECT_EQ(ui.errors(),
                  std::vector<std::string>{toUtf8(names.memoryTempName) + "ﾌｧｲﾙの書き込みに失敗"})
            << budget;
    }
    std::string written = memoryOf(logA);
    EXPECT_EQ(budget, written.size());
    EXPECT_NE(written, old);
    EXPECT_TRUE(written.ends_with(old.substr(old.find(logB + "\n"))));
}

TEST_F(MemoryWriteTest, TheOldFileStaysUnderItsNameUntilTheCommit) {
    std::string log = h.dir.write("test.log", std::string(kLog));
    ASSERT_EQ(load({log}), 0);
    writeMemory();
    std::string old = memoryOf(log);
    MemoryNames names = namesOf(log);
    {
        UnreadMemory memory(*doc, h.settings);
        ASSERT_EQ(memory.beginRewrite(false), 0);
        ASSERT_EQ(memory.writeNoResume(), 0);
        for (TitleNode* n = doc->firstNode; n; n = n->next) ASSERT_EQ(memory.writeNode(*n), 0);
        EXPECT_EQ(memoryOf(log), old);
        EXPECT_TRUE(h.files.status(names.memoryTempName));
    }
    // Given up without a commit: still the old file, and the work file is gone.
    EXPECT_EQ(memoryOf(log), old);
    EXPECT_FALSE(h.files.status(names.memoryTempName));
}

TEST_F(MemoryWriteTest, AWorkFileThatCannotBeMadeChangesNothing) {
    std::string log = h.dir.write("test.log", std::string(kLog));
    h.dir.write("plain", "a file, not a directory");
    h.settings.DatFile = h.dir.file("plain/");
    ASSERT_EQ(load({log}), 0);
    UnreadMemory memory(*doc, h.settings);
    EXPECT_EQ(memory.beginRewrite(false), -1);
    TitleNode& first = *doc->firstNode;
    EXPECT_EQ(memory.writeNode(first), -1);
    EXPECT_EQ(memory.closeEntry(true), -1);
    EXPECT_EQ(h.ui.errors(),
              std::vector<std::string>{toUtf8(namesOf(log).memoryTempName) + "ﾌｧｲﾙのｵｰﾌﾟﾝに失敗"});
    EXPECT_EQ(h.dir.read("plain"), "a file, not a directory");
}

// A log that happens to carry the memory's name is never taken for a memory file.
TEST_F(MemoryWriteTest, AFileThatIsNoMemoryFileIsNotWrittenOver) {
    std::string log = h.dir.write("test.log", std::string(kLog));
    std::string other = h.dir.write("test.ZEB", "H another log\nM 1 text\n");
    ASSERT_EQ(load({log}), 0);
    UnreadMemory memory(*doc, h.settings);
    EXPECT_EQ(memory.beginRewrite(false), -1);
    EXPECT_EQ(memory.closeEntry(true), -1);
    EXPECT_EQ(h.dir.read("test.ZEB"), "H another log\nM 1 text\n");
    EXPECT_EQ(h.ui.errors(), std::vector<std::string>{toUtf8(other) + "ﾌｧｲﾙのｵｰﾌﾟﾝに失敗"});
}

}  // namespace
}  // namespace kelm
