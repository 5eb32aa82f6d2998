#pragma once
// 利用者コマンド: one of the environment file's fifteen command templates started as a program
// on the log or the current item, with the selected items in a temporary file when the
// template asks for one. After a program the run waited for, the log is looked at again: one
// it deleted closes, one it changed is read again.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/environment_tables.h"
#include "document/load_loop.h"
#include "document/log_document.h"
#include "document/settings.h"
#include "output/user_command_line.h"
#include "platform/launcher.h"
#include "platform/temporary_files.h"
#include "recognizer/script_file.h"

namespace kelm {

// The dialogs "UserCmdDlg" and "CmdDlg" as the core sees them.
class UserCommandDialogs {
public:
    virtual ~UserCommandDialogs() = default;
    // The fifteen list lines; the command chosen (0-14), nothing for ｷｬﾝｾﾙ.
    virtual std::optional<int> chooseCommand(const std::vector<std::string>& lines) = 0;
    // The command line as the person edited it; empty for ｷｬﾝｾﾙ.
    virtual std::string editCommand(std::string_view line) = 0;
};

struct UserCommandServices {
    Settings& settings;
    const EnvironmentTables& environment;
    Launcher& launcher;
    TemporaryFiles& temporaryFiles;
    UserCommandDialogs& dialogs;
    const ScriptFile* script = nullptr;  // the script in use, for its fields
    ScriptMode scriptMode = ScriptMode::None;
    bool memoryOff = false;  // -M: the unread memory is left alone
};

struct UserCommandRequest {
    LogDocument* doc = nullptr;  // the active log window's; null without one
    std::optional<int> command;  // 0-14; nothing shows the list
    CommandProposals proposals;
};

// The keys the list names the commands by, 1 to F.
inline constexpr std::string_view kCommandKeys = "123456789ABCDEF";

inline constexpr int kLogChanged = -1;  // the caller reads the log again
inline constexpr int kLogDeleted = -2;  // the caller closes the log window

struct UserCommandRun {
    // 0: nothing ran, or a waited run without temporary file left the log as it was; 1 after
    // any other run; kLogChanged, kLogDeleted.
    int result = 0;
    bool started = false;  // the program was started
};

UserCommandRun runUserCommand(const UserCommandRequest& request,
                              const UserCommandServices& services);

// The directory of the post-file proposal as a post takes it: the proposal itself when it is
// a directory, else the directory part of the file it names.
std::string proposalDirectory(std::string_view proposal, const Platform& platform);

// The template of command 0-14, empty when there is none.
std::string_view userCommandText(const EnvironmentTables& environment, int command);

// The values the codes insert for the request's item; no temporary file.
UserCommandValues userCommandValues(const UserCommandRequest& request);

// The request's command expanded as the run would expand it, but with $P and $p as they are
// written: nothing is written or started.
UserCommandLine previewUserCommand(const UserCommandRequest& request,
                                   const UserCommandServices& services);

// The list lines " %c : %s" of "UserCmdDlg", each padded with blanks to 72 bytes.
std::vector<std::string> userCommandListLines(const EnvironmentTables& environment,
                                              const UserCommandValues& values);

}  // namespace kelm
