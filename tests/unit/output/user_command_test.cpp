// User commands started as real programs: a script that records its arguments and does to
// the log what it is told.

#include "output/user_command.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "document/loaded_file.h"
#include "document/unread_memory.h"
#include "platform/posix_launcher.h"
#include "platform/posix_temporary_files.h"
#include "support/failing_file_system.h"
#include "support/fixtures.h"
#include "text/sjis.h"
#include "unit/views/built_log.h"

namespace kelm {
namespace {

using test::LogRow;

constexpr std::string_view kChanged = "ﾌｧｲﾙが変更されたので，読み直します";
constexpr std::string_view kDeleted = "ﾌｧｲﾙが削除されたので，終了します";

class ScriptedCommandDialogs final : public UserCommandDialogs {
public:
    std::optional<int> chooseCommand(const std::vector<std::string>& lines) override {
        listed = lines;
        return chosen;
    }
    std::string editCommand(std::string_view line) override {
        edited.emplace_back(line);
        return answer ? *answer : std::string(line);
    }

    std::optional<int> chosen;
    std::optional<std::string> answer;  // the edit dialog's answer; the line unchanged without
    std::vector<std::string> listed;
    std::vector<std::string> edited;
};

std::vector<LogRow> roomRows() {
    return {
        {.kind = kKindRoomHeading, .senderId = "FCOMPUTE", .title = u8"Room A", .text = u8""},
        {.msgNo = 1, .title = u8"first", .text = u8"body one"},
        {.msgNo = 2, .commentTo = 1, .title = u8"t; rm -rf ~ $(id) `id` \"q\"", .text = u8"two"},
    };
}

// A log as it stands after loading: its reader open, its file known, its first item current.
void opened(test::BuiltLog& log) {
    EXPECT_EQ(log.doc.reader.open(log.doc.filePath), 0);
    log.doc.loadedFiles[1] = loadedFileAt(log.files, log.doc.filePath);
    log.doc.view.current = &log[1];
}

// The record script on the search path while a test runs.
class UserCommandRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* path = std::getenv("PATH");
        m_oldPath = path != nullptr ? path : "";
        const std::string fixtures = std::string(KELM_FIXTURE_DIR) + "/commands";
        ::setenv("PATH", (fixtures + ":" + m_oldPath).c_str(), 1);
        ::setenv("KELM_COMMAND_RECORD", record.c_str(), 1);
        opened(log);
    }
    void TearDown() override {
        ::setenv("PATH", m_oldPath.c_str(), 1);
        ::unsetenv("KELM_COMMAND_RECORD");
    }

    void setCommand(int i, std::string_view text) {
        copyBounded(environment.userCommands[i], sizeof environment.userCommands[i], text);
    }
    UserCommandRun run(std::optional<int> command = 0) {
        return runUserCommand({&log.doc, command, {}}, services);
    }
    // The arguments the script was started with; nothing when it did not run.
    std::optional<std::vector<std::string>> recorded() {
        const std::optional<std::string> bytes =
            log.files.status(record) ? std::optional(log.dir.read("record")) : std::nullopt;
        if (!bytes) return std::nullopt;
        std::vector<std::string> arguments;
        for (std::size_t at = 0; at < bytes->size();) {
            const std::size_t end = bytes->find('\0', at);
            arguments.push_back(bytes->substr(at, end - at));
            at = end + 1;
        }
        return arguments;
    }
    std::optional<std::vector<std::string>> recordedWithin(std::chrono::seconds limit) {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (!recorded() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return recorded();
    }
    std::vector<std::string> errors() const { return log.ui.errors(); }
    bool exists(const std::string& path) { return log.files.status(path).has_value(); }

    test::BuiltLog log{roomRows()};
    std::string record = log.dir.file("record");
    EnvironmentTables environment;
    PosixLauncher launcher;
    PosixTemporaryFiles temporaryFiles{log.dir.path()};
    ScriptedCommandDialogs dialogs;
    UserCommandServices services{log.settings, environment, launcher, temporaryFiles, dialogs};

private:
    std::string m_oldPath;
};

// 'notepad $p': the program finds the items in the file while it runs; the file is gone after.
TEST_F(UserCommandRunTest, AWaitedRunHasTheItemsInATemporaryFileThatGoesAfterwards) {
    setCommand(0, "kelm-record-command keep $p");
    const UserCommandRun done = run();
    EXPECT_TRUE(done.started);
    EXPECT_EQ(done.result, 1);
    EXPECT_TRUE(errors().empty());
    const std::optional<std::vector<std::string>> arguments = recorded();
    ASSERT_TRUE(arguments);
    ASSERT_EQ(arguments->size(), 2u);
    EXPECT_FALSE(exists((*arguments)[1]));
    EXPECT_EQ(log.dir.read("record.file"), "first\r\nbody one\r\n");
    EXPECT_EQ(log.dir.read("record.mode"), "600\n");
    // The item was selected for this run alone.
    EXPECT_EQ(log.doc.selectedCount, 0);
}

TEST_F(UserCommandRunTest, TheTemporaryFileHoldsTheSelectionWithHeadersOnRequest) {
    copyBounded(environment.copy.header, sizeof environment.copy.header, "== $O");
    copyBounded(environment.copy.footer, sizeof environment.copy.footer, "== end");
    for (std::size_t i : {1u, 2u}) {
        log[i].flags |= NodeFlag::Selected;
        ++log.doc.selectedCount;
    }
    setCommand(0, "kelm-record-command keep $P $H");
    EXPECT_EQ(run().result, 1);
    EXPECT_EQ(
        log.dir.read("record.file"),
        "== Room A\r\nfirst\r\nbody one\r\nt; rm -rf ~ $(id) `id` \"q\"\r\ntwo\r\n== end\r\n");
    EXPECT_EQ(log.doc.selectedCount, 0);
}

// Named after the section for $p, after the log for $P, "KELM" without a name; a name from
// the log never leads out of the private directory.
TEST_F(UserCommandRunTest, TheTemporaryFileIsNamedForWhatItHolds) {
    struct Case {
        std::string_view sectionId;
        std::string_view command;
        std::string stem;
    };
    const Case cases[] = {
        {"FCOMPUTE", "kelm-record-command keep $p", "FCOMPUTE"},
        {"", "kelm-record-command keep $p", "KELM"},
        {"../x/y", "kelm-record-command keep $p", ".._x_y"},
        {"FCOMPUTE", "kelm-record-command keep $P", "test"},
    };
    for (const Case& c : cases) {
        std::memset(log[0].senderId, 0, sizeof log[0].senderId);
        std::memcpy(log[0].senderId, c.sectionId.data(), c.sectionId.size());
        setCommand(0, std::string(c.command));
        ASSERT_EQ(run().result, 1) << c.stem;
        const std::optional<std::vector<std::string>> arguments = recorded();
        ASSERT_TRUE(arguments && arguments->size() == 2) << c.stem;
        const std::string& path = (*arguments)[1];
        EXPECT_EQ(path.rfind(temporaryFiles.directory() + "/" + c.stem + "-", 0), 0u) << path;
        EXPECT_TRUE(path.ends_with(".@_@")) << path;
    }
}

// The file is written whole under its own progress caption: 取消 does not stop it halfway.
TEST_F(UserCommandRunTest, TheTemporaryFileIsWrittenWholeUnderItsCaption) {
    for (std::size_t i : {1u, 2u}) {
        log[i].flags |= NodeFlag::Selected;
        ++log.doc.selectedCount;
    }
    log.ui.cancelAtAdvance(1);
    setCommand(0, "kelm-record-command keep $P");
    EXPECT_EQ(run().result, 1);
    EXPECT_EQ(log.dir.read("record.file"),
              "first\r\nbody one\r\nt; rm -rf ~ $(id) `id` \"q\"\r\ntwo\r\n");
    EXPECT_EQ(log.doc.selectedCount, 0);
    const std::vector<test::RecordedMessage>& messages = log.ui.messages();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.front().kind, test::RecordedMessage::Kind::Progress);
    EXPECT_EQ(messages.front().text, "ﾃﾝﾎﾟﾗﾘｰﾌｧｲﾙ出力処理中");
}

TEST_F(UserCommandRunTest, WithoutWaitingTheFileStaysAndTheLogIsNotLookedAt) {
    setCommand(0, "kelm-record-command append $f $p $w");
    const UserCommandRun done = run();
    EXPECT_TRUE(done.started);
    EXPECT_EQ(done.result, 1);
    const std::optional<std::vector<std::string>> arguments =
        recordedWithin(std::chrono::seconds(10));
    ASSERT_TRUE(arguments && arguments->size() == 3);
    EXPECT_TRUE(exists((*arguments)[2]));
    EXPECT_TRUE(errors().empty());
}

// After a waited run the log is looked at: changed in any way, even within the second it was
// loaded in and without growing, it is read again; deleted, the window closes.
TEST_F(UserCommandRunTest, AfterAWaitedRunTheLogIsLookedAt) {
    struct Case {
        std::string_view command;
        int result;
        std::string_view message;  // after the log's path
    };
    const Case cases[] = {
        {"kelm-record-command none $f", 0, ""},
        {"kelm-record-command none $f $p", 1, ""},
        {"kelm-record-command append $f", kLogChanged, kChanged},
        {"kelm-record-command touch $f", kLogChanged, kChanged},
        {"kelm-record-command delete $f", kLogDeleted, kDeleted},
    };
    for (const Case& c : cases) {
        test::BuiltLog fresh{roomRows()};
        opened(fresh);
        setCommand(0, std::string(c.command));
        UserCommandServices own{fresh.settings, environment, launcher, temporaryFiles, dialogs};
        const UserCommandRun done = runUserCommand({&fresh.doc, 0, {}}, own);
        EXPECT_EQ(done.result, c.result) << c.command;
        std::vector<std::string> expected;
        if (!c.message.empty())
            expected.push_back(std::string(fresh.doc.filePath) + " " + std::string(c.message));
        EXPECT_EQ(fresh.ui.errors(), expected) << c.command;
    }
}

// A deleted log loses its unread-memory entry when the memory is kept for it alone, unless -M.
TEST_F(UserCommandRunTest, ADeletedLogLosesItsMemoryEntryInMemoryOnlyMode) {
    struct Case {
        std::uint8_t unreadMode;
        bool memoryOff;
        bool entryKept;
    };
    const Case cases[] = {{3, false, false}, {3, true, true}, {1, false, true}};
    setCommand(0, "kelm-record-command delete $f");
    for (const Case& c : cases) {
        test::BuiltLog fresh{roomRows()};
        opened(fresh);
        fresh.doc.unreadMode = c.unreadMode;
        fresh.settings.Tagmode = c.unreadMode;
        {
            UnreadMemory memory(fresh.doc, fresh.settings);
            ASSERT_EQ(memory.beginRewrite(false), 0);
            for (TitleNode* n = fresh.doc.firstNode; n != nullptr; n = n->next)
                ASSERT_EQ(memory.writeNode(*n), 0);
            ASSERT_EQ(memory.closeEntry(true), 0);
        }
        const std::string memoryFile =
            memoryNamesFor(fresh.settings, fresh.paths, fresh.doc.filePath)->memoryFileName;
        UserCommandServices own{fresh.settings, environment, launcher, temporaryFiles, dialogs};
        own.memoryOff = c.memoryOff;
        EXPECT_EQ(runUserCommand({&fresh.doc, 0, {}}, own).result, kLogDeleted);
        const std::string memory = fresh.files.readAll(memoryFile).value_or("");
        EXPECT_EQ(memory.find(fresh.doc.filePath) != std::string::npos, c.entryKept)
            << int{c.unreadMode} << c.memoryOff;
    }
}

// What the log says reaches the program as it stands, one argument for one code, whatever a
// shell would have made of it.
TEST_F(UserCommandRunTest, TitlesAndPathsArriveAsLiteralArguments) {
    log.doc.view.current = &log[2];
    setCommand(0, "kelm-record-command none $T \"$T\" --log=$f");
    EXPECT_EQ(run().result, 0);
    EXPECT_EQ(recorded(), (std::vector<std::string>{"none", "t; rm -rf ~ $(id) `id` \"q\"", "$T",
                                                    "--log=" + std::string(log.doc.filePath)}));
}

TEST_F(UserCommandRunTest, TheEditDialogShowsTheLineAndItsAnswerIsRun) {
    struct Case {
        std::optional<std::string> answer;  // nothing: OK on the line as shown
        std::optional<std::vector<std::string>> arguments;
    };
    const std::string path = log.doc.filePath;
    const Case cases[] = {
        {std::nullopt, std::vector<std::string>{"none", path}},
        {"kelm-record-command none \"two words\" more",
         std::vector<std::string>{"none", "two words", "more"}},
        {"", std::nullopt},
    };
    setCommand(0, "$d kelm-record-command none $f");
    for (const Case& c : cases) {
        log.files.remove(record);
        dialogs.answer = c.answer;
        dialogs.edited.clear();
        const UserCommandRun done = run();
        EXPECT_EQ(dialogs.edited, std::vector<std::string>{" kelm-record-command none " + path});
        EXPECT_EQ(done.started, c.arguments.has_value());
        EXPECT_EQ(recorded(), c.arguments);
    }
}

TEST_F(UserCommandRunTest, TheListShowsEveryCommandAndRunsTheOneChosen) {
    setCommand(0, "viewer $P");
    setCommand(2, "@mark kelm-record-command none $c");
    dialogs.chosen = 2;
    EXPECT_EQ(run(std::nullopt).result, 0);
    ASSERT_EQ(dialogs.listed.size(), 15u);
    EXPECT_EQ(dialogs.listed[0], " 1 : viewer $P" + std::string(72 - 14, ' '));
    EXPECT_EQ(dialogs.listed[1], " 2 :" + std::string(68, ' '));
    EXPECT_EQ(dialogs.listed[2], " 3 : kelm-record-command none 1" + std::string(72 - 31, ' '));
    EXPECT_EQ(dialogs.listed[14].substr(0, 4), " F :");
    EXPECT_EQ(recorded(), (std::vector<std::string>{"none", "1"}));
    log.files.remove(record);
    dialogs.chosen.reset();
    EXPECT_EQ(run(std::nullopt).result, 0);
    EXPECT_FALSE(recorded());
}

TEST_F(UserCommandRunTest, NothingRunsWithoutATemplateOrWithoutItemsForTheFile) {
    EXPECT_EQ(run(4).result, 0);
    setCommand(0, "kelm-record-command keep $p");
    log[0].endOffset = log[0].startOffset;  // a heading without text
    log.doc.view.current = &log[0];
    EXPECT_EQ(run().result, 0);
    log.doc.view.current = log.doc.lastNode;
    EXPECT_EQ(run().result, 0);
    EXPECT_FALSE(recorded());
    EXPECT_EQ(log.doc.selectedCount, 0);
}

// A temporary file that cannot be written in full runs nothing, and leaves neither the file
// nor the selection made for it.
TEST_F(UserCommandRunTest, ATemporaryFileThatCannotBeWrittenRunsNothing) {
    test::FailingFileSystem failing(4);
    test::BuiltLog broken(roomRows(), nullptr, &failing);
    opened(broken);
    setCommand(0, "kelm-record-command keep $p");
    UserCommandServices own{broken.settings, environment, launcher, temporaryFiles, dialogs};
    const UserCommandRun done = runUserCommand({&broken.doc, 0, {}}, own);
    EXPECT_EQ(done.result, 0);
    EXPECT_FALSE(done.started);
    EXPECT_FALSE(recorded());
    ASSERT_EQ(broken.ui.errors().size(), 1u);
    EXPECT_TRUE(broken.ui.errors()[0].ends_with(" ﾌｧｲﾙの書き出し失敗")) << broken.ui.errors()[0];
    EXPECT_TRUE(log.files.list(temporaryFiles.directory()).empty());
    EXPECT_EQ(broken.doc.selectedCount, 0);
    EXPECT_EQ(broken[1].flags & NodeFlag::Selected, 0);
}

// $h is where a post would go: the post-file proposal when it is a directory, else the
// directory of the file it names.
TEST_F(UserCommandRunTest, ThePostProposalsDirectory) {
    const std::string dir = log.dir.path();
    const std::pair<std::string, std::string> cases[] = {
        {dir, dir + "/"},
        {dir + "/", dir + "/"},
        {dir + "/draft.txt", dir + "/"},
        {"/no/such/place/draft.txt", "/no/such/place/"},
        {"", ""},
    };
    for (const auto& [proposal, directory] : cases)
        EXPECT_EQ(proposalDirectory(proposal, log.platform), directory) << proposal;
}

// The command runs without a log window too; codes of the item insert nothing then.
TEST_F(UserCommandRunTest, WithoutALogWindow) {
    setCommand(0, "kelm-record-command none $T $f end");
    const UserCommandRun done = runUserCommand({nullptr, 0, {}}, services);
    EXPECT_EQ(done.result, 1);
    EXPECT_EQ(recorded(), (std::vector<std::string>{"none", "end"}));
}

// A program that cannot start does not keep the log from being looked at.
TEST_F(UserCommandRunTest, AProgramThatCannotStart) {
    setCommand(0, "kelm-no-such-program $f");
    const UserCommandRun done = run();
    EXPECT_FALSE(done.started);
    EXPECT_EQ(done.result, 0);
    EXPECT_TRUE(errors().empty());
}

}  // namespace
}  // namespace kelm
