// The desktop program: start-up, the frame window and the logs named on the command line.

#include <QApplication>
#include <string>
#include <vector>

#include "gui/frame_window.h"
#include "gui/qt_text.h"
#include "gui/qt_user_interface.h"
#include "platform/clock.h"
#include "platform/posix_file_system.h"
#include "shell/program_files.h"
#include "shell/program_start.h"
#include "text/native_names.h"

namespace {

// The arguments in CP932, each in the form a file of that name has inside the program.
std::vector<std::string> cp932Arguments(int argc, char** argv) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) arguments.push_back(kelm::cp932FromNative(argv[i]));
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
    program.programPath = kelm::fromQString(QCoreApplication::applicationFilePath());
    program.programFiles = kelm::programFilesDirectory(program.programPath, files, paths);
    const std::vector<std::string> arguments = cp932Arguments(argc, argv);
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
