#pragma once

#include "platform/launcher.h"

namespace kelm {

// Starts programs with fork and exec, never through a shell. A start without waiting is
// detached (its process is reaped at once and adopted by the system), so no finished editor
// is left behind as a zombie; a program that cannot be executed is still reported as not
// started. Waiting blocks the calling thread: the gui's own Launcher keeps its windows alive.
class PosixLauncher final : public Launcher {
public:
    LaunchResult start(const std::vector<std::string>& arguments, LaunchWait wait) override;
};

// Starts the program without waiting for it and returns its process id, or −1 when it did not
// start; the caller reaps it with waitForProgram, after waiting as it sees fit.
int spawnProgram(const std::vector<std::string>& arguments);
LaunchResult waitForProgram(int pid);

// The full on-disk path of an executable named without a directory, searched along $PATH;
// empty when there is none. A name with a "/" is returned as it is.
std::string findExecutable(const std::string& nativeName);

}  // namespace kelm
