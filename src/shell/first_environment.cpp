/*
 * Finds or creates the environment file beside the profile, doing its checks and the copy before
 * it touches the settings.
 */
#include "shell/first_environment.h"

#include <optional>
#include <string>

#include "shell/settings_io.h"

namespace kelm {

namespace {

constexpr std::string_view kEnvironmentKey = "CFGfile";

}  // namespace

bool prepareFirstEnvironment(SettingsProfile& profile, Settings& settings,
                             std::string_view masterPath, FileSystem& files,
                             const PathRules& paths) {
    if (profile.readText(kEnvironmentKey) || files.status(settings.CFGfile)) return false;
    // The name is appended directly, so directory() has to end with its separator.
    const std::string target = std::string(paths.directory(profile.path())) + settings.CFGfile;
    // Checked before the copy, so that no file is created whose path the setting could not hold.
    if (target.size() > kSettingPathBytes) return false;
    if (!files.status(target)) {
        std::optional<std::string> master = files.readAll(masterPath);
        if (!master || !replaceFileAtomically(files, target, *master)) return false;
    }
    settings.CFGfile = target;
    return profile.writeText(kEnvironmentKey, target);
}

}  // namespace kelm
