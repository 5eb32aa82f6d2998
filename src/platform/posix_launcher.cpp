/*
 * Starts programs directly from a list of words, after the program has been looked up and the
 * words turned into native bytes. A waited start goes through spawnProgram and waitForProgram,
 * which a caller may also use separately to do other work in between. A start without waiting goes
 * through startDetached, where a short-lived child leaves the program to the system and a pipe
 * tells whether it could be executed. Both ways begin with prepared, so a name that is not found
 * on the search path fails before a process is made.
 */
#include "platform/posix_launcher.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>

#include "text/native_names.h"

extern char** environ;

namespace kelm {

namespace {

// Graphical editors tried in this order when neither $VISUAL nor $EDITOR is set.
constexpr const char* kGuiEditors[] = {
    "gedit", "gnome-text-editor", "kate", "kwrite", "mousepad", "xed", "pluma"};

// The regular file test matters because directories usually carry the execute bit too and would
// pass access alone.
bool isExecutableFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

// Returns the raw wait status, to be taken apart with WIFEXITED and WEXITSTATUS, or -1 when there
// is no such child to wait for.
int waitFor(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return status;
}

// Everything the child needs is prepared before fork, so that it only calls async-signal-safe
// functions.
class PreparedCommand {
public:
    PreparedCommand(std::string program, const std::vector<std::string>& arguments)
        : m_program(std::move(program)) {
        for (const std::string& a : arguments) m_arguments.push_back(nativeFromCp932(a));
        // A second loop, once all the strings are in place: a growing vector moves its strings,
        // and pointers taken earlier could be left dangling.
        for (std::string& a : m_arguments) m_argv.push_back(a.data());
        // exec and posix_spawn find the end of the arguments by this null pointer.
        m_argv.push_back(nullptr);
    }
    // m_argv points into m_arguments.
    PreparedCommand(const PreparedCommand&) = delete;
    PreparedCommand& operator=(const PreparedCommand&) = delete;

    const char* program() const { return m_program.c_str(); }
    char* const* argv() { return m_argv.data(); }

private:
    std::string m_program;
    std::vector<std::string> m_arguments;
    std::vector<char*> m_argv;
};

int spawned(PreparedCommand& command) {
    pid_t pid = 0;
    if (::posix_spawn(&pid, command.program(), nullptr, nullptr, command.argv(), environ) != 0)
        return -1;
    return pid;
}

// A child starts the program in a grandchild and ends at once; the grandchild reports a failed
// exec through a pipe that a successful exec closes.
LaunchResult startDetached(PreparedCommand& command) {
    int pipeFds[2];
    // Close-on-exec is what reports success: a working exec closes the grandchild's write end
    // without a byte sent.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return {};
    pid_t child = ::fork();
    if (child < 0) {
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        return {};
    }
    if (child == 0) {
        pid_t grandchild = ::fork();
        if (grandchild == 0) {
            ::execve(command.program(), command.argv(), environ);
            int error = errno;
            [[maybe_unused]] ssize_t n = ::write(pipeFds[1], &error, sizeof error);
            ::_exit(127);
        }
        ::_exit(grandchild < 0 ? 1 : 0);
    }
    ::close(pipeFds[1]);
    // The parent's write end is closed by now; were it still open, the read below would never see
    // the end of the pipe. Reaping the child here leaves no zombie, and it is quick because the
    // child does not wait for the grandchild.
    int status = waitFor(child);
    int error = 0;
    ssize_t got = 0;
    while ((got = ::read(pipeFds[0], &error, sizeof error)) < 0 && errno == EINTR) {
    }
    ::close(pipeFds[0]);
    // The child exits with 1 when the second fork fails. The pipe is then empty as well, so got ==
    // 0 alone would pass for a start.
    bool forked = status >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return {forked && got == 0, -1};
}

}  // namespace

std::string findExecutable(const std::string& nativeName) {
    if (nativeName.empty() || nativeName.find('/') != std::string::npos) return nativeName;
    const char* path = std::getenv("PATH");
    std::string_view dirs = path ? path : "/usr/bin:/bin";
    while (true) {
        std::size_t colon = dirs.find(':');
        // An empty entry means the current directory. With PATH set to /opt/bin::/usr/bin, the
        // name ed is tried as /opt/bin/ed, ./ed and /usr/bin/ed, and the first executable file
        // wins.
        std::string dir(dirs.substr(0, colon));
        std::string candidate = (dir.empty() ? std::string(".") : dir) + "/" + nativeName;
        if (isExecutableFile(candidate)) return candidate;
        if (colon == std::string_view::npos) return {};
        dirs.remove_prefix(colon + 1);
    }
}

namespace {

// Nothing when arguments name no program that can be found.
std::optional<PreparedCommand> prepared(const std::vector<std::string>& arguments) {
    if (arguments.empty() || arguments[0].empty()) return std::nullopt;
    std::string program = findExecutable(nativeFromCp932(arguments[0]));
    if (program.empty()) return std::nullopt;
    // Built in place, because a PreparedCommand can be neither copied nor moved.
    return std::optional<PreparedCommand>(std::in_place, std::move(program), arguments);
}

}  // namespace

int spawnProgram(const std::vector<std::string>& arguments) {
    std::optional<PreparedCommand> command = prepared(arguments);
    return command ? spawned(*command) : -1;
}

LaunchResult waitForProgram(int pid) {
    int status = waitFor(pid);
    LaunchResult result{true, -1};
    // A program ended by a signal has no exit status, so exitCode stays -1 while started remains
    // true.
    if (status >= 0 && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    return result;
}

LaunchResult PosixLauncher::start(const std::vector<std::string>& arguments, LaunchWait wait) {
    if (wait == LaunchWait::Wait) {
        const int pid = spawnProgram(arguments);
        return pid < 0 ? LaunchResult{} : waitForProgram(pid);
    }
    std::optional<PreparedCommand> command = prepared(arguments);
    return command ? startDetached(*command) : LaunchResult{};
}

std::vector<std::string> defaultEditorCommand() {
    for (const char* variable : {"VISUAL", "EDITOR"}) {
        const char* value = std::getenv(variable);
        if (!value) continue;
        // The variable may carry arguments: emacs -nw becomes two words. A value of blanks alone
        // gives none, and the next variable is tried.
        std::vector<std::string> words = splitCommandLine(cp932FromNative(value));
        if (!words.empty()) return words;
    }
    for (const char* editor : kGuiEditors)
        if (!findExecutable(editor).empty()) return {editor};
    return {};
}

}  // namespace kelm
