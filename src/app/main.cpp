// The desktop program: start-up, the frame window and the logs named on the command line.

#include <QApplication>
#include <string>
#include <vector>

#include "document/messages.h"
#include "gui/frame_window.h"
#include "gui/qt_text.h"
#include "gui/qt_user_interface.h"
#include "platform/clock.h"
#include "platform/posix_file_system.h"
#include "shell/program_files.h"
#include "shell/program_start.h"
#include "text/encoding.h"
#include "text/sjis.h"

namespace {

// The arguments in CP932; one that has no CP932 form cannot name a log and is reported.
std::vector<std::string> cp932Arguments(int argc, char** argv, kelm::UserInterface& ui) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) {
        const std::string utf8 = argv[i];
        if (kelm::hasExactCp932Form({reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()}))
            arguments.push_back(kelm::fromUtf8(utf8));
        else
            ui.error(kelm::formatMessage(kelm::sjis(kelm::kMsgCannotOpen), kelm::fromUtf8(utf8)));
    }
    return arguments;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    kelm::QtUserInterface ui;
    kelm::PosixFileSystem files;
    kelm::PosixPathRules paths;
    kelm::PosixClock clock;
    kelm::Platform platform{ui, files, paths, clock};
    kelm::ProgramState program(kelm::openSettingsProfile(files));
    program.programFiles = kelm::programFilesDirectory(
        kelm::fromQString(QCoreApplication::applicationFilePath()), files, paths);
    const std::vector<std::string> arguments = cp932Arguments(argc, argv, ui);
    if (kelm::startProgram(program, platform, arguments) == kelm::StartOutcome::End) return 0;

    kelm::FrameWindow frame(program, platform);
    ui.setFrame(&frame);
    frame.show();
    if (!frame.openStartFiles()) {
        frame.close();
        return 0;
    }
    return app.exec();
}
