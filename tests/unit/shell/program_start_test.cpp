/*
 * Runs a whole program start against a temporary profile and checks what is left in the program
 * state. The fixture hands startProgram a scripted user interface and real files, so a test queues
 * its answers first, starts once, then reads the settings, bindings, start files and recorded
 * messages. Two further tests feed plain values to the helpers that place the frame and decide
 * whether a run ends after its files.
 */
#include "shell/program_start.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/posix_file_system.h"
#include "support/fixed_clock.h"
#include "support/fixtures.h"
#include "support/scripted_user_interface.h"

namespace kelm {
namespace {

using test::TempDir;
using Strings = std::vector<std::string>;

constexpr int kF1 = 112;
constexpr int kF2 = 113;
constexpr int kF3 = 114;

// The members are built in the order they stand in: m_cfg and m_program take paths from m_dir, and
// m_program also needs m_files, so those must stay above them. GoogleTest makes a new fixture for
// each test, which gives each its own profile and message lists.
class ProgramStartTest : public ::testing::Test {
protected:
    // A profile of this version whose environment file is in the test's directory.
    void writeProfile(const std::string& extraLines, int version = 120) {
        // The named environment file is not created, so a start that gets as far as loading it
        // records one error and still goes on.
        m_dir.write("dazedur.ini", "[DazeDur Setup]\r\nDazeDur Version=" + std::to_string(version) +
                                       "\r\nCFGfile=" + m_cfg + "\r\n" + extraLines);
    }

    StartOutcome start(const Strings& arguments) {
        return startProgram(m_program, m_platform, arguments);
    }

    TempDir m_dir;
    std::string m_cfg = m_dir.file("none.cfg");
    test::ScriptedUserInterface m_ui;
    PosixFileSystem m_files;
    PosixPathRules m_paths;
    test::FixedClock m_clock;
    Platform m_platform{m_ui, m_files, m_paths, m_clock};
    ProgramState m_program{SettingsProfile(m_files, m_dir.file("dazedur.ini"))};
};

// A first start, named log or not: the profile names no environment file and none is where
// the program starts, so one is made beside the profile from the master template and loaded.
TEST_F(ProgramStartTest, AFirstStartLoadsAnEnvironmentMadeFromTheMasterTemplate) {
    m_dir.write("dazedur.ini", "");
    TempDir startDir;
    // With a null buffer getcwd allocates the result itself, which is why it is freed below.
    char* old = getcwd(nullptr, 0);
    ASSERT_EQ(chdir(startDir.path().c_str()), 0);
    m_program.programFiles = std::string(KELM_RESOURCE_DIR) + "/";
    const StartOutcome outcome = start({m_dir.write("a.log", "x")});
    // The working directory belongs to the whole process. It is put back before the first ASSERT
    // on the outcome, because a failing ASSERT leaves the test at once and later tests would run
    // in the wrong place.
    EXPECT_EQ(chdir(old), 0);
    free(old);

    ASSERT_EQ(outcome, StartOutcome::Run);
    EXPECT_EQ(m_ui.errors(), Strings{});
    EXPECT_EQ(m_program.settings.CFGfile, m_dir.file("DAZEDUR.CFG"));
    EXPECT_GT(m_program.environment.highlightCount, 0);
}

TEST_F(ProgramStartTest, ReadsTheProfileAroundTheEnvironmentAndAppliesTheOptions) {
    writeProfile("Key=0,5\r\nStartMode=0\r\nLogoutDir=/old\r\nTABNo=4\r\n");
    const std::string log = m_dir.write("a.log", "x");
    // Both options meet a profile that says otherwise: LogoutDir goes from /old to /out and
    // StartMode from 0 to 2, so the options have the last word.
    ASSERT_EQ(start({"-c", "-d", "/out", log, m_dir.file("missing.log")}), StartOutcome::Run);

    // The list is compared as a whole: the missing environment file is reported, while missing.log
    // is left out of the start files without a message.
    EXPECT_EQ(m_ui.errors(), Strings{m_cfg + " 環境ﾌｧｲﾙが見つかりません"});
    EXPECT_EQ(m_program.settings.TABNo, 4);
    EXPECT_EQ(m_program.settings.StartMode, 2);
    EXPECT_EQ(m_program.settings.LogoutDir, "/out");
    ASSERT_EQ(m_program.startFiles.size(), 1u);
    EXPECT_EQ(m_program.startFiles.files()[0].path, log);
    // The profile changes the slots it names; the others keep the built-in bindings.
    EXPECT_EQ(m_program.bindings.keyCode(kTitlePane, 0, kF1), 0);
    // "Key=0,5" fills the title pane's slots in order, F1 with 0 and F2 with 5. F3 lies beyond the
    // list and keeps 29.
    EXPECT_EQ(m_program.bindings.keyCode(kTitlePane, 0, kF2), 5);
    EXPECT_EQ(m_program.bindings.keyCode(kTitlePane, 0, kF3), 29);
    EXPECT_EQ(m_program.bindings.keyCode(kContentPane, 0, kF1), 7);
    EXPECT_EQ(m_program.script.mode, ScriptMode::None);
}

TEST_F(ProgramStartTest, AFirstStartWritesTheVersionsAndLeavesThePlaceToTheSystem) {
    // No profile is written beforehand, so the numbers read back below were put there by the start
    // itself.
    ASSERT_EQ(start({}), StartOutcome::Run);
    EXPECT_EQ(m_program.profile.readNumber("DazeDur Version"), 120);
    EXPECT_EQ(m_program.profile.readNumber("V/L"), 140);
    EXPECT_EQ(m_program.profile.readNumber("SCP V/L"), 130);
    EXPECT_TRUE(frameGeometry(m_program.settings.Window).systemPlaced);
    EXPECT_TRUE(m_program.startFiles.empty());
}

TEST_F(ProgramStartTest, DecliningANewerProfileEndsBeforeAnythingIsRead) {
    // 121 is one above the 120 that a first start writes, which is enough to raise the question.
    writeProfile("TABNo=4\r\n", 121);
    m_ui.answer(false);
    EXPECT_EQ(start({m_dir.write("a.log", "x")}), StartOutcome::End);
    EXPECT_EQ(m_ui.questions(), Strings{"KELM/Win の版数が古いですが実行しますか"});
    EXPECT_EQ(m_program.settings.TABNo, Settings().TABNo);
    EXPECT_TRUE(m_program.startFiles.empty());
}

TEST_F(ProgramStartTest, AScriptThatCannotBeLoadedEndsTheProgramAfterItsMessage) {
    writeProfile("");
    const std::string script = m_dir.file("none.scp");
    EXPECT_EQ(start({"-l", script}), StartOutcome::End);
    // The first error is the environment file's, the second the script's. The size is asserted
    // because the next line indexes the list.
    ASSERT_EQ(m_ui.errors().size(), 2u);
    EXPECT_EQ(m_ui.errors()[1], script + "ﾌｧｲﾙがｵｰﾌﾟﾝできません");
}

TEST(FrameGeometryTest, TheSystemPlacesTheFrameWithoutAUsableRectangle) {
    struct Case {
        WindowPlacement window;
        bool systemPlaced;
        bool maximized;
        bool minimized;
    };
    // A zero as third number is enough to leave the place to the system, as in {10, 20, 0, 300,
    // 0}, while a sized rectangle at the origin is used. The last number gives the state, 1
    // maximized and 2 minimized, and the maximized state survives even when the system places the
    // frame.
    const Case cases[] = {
        {{0, 0, 0, 0, 0}, true, false, false},      {{0, 0, 0, 0, 1}, true, true, false},
        {{10, 20, 0, 300, 0}, true, false, false},  {{10, 20, 640, 480, 2}, false, false, true},
        {{0, 0, 640, 480, 0}, false, false, false},
    };
    for (const Case& c : cases) {
        FrameGeometry geometry = frameGeometry(c.window);
        EXPECT_EQ(geometry.systemPlaced, c.systemPlaced) << c.window.width;
        EXPECT_EQ(geometry.maximized, c.maximized);
        EXPECT_EQ(geometry.minimized, c.minimized);
        EXPECT_EQ(geometry.width, geometry.systemPlaced ? 0 : c.window.width);
    }
}

// Both conditions are needed. The default settings already allow the ending, so Batch alone turns
// the result true and Batmode 0 takes it back.
TEST(FrameGeometryTest, OnlyABatchRunWithBatmodeEndsAfterItsFiles) {
    CommandLine line;
    Settings settings;
    EXPECT_FALSE(endsAfterStartFiles(line, settings));
    line.organizing = OrganizeRequest::AfterOpening;
    EXPECT_FALSE(endsAfterStartFiles(line, settings));
    line.organizing = OrganizeRequest::Batch;
    EXPECT_TRUE(endsAfterStartFiles(line, settings));
    settings.Batmode = 0;
    EXPECT_FALSE(endsAfterStartFiles(line, settings));
}

}  // namespace
}  // namespace kelm
