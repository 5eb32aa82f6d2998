#pragma once
// The names the registration dialogs accept: an environment file (環境ファイルの登録) and a
// script file (スクリプトファイルの選択).

#include <optional>
#include <string>
#include <string_view>

#include "document/environment_tables.h"
#include "document/settings.h"
#include "platform/platform.h"
#include "recognizer/script_file.h"
#include "shell/settings_profile.h"

namespace kelm {

// A file-name part of a base name of 1 to 10 bytes and an extension of at most 3.
bool hasRegisteredNameForm(std::string_view fileName);

// OK of the environment file dialog, once a pattern was listed instead: the absolute path (at
// most 159 bytes) of a file of the name form; nothing, after "%s ﾌｧｲﾙ名に誤りがあります", when
// the name is not of that form or the path too long.
std::optional<std::string> environmentFileName(std::string_view path, Platform& platform);

// Takes the environment file into force: CFGfile, the tables loaded again, and CFGfile in the
// profile, also when the load reported a problem. Returns the load's result.
int registerEnvironmentFile(std::string_view path, Settings& settings,
                            EnvironmentTables& environment, SettingsProfile& profile,
                            Platform& platform);

// OK of the script file choice, once a pattern was listed instead: the name must name an
// existing file ("%s ﾌｧｲﾙが見つかりません") and, for 切替, be of the name form. The entry text,
// "切替：" or "追加：" and the absolute path; nothing after the message.
std::optional<std::string> scriptEntryText(std::string_view path, ScriptMode mode,
                                           Platform& platform);

}  // namespace kelm
