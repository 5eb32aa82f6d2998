// Creating an environment file from the master template.

#include <gtest/gtest.h>

#include "environment_test_support.h"
#include "platform/posix_file_system.h"
#include "shell/environment_file.h"
#include "support/failing_file_system.h"
#include "support/scripted_user_interface.h"

namespace kelm {
namespace {

using test::cp932;
using test::utf8Of;

std::string message(std::u8string_view pattern, std::string_view path) {
    return utf8Of(formatMessage(cp932(pattern), path));
}

// Read in binary with no line conversion, so the comparison with a created file is byte for byte.
// A failed read gives an empty string.
std::string masterBytes() {
    PosixFileSystem files;
    return files.readAll(test::masterTemplatePathInTree()).value_or("");
}

struct CreateCase {
    const char* name;
    std::string existing;  // empty: no target yet
    // Queued before the call and used up in order, one for each question expected below.
    std::vector<bool> answers;
    bool created;
    std::vector<std::u8string> questions;
    // Success is reported through the same channel as errors, so this holds the notice that the
    // file was created as well. Empty means that the user declined and no message at all may
    // appear.
    std::u8string error;  // the last message
};

TEST(CreateEnvironmentFile, NewAndExistingTargets) {
    const std::u8string asked = u8"%s 環境ファイルは既にありますが，新しく作成しますか";
    const std::u8string done = u8"%s 環境ファイルを作成しました";
    const std::string current = test::environmentFile(u8"ハンドル=mine\n");
    // Only a target of the current version is worth a question. One of 1.52 is replaced at once,
    // and one without any line, here a lone 0x1A, is refused because its version cannot be told.
    const CreateCase cases[] = {
        {"no target", "", {}, true, {}, done},
        {"current target, yes", current, {true}, true, {asked}, done},
        {"current target, no", current, {false}, false, {asked}, u8""},
        {"target of 1.52 is replaced without asking",
         test::environmentFile(u8"ハンドル=mine\n", u8"1.52"),
         {},
         true,
         {},
         done},
        {"empty target is refused",
         "\x1a",
         {},
         false,
         {},
         u8"%s 環境ファイルの版数が正しくありません!"},
    };
    for (const CreateCase& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        std::string target =
            c.existing.empty() ? dir.file("NEW.CFG") : dir.write("NEW.CFG", c.existing);
        PosixFileSystem files;
        test::ScriptedUserInterface ui;
        for (bool a : c.answers) ui.answer(a);

        EXPECT_EQ(createEnvironmentFile(test::masterTemplatePathInTree(), target, files, ui),
                  c.created);
        std::vector<std::string> questions;
        for (const std::u8string& q : c.questions) questions.push_back(message(q, target));
        // Comparing the whole list also fails when a question is asked that the case does not
        // expect, as for the 1.52 target.
        EXPECT_EQ(ui.questions(), questions);
        if (c.error.empty())
            EXPECT_TRUE(ui.errors().empty());
        else
            EXPECT_EQ(ui.errors(), std::vector<std::string>{message(c.error, target)});
        // Copying rewrites each line end as CRLF and stops at 0x1A, so the result equals the
        // master only as long as the shipped master has CRLF throughout and no end-of-file byte.
        // When nothing was created, the target must still hold its earlier bytes.
        EXPECT_EQ(dir.read("NEW.CFG"), c.created ? masterBytes() : c.existing);
        EXPECT_FALSE(files.status(atomicTempName(target)));
    }
}

TEST(CreateEnvironmentFile, MasterProblems) {
    test::TempDir dir;
    PosixFileSystem files;
    test::ScriptedUserInterface ui;
    std::string target = dir.file("NEW.CFG");

    std::string missing = dir.file("DAZEDUR.DAT");
    EXPECT_FALSE(createEnvironmentFile(missing, target, files, ui));
    std::string old = dir.write("OLD.DAT", test::environmentFile(u8"", u8"1.52"));
    EXPECT_FALSE(createEnvironmentFile(old, target, files, ui));
    // Both refusals went to the same interface, so the list also fixes their order. The version
    // message begins with a line break and the open message does not.
    EXPECT_EQ(ui.errors(),
              (std::vector<std::string>{message(u8"%s ファイルがオープンできません!", missing),
                                        message(u8"\n%s ファイルの版数が正しくありません!", old)}));
    EXPECT_FALSE(files.status(target));

    // A master without any line passes the version check and gives an empty file.
    std::string empty = dir.write("EMPTY.DAT", "");
    EXPECT_TRUE(createEnvironmentFile(empty, target, files, ui));
    EXPECT_EQ(dir.read("NEW.CFG"), "");
}

TEST(CreateEnvironmentFile, CopiesLineByLineInTextMode) {
    test::TempDir dir;
    PosixFileSystem files;
    test::ScriptedUserInterface ui;
    // One input mixes the cases: a bare LF, a CRLF, a last line without an end and text behind
    // 0x1A. The copy ends all three lines with CRLF and drops what follows the end-of-file byte.
    std::string master =
        dir.write("M.DAT", cp932(u8";1.60 m\nハンドル=x\r\nlast") + "\x1a" + "gone");
    ASSERT_TRUE(createEnvironmentFile(master, dir.file("NEW.CFG"), files, ui));
    EXPECT_EQ(dir.read("NEW.CFG"), cp932(u8";1.60 m\r\nハンドル=x\r\nlast\r\n"));
}

TEST(CreateEnvironmentFile, FailuresKeepWhatWasThere) {
    test::TempDir dir;
    // Version 1.52 is replaced without a question, so the call gets as far as writing even though
    // no answer was queued.
    std::string previous = test::environmentFile(u8"ハンドル=mine\n", u8"1.52");
    std::string target = dir.write("NEW.CFG", previous);
    test::FailingFileSystem failing(64);
    test::ScriptedUserInterface ui;
    EXPECT_FALSE(createEnvironmentFile(test::masterTemplatePathInTree(), target, failing, ui));
    EXPECT_EQ(ui.errors(),
              std::vector<std::string>{message(u8"%s 環境ファイルの出力に失敗しました!", target)});
    // The old target must survive a write that breaks off, which holds only if the new contents go
    // to another name first and replace the target at the end.
    EXPECT_EQ(dir.read("NEW.CFG"), previous);
    EXPECT_FALSE(failing.status(atomicTempName(target)));

    PosixFileSystem files;
    // The parent directories do not exist, so the file cannot even be opened for writing. This has
    // its own message, apart from the one for a write that fails midway.
    std::string nowhere = dir.file("NO/SUCH/DIR.CFG");
    EXPECT_FALSE(createEnvironmentFile(test::masterTemplatePathInTree(), nowhere, files, ui));
    EXPECT_EQ(ui.errors().back(), message(u8"%s 環境ファイルを作成できません!", nowhere));
}

}  // namespace
}  // namespace kelm
