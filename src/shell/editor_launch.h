#pragma once
// Starting the editor of the Editor setting on a file (the registration dialog's ﾌｧｲﾙ編集).

#include <string>
#include <string_view>
#include <vector>

#include "platform/launcher.h"

namespace kelm {

// The editor program of the Editor setting: its first word, where a part in double quotes
// may hold blanks. An empty setting, or a Windows editor such as the built-in "notepad.exe",
// stands for the machine's default editor, which may come with arguments of its own.
std::vector<std::string> editorCommand(std::string_view editorSetting);

// RunEditorOn: starts the editor with path as its one further argument and does not wait.
// Returns whether the editor started.
bool runEditorOn(std::string_view path, std::string_view editorSetting, Launcher& launcher);

}  // namespace kelm
