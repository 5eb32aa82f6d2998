#pragma once
// A user command template expanded for an item: the command line as the list and the edit
// dialog show it, and the argument vector the program is started with. The words of the
// vector are the template's own: its blanks and double quotes separate and group them, and
// whatever a code inserts (a title, an ID, a path) stays inside the word it was inserted into,
// blanks, quotes, ";" and "$(…)" included. No shell ever sees the command.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "output/template_expander.h"

namespace kelm {

struct TitleNode;

inline constexpr std::size_t kCommandLineBytes = 128;  // the command line as it is edited

// The destinations the output commands would propose now: $h, $k and $t.
struct CommandProposals {
    std::string post;  // the post-file proposal's directory
    std::string copy;
    std::string titles;
};

struct UserCommandValues {
    const TitleNode* item = nullptr;  // null without a log window
    bool contentLoaded = false;       // the log window has shown an item's text
    LogNames names;                   // empty without a log window
    CommandProposals proposals;
    std::string temporaryPath;                  // empty: $P and $p stand for themselves
    const ScriptFieldSource* script = nullptr;  // null while no script file is in use
};

struct UserCommandLine {
    std::string text;  // at most kCommandLineBytes
    std::vector<std::string> arguments;
    bool edit = false;  // $d: the line is shown for editing before it runs
};

UserCommandLine expandUserCommand(std::string_view text, const UserCommandValues& values);

// 1 waits for the program, 0 ($w) does not, 3 ($W) waits with the input method open.
int userCommandStartMode(std::string_view text);
// $p or $P: the selected items go to a temporary file first; $H gives it headers and footers.
bool usesTemporaryFile(std::string_view text);
bool wantsHeaders(std::string_view text);

}  // namespace kelm
