#pragma once
// A real frame over a profile and logs in a fresh directory, started as from a command line.

#include <QApplication>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "gui/frame_menus.h"
#include "gui/frame_window.h"
#include "platform/posix_file_system.h"
#include "shell/file_history.h"
#include "shell/program_start.h"
#include "support/fixed_clock.h"
#include "support/fixtures.h"
#include "support/scripted_user_interface.h"

namespace kelm::test {

class FrameFixture {
public:
    // EndMode 0: no questions on closing. The environment file named does not exist.
    // profileLines: further "key=value\r\n" lines.
    explicit FrameFixture(int endMode = 0, const std::string& profileLines = {}) {
        m_dir.write("dazedur.ini",
                    "[DazeDur Setup]\r\nDazeDur Version=120\r\nEndMode=" + std::to_string(endMode) +
                        "\r\nCFGfile=" + m_dir.file("none.cfg") + "\r\n" + profileLines);
    }

    std::string log(const std::string& name) { return m_dir.write(name, sampleLog()); }
    std::string write(const std::string& name, std::string_view bytes) const {
        return m_dir.write(name, bytes);
    }
    // The sample log under a name of any bytes; its path in the system's bytes.
    std::string nativeLog(const std::string& nativeName) {
        return m_dir.writeNative(nativeName, sampleLog());
    }
    const std::string& directory() const { return m_dir.path(); }

    FrameWindow& start(const std::vector<std::string>& arguments) {
        if (startProgram(m_program, m_platform, arguments) != StartOutcome::Run)
            qFatal("start-up ended");
        m_frame = std::make_unique<FrameWindow>(m_program, m_platform);
        m_frame->show();
        m_continues = m_frame->openStartFiles();
        return *m_frame;
    }

    // Shown at a fixed size and active first, as a person sees it.
    FrameWindow& startActive(const std::vector<std::string>& arguments, QSize size = {853, 640}) {
        if (startProgram(m_program, m_platform, arguments) != StartOutcome::Run)
            qFatal("start-up ended");
        m_frame = std::make_unique<FrameWindow>(m_program, m_platform);
        m_frame->resize(size);
        m_frame->show();
        m_frame->activateWindow();
        if (!QTest::qWaitForWindowActive(m_frame.get())) qFatal("no active window");
        m_frame->openStartFiles();
        QApplication::processEvents();
        return *m_frame;
    }

    // What the start files left: false when the program is to end.
    bool continuesAfterStart() const { return m_continues; }
    bool greyed(int command) const { return !m_frame->menus().action(command)->isEnabled(); }
    bool checked(int command) const { return m_frame->menus().action(command)->isChecked(); }
    std::vector<std::string> history() const { return readFileHistory(m_program.profile); }
    std::string profileText() const { return m_dir.read("dazedur.ini"); }
    std::string read(const std::string& name) const { return m_dir.read(name); }
    std::string readNative(const std::string& name) const { return m_dir.readNative(name); }
    ScriptedUserInterface& ui() { return m_ui; }
    Settings& settings() { return m_program.settings; }
    EnvironmentTables& environment() { return m_program.environment; }
    ProgramState& program() { return m_program; }

private:
    TempDir m_dir;
    ScriptedUserInterface m_ui;
    PosixFileSystem m_files;
    PosixPathRules m_paths;
    FixedClock m_clock;
    Platform m_platform{m_ui, m_files, m_paths, m_clock};
    ProgramState m_program{SettingsProfile(m_files, m_dir.file("dazedur.ini"))};
    std::unique_ptr<FrameWindow> m_frame;
    bool m_continues = true;
};

}  // namespace kelm::test
