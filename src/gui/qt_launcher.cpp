/*
 * Starts a program and, when asked to wait, keeps the frame disabled and minimized until it ends,
 * while an event loop goes on running. waitUntilEnded only watches the process; waitForProgram
 * comes last and collects the result.
 */
#include "gui/qt_launcher.h"

#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QEventLoop>
#include <QSocketNotifier>
#include <QTimer>

namespace kelm {

namespace {

constexpr int kEndCheckMs = 100;  // only where the system offers no process descriptor

// WNOWAIT leaves the ended child in place for waitForProgram. While it runs, si_pid stays 0; a
// failed call counts as ended, so the wait cannot go on forever.
bool hasEnded(int pid) {
    siginfo_t info{};
    return ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0 ||
           info.si_pid == pid;
}

}  // namespace

LaunchResult QtLauncher::start(const std::vector<std::string>& arguments, LaunchWait wait) {
    if (wait == LaunchWait::NoWait) return m_detached.start(arguments, wait);
    const int pid = spawnProgram(arguments);
    // A failed start returns before the frame is touched.
    if (pid < 0) return {};
    m_waiting = true;
    const Qt::WindowStates states = m_frame.windowState();
    m_frame.setEnabled(false);
    m_frame.setWindowState(states | Qt::WindowMinimized);
    waitUntilEnded(pid);
    m_frame.setWindowState(states);
    m_frame.setEnabled(true);
    m_waiting = false;
    return waitForProgram(pid);
}

// A process descriptor becomes readable when the program ends; the event loop sleeps until
// then.
void QtLauncher::waitUntilEnded(int pid) {
    QEventLoop loop;
    const int descriptor = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    if (descriptor >= 0) {
        QSocketNotifier ended(descriptor, QSocketNotifier::Read);
        QObject::connect(&ended, &QSocketNotifier::activated, &loop, &QEventLoop::quit);
        loop.exec();
        ::close(descriptor);
        return;
    }
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (hasEnded(pid)) loop.quit();
    });
    check.start(kEndCheckMs);
    // A program that has already ended needs no loop.
    if (!hasEnded(pid)) loop.exec();
}

}  // namespace kelm
