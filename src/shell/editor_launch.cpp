/*
 * Picks the editor command from the setting and starts it on a file.
 */
#include "shell/editor_launch.h"

namespace kelm {

std::vector<std::string> editorCommand(std::string_view editorSetting) {
    std::vector<std::string> words = splitCommandLine(editorSetting);
    if (words.empty()) return defaultEditorCommand();
    if (isWindowsEditorName(words.front())) return defaultEditorCommand();
    // Arguments in the setting are dropped: "vi -R" gives just "vi". Only the default editor can
    // bring its own.
    return {words.front()};
}

bool runEditorOn(std::string_view path, std::string_view editorSetting, Launcher& launcher) {
    std::vector<std::string> arguments = editorCommand(editorSetting);
    if (arguments.empty()) return false;
    arguments.emplace_back(path);
    return launcher.start(arguments, LaunchWait::NoWait).started;
}

}  // namespace kelm
