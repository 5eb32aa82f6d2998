#pragma once
// The Launcher of the window: while it waits for a program, the frame is minimised and
// disabled and the interface keeps painting; it comes back when the program has ended.

#include "platform/posix_launcher.h"

class QWidget;

namespace kelm {

class FrameLauncher final : public Launcher {
public:
    explicit FrameLauncher(QWidget& frame) : m_frame(frame) {}
    LaunchResult start(const std::vector<std::string>& arguments, LaunchWait wait) override;

private:
    QWidget& m_frame;
    PosixLauncher m_posix;
};

}  // namespace kelm
