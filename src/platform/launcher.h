#pragma once
// Starting external programs: the post editor, the copy command, the user commands. A command
// line is split into a program and its arguments by the program itself and never handed to a
// shell, so no character of it has any meaning beyond separating and grouping words.

#include <string>
#include <string_view>
#include <vector>

namespace kelm {

enum class LaunchWait { NoWait, Wait };

struct LaunchResult {
    bool started = false;
    // The program's exit status after a waited start that ended normally; −1 otherwise.
    int exitCode = -1;
};

// Blanks and tabs separate words; double quotes group blanks into a word and are removed
// ("a b"c gives the word a bc, "" an empty word). CP932 is safe to split by bytes: neither a
// blank nor a double quote is ever the trail byte of a double-byte character.
std::vector<std::string> splitCommandLine(std::string_view commandLine);

class Launcher {
public:
    virtual ~Launcher() = default;

    // Starts arguments[0] (looked up on the search path when it names no directory) with the
    // rest as its arguments, all CP932. With Wait it returns when the program has ended.
    virtual LaunchResult start(const std::vector<std::string>& arguments, LaunchWait wait) = 0;
};

// The editor used when the Editor setting is empty or names a Windows editor, as a program and
// its leading arguments; empty when the machine offers none.
std::vector<std::string> defaultEditorCommand();

// True for an editor named as on Windows: "notepad", or any "*.exe" without a directory, in any
// case. Such a name stands for the default editor here.
bool isWindowsEditorName(std::string_view program);

}  // namespace kelm
