#pragma once
// Starting programs from the window: a start that waits keeps the interface painted and the
// frame minimised and disabled until the program has ended, without blocking the event loop and without
// polling it. The program is started as PosixLauncher starts it, so its arguments keep their
// bytes.

#include <QWidget>

#include "platform/posix_launcher.h"

namespace kelm {

class QtLauncher final : public Launcher {
public:
    explicit QtLauncher(QWidget& frame) : m_frame(frame) {}

    LaunchResult start(const std::vector<std::string>& arguments, LaunchWait wait) override;
    // True while a started program is waited for: the frame must not close under it.
    bool waiting() const { return m_waiting; }

private:
    void waitUntilEnded(int pid);

    QWidget& m_frame;
    PosixLauncher m_detached;
    bool m_waiting = false;
};

}  // namespace kelm
