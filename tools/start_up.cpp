/*
 * Separates the start options from the other arguments, then loads the environment and script they
 * name. takeStartOptions fills the StartOptions that run reads. The environment goes first,
 * because the script is put in force with the settings and tables it leaves.
 */
#include "start_up.h"

#include "shell/environment_loader.h"
#include "text/native_names.h"

namespace kelm {

namespace {

std::optional<ScriptMode> modeNamed(std::string_view name) {
    if (name == "switch") return ScriptMode::Switch;
    if (name == "add") return ScriptMode::Add;
    return std::nullopt;
}

}  // namespace

bool takeStartOptions(std::vector<std::string_view>& args, StartOptions& options) {
    std::vector<std::string_view> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        bool valued = arg == "--script" || arg == "--mode" || arg == "--env";
        if (!valued) {
            rest.push_back(arg);
            continue;
        }
        if (i + 1 >= args.size()) return false;
        // Stepping i here consumes the value unchecked, so "--script --env" takes "--env" as the
        // path.
        std::string_view value = args[++i];
        if (arg == "--script") options.scriptPath = std::string(value);
        if (arg == "--env") options.environmentPath = std::string(value);
        // An unknown name leaves scriptMode empty, which tests false; args is still untouched
        // then.
        if (arg == "--mode" && !(options.scriptMode = modeNamed(value))) return false;
    }
    args = std::move(rest);
    // A mode needs a script: "--mode add" alone returns false.
    return !options.scriptMode || options.scriptPath;
}

bool StartUp::run(const StartOptions& options, Settings& settings, SettingsProfile& profile,
                  Platform& platform) {
    if (options.environmentPath) {
        if (!loadNamedEnvironment(cp932FromNative(*options.environmentPath), settings, platform))
            return false;
    } else if (platform.files.status(settings.CFGfile)) {
        // The result is dropped, so a default file that fails to load does not stop the start, as
        // one named by --env does.
        loadEnvironment(settings.CFGfile, m_environment, platform.files, platform.ui);
    }
    if (!options.scriptPath) return true;
    ScriptContext context{platform, profile, settings, m_environment};
    return putScriptInForce(options.scriptMode.value_or(ScriptMode::Switch),
                            cp932FromNative(*options.scriptPath), context, m_script);
}

bool StartUp::loadNamedEnvironment(std::string_view path, Settings& settings, Platform& platform) {
    settings.CFGfile = std::string(path);
    return loadEnvironment(path, m_environment, platform.files, platform.ui) == 0;
}

}  // namespace kelm
