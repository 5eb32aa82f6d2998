// Takes the pictures of the program for the README: the real frame on a log, in the horizontal
// split with the comment tree, and then that log and a copy of it in two cascaded log windows,
// each grabbed once everything has been painted; then the operation and binding dialogs and the
// log selection dialog.
// Usage: kelm_screenshot OUTPUT.png CASCADE.png LOG SOUSASET.png KEYSET.png IDFILEOPEN.png

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <string>
#include <vector>

#include "gui/frame_window.h"
#include "gui/qt_user_interface.h"
#include "platform/clock.h"
#include "platform/posix_file_system.h"
#include "shell/program_start.h"
#include "text/encoding.h"

namespace {

void settle(int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(10);
    }
}

// Runs the frame's command and saves its dialog once it is painted; false when it did not open
// or could not be saved.
bool grabDialog(kelm::FrameWindow& frame, int command, const QString& path) {
    bool saved = false;
    QTimer::singleShot(100, &frame, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog == nullptr) return;
        settle(400);
        saved = dialog->grab().save(path);
        dialog->close();
    });
    frame.runCommand(command);
    return saved;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 7) {
        std::fprintf(stderr, "usage: kelm_screenshot OUTPUT.png CASCADE.png LOG SOUSASET.png "
                             "KEYSET.png IDFILEOPEN.png\n");
        return 2;
    }
    // A profile of its own, so that the picture does not depend on the user's settings.
    QTemporaryDir profile;
    QFile ini(profile.filePath(QStringLiteral("dazedur.ini")));
    if (!ini.open(QIODevice::WriteOnly)) return 1;
    ini.write("[DazeDur Setup]\r\nDazeDur Version=120\r\nEndMode=0\r\nCFGfile=" +
              profile.filePath(QStringLiteral("none.cfg")).toUtf8() +
              "\r\nWindow=0,0,1000,720,0\r\nWindowMDI=0,0,980,620,1\r\nLine=14\r\nLogDir=" +
              profile.path().toUtf8() + "/\r\n");
    ini.close();
    // An empty environment file: the built-in tables.
    QFile environment(profile.filePath(QStringLiteral("none.cfg")));
    if (!environment.open(QIODevice::WriteOnly)) return 1;
    environment.close();
    qputenv("KELM_CONFIG_DIR", profile.path().toUtf8());
    // The second window's log: the same log under another name, as a log may be open once.
    const QString copy = profile.filePath(QStringLiteral("SAMPLE2.LOG"));
    if (!QFile::copy(QString::fromLocal8Bit(argv[3]), copy)) return 1;

    QApplication app(argc, argv);
    kelm::QtUserInterface ui;
    kelm::PosixFileSystem files;
    kelm::PosixPathRules paths;
    kelm::PosixClock clock;
    kelm::Platform platform{ui, files, paths, clock};
    kelm::ProgramState program(kelm::openSettingsProfile(files));
    const std::vector<std::string> arguments{kelm::fromUtf8(copy.toStdString()),
                                             kelm::fromUtf8(argv[3])};
    if (kelm::startProgram(program, platform, arguments) != kelm::StartOutcome::Run) return 1;
    kelm::FrameWindow frame(program, platform);
    ui.setFrame(&frame);
    frame.resize(1000, 720);
    frame.show();
    frame.openStartFiles();
    if (frame.logWindows().size() != 2) return 1;
    frame.runCommand(4010);
    frame.runCommand(4001);
    settle(400);
    // A few lines down, so that the bar sits inside the tree.
    for (int i = 0; i < 3; ++i) frame.activeLogWindow()->model().title().keyDown(0x28);
    settle(400);
    if (!frame.grab().save(QString::fromLocal8Bit(argv[1]))) return 1;
    frame.runCommand(6001);
    settle(400);
    if (!frame.grab().save(QString::fromLocal8Bit(argv[2]))) return 1;
    return grabDialog(frame, 5002, QString::fromLocal8Bit(argv[4])) &&
                   grabDialog(frame, 5005, QString::fromLocal8Bit(argv[5])) &&
                   grabDialog(frame, 1001, QString::fromLocal8Bit(argv[6]))
               ? 0
               : 1;
}
