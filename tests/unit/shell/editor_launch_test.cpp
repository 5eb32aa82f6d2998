// Starting the editor on an environment file, and the launcher underneath: command lines are
// split by the program, never by a shell.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>

#include "platform/posix_file_system.h"
#include "platform/posix_launcher.h"
#include "shell/editor_launch.h"
#include "support/fixtures.h"
#include "support/recording_launcher.h"
#include "support/scoped_variable.h"
#include "text/encoding.h"

namespace kelm {
namespace {

using test::ScopedVariable;
using Words = std::vector<std::string>;

// A stand-in editor: writes each of its arguments on a line of argv.txt beside it, then
// exits with status 3.
std::string fakeEditor(const test::TempDir& dir, const char* name = "fake-editor") {
    // The script finds its own directory by cutting the last part off $0, so argv.txt lands in
    // dir. Two fake editors in one directory would overwrite each other's output. It needs the
    // execute permission set below to be started.
    std::string script = dir.write(name,
                                   "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > "
                                   "\"${0%/*}/argv.txt\"\nexit 3\n");
    ::chmod(script.c_str(), 0755);
    return script;
}

TEST(CommandLineSplit, BlanksSeparateAndQuotesGroup) {
    struct Case {
        std::string line;
        Words words;
    };
    // Quotes are removed and may begin inside a word, an empty pair gives an empty word, and an
    // open quote runs to the end of the line. Backslashes are ordinary characters. That also
    // matters for 表, whose second byte in CP932 is 0x5C, the same as a backslash. Shell signs such
    // as ; | $ and * stay as they are.
    const Case cases[] = {
        {"gedit  -s\tfile", {"gedit", "-s", "file"}},
        {"\"C:\\Program Files\\ed.exe\" -a", {"C:\\Program Files\\ed.exe", "-a"}},
        {"x\"a b\"y z", {"xa by", "z"}},
        {"cmd \"\" end", {"cmd", "", "end"}},
        {"open \"unclosed rest", {"open", "unclosed rest"}},
        {"a;b|c&&d>e $(rm -rf x) `id` *", {"a;b|c&&d>e", "$(rm", "-rf", "x)", "`id`", "*"}},
        {"   ", {}},
        {test::cp932(u8"表示 \"漢字 ファイル\""),
         {test::cp932(u8"表示"), test::cp932(u8"漢字 ファイル")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(splitCommandLine(c.line), c.words);
    }
}

TEST(EditorCommand, FirstWordOfTheSettingOrTheDefaultEditor) {
    ScopedVariable visual("VISUAL", "myvisual --wait");
    // Only the program is taken from the setting. Its own switches are dropped.
    EXPECT_EQ(editorCommand("gedit --new-window"), Words{"gedit"});
    EXPECT_EQ(editorCommand("\"/opt/my editor/ed\" -x"), Words{"/opt/my editor/ed"});
    // Notepad in either spelling and a blank setting all count as no choice, so the default editor
    // is used, and this one keeps its switches.
    for (const char* builtIn : {"notepad.exe", "NOTEPAD.EXE", "notepad", "", "  "}) {
        SCOPED_TRACE(builtIn);
        EXPECT_EQ(editorCommand(builtIn), (Words{"myvisual", "--wait"}));
    }
}

TEST(EditorCommand, DefaultEditorFallsBackFromVisualToEditorToPath) {
    test::TempDir dir;
    fakeEditor(dir, "mousepad");
    // With the temporary directory as the whole PATH, the fake mousepad is the only editor to be
    // found, whatever is installed on the machine.
    ScopedVariable path("PATH", dir.path().c_str());
    {
        ScopedVariable visual("VISUAL", nullptr);
        ScopedVariable editor("EDITOR", "vi");
        EXPECT_EQ(defaultEditorCommand(), Words{"vi"});
    }
    // A VISUAL that is set but empty is passed over like one that is not set.
    ScopedVariable visual("VISUAL", "");
    ScopedVariable editor("EDITOR", nullptr);
    EXPECT_EQ(defaultEditorCommand(), Words{"mousepad"});
    ScopedVariable nothing("PATH", "/nonexistent");
    // No words at all means that no editor was found, and runEditorOn has to expect this.
    EXPECT_EQ(defaultEditorCommand(), Words{});
}

TEST(RunEditorOn, StartsTheEditorOnThePathWithoutWaiting) {
    test::RecordingLauncher launcher;
    // Blanks, a semicolon and a dollar sign would break this path apart in a shell. It must arrive
    // as a single argument.
    std::string path = "/tmp/my env; rm -rf $HOME/DAZEDUR.CFG";
    EXPECT_TRUE(runEditorOn(path, "\"/opt/ed it\" --ignored", launcher));
    ASSERT_EQ(launcher.launches().size(), 1u);
    EXPECT_EQ(launcher.launches()[0].arguments, (Words{"/opt/ed it", path}));
    EXPECT_EQ(launcher.launches()[0].wait, LaunchWait::NoWait);

    // Makes the next start report a failure, which runEditorOn has to pass on to its caller.
    launcher.willReport({false, -1});
    EXPECT_FALSE(runEditorOn(path, "ed", launcher));

    ScopedVariable visual("VISUAL", nullptr);
    ScopedVariable editor("EDITOR", nullptr);
    ScopedVariable noPath("PATH", "/nonexistent");
    EXPECT_FALSE(runEditorOn(path, "notepad.exe", launcher)) << "no editor to start";
    // The two launches are the good one and the failed one. Without an editor the call gives up
    // before it reaches the launcher.
    EXPECT_EQ(launcher.launches().size(), 2u);
}

TEST(PosixLauncher, ArgumentsArriveUnchangedAndNoShellSeesThem) {
    test::TempDir dir;
    std::string editor = fakeEditor(dir);
    // This file would appear if a shell ever ran the touch commands hidden in the arguments.
    std::string marker = dir.file("pwned");
    Words arguments = {editor,
                       "plain",
                       "two words",
                       "$(touch " + marker + ")",
                       "; touch " + marker,
                       test::cp932(u8"漢字 ファイル.CFG"),
                       ""};
    PosixLauncher launcher;
    LaunchResult result = launcher.start(arguments, LaunchWait::Wait);
    EXPECT_TRUE(result.started);
    // The script's own status 3 shows that Wait stayed until the program ended and returned its
    // result.
    EXPECT_EQ(result.exitCode, 3);
    std::string expected;
    // Starts at 1 because the first argument is the program. The text is CP932 inside this
    // program, but the launched one receives UTF-8. The empty last argument still gives a line of
    // its own.
    for (std::size_t i = 1; i < arguments.size(); ++i) expected += toUtf8(arguments[i]) + "\n";
    EXPECT_EQ(dir.read("argv.txt"), expected);
    EXPECT_FALSE(PosixFileSystem().status(marker));
}

TEST(PosixLauncher, FindsProgramsOnThePathAndReportsFailures) {
    test::TempDir dir;
    fakeEditor(dir, "kelm-fake-editor");
    std::string notExecutable = dir.write("not-executable", "#!/bin/sh\n");
    // The first entry does not exist, so the search has to go on to the second.
    ScopedVariable path("PATH", ("/nonexistent:" + dir.path()).c_str());
    PosixLauncher launcher;
    EXPECT_EQ(launcher.start({"kelm-fake-editor", "x"}, LaunchWait::Wait).exitCode, 3);
    EXPECT_EQ(dir.read("argv.txt"), "x\n");
    // A failed start must be reported even when nobody waits for the program. The cases are an
    // unknown name, a file without execute permission, a directory and an empty argument list.
    for (LaunchWait wait : {LaunchWait::Wait, LaunchWait::NoWait}) {
        EXPECT_FALSE(launcher.start({"no-such-program-kelm"}, wait).started);
        EXPECT_FALSE(launcher.start({notExecutable}, wait).started);
        EXPECT_FALSE(launcher.start({dir.path()}, wait).started);
        EXPECT_FALSE(launcher.start({}, wait).started);
    }
}

TEST(PosixLauncher, StartWithoutWaitingRunsTheProgramDetached) {
    test::TempDir dir;
    std::string editor = fakeEditor(dir);
    PosixLauncher launcher;
    std::string cfg = dir.file("DAZEDUR.CFG");
    // True says only that the program was started, not that it has finished. The output is
    // therefore polled for, up to 2000 times with 10 ms between, about 20 seconds in all.
    EXPECT_TRUE(runEditorOn(cfg, editor, launcher));
    // The program runs on its own; give it ample time to write what it was given.
    for (int i = 0; i < 2000 && dir.read("argv.txt").empty(); ++i) ::usleep(10'000);
    EXPECT_EQ(dir.read("argv.txt"), cfg + "\n");
}

}  // namespace
}  // namespace kelm
