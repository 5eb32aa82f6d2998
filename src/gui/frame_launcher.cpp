#include "gui/frame_launcher.h"

#include <QEventLoop>
#include <QThread>
#include <QWidget>
#include <memory>

#include "text/native_names.h"

namespace kelm {

// The wait happens on a thread of its own, so that this one goes on serving the windows.
LaunchResult FrameLauncher::start(const std::vector<std::string>& arguments, LaunchWait wait) {
    if (wait == LaunchWait::NoWait) return m_posix.start(arguments, wait);
    // Only a program that can start hides the frame.
    if (arguments.empty() || findExecutable(nativeFromCp932(arguments[0])).empty()) return {};
    LaunchResult result;
    std::unique_ptr<QThread> waiting(QThread::create(
        [this, &arguments, &result] { result = m_posix.start(arguments, LaunchWait::Wait); }));
    QEventLoop loop;
    QObject::connect(waiting.get(), &QThread::finished, &loop, &QEventLoop::quit);
    const Qt::WindowStates states = m_frame.windowState();
    m_frame.setEnabled(false);
    m_frame.setWindowState(states | Qt::WindowMinimized);
    waiting->start();
    loop.exec();
    waiting->wait();
    m_frame.setWindowState(states);
    m_frame.setEnabled(true);
    return result;
}

}  // namespace kelm
