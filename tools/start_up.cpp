#include "start_up.h"

#include <cstring>

#include "recognizer/builtin_recognizer.h"
#include "recognizer/script_recognizer.h"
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
        std::string_view value = args[++i];
        if (arg == "--script") options.scriptPath = std::string(value);
        if (arg == "--env") options.environmentPath = std::string(value);
        if (arg == "--mode" && !(options.scriptMode = modeNamed(value))) return false;
    }
    args = std::move(rest);
    return !options.scriptMode || options.scriptPath;
}

bool StartUp::run(const StartOptions& options, Settings& settings, Platform& platform) {
    if (options.environmentPath) {
        if (!loadNamedEnvironment(cp932FromNative(*options.environmentPath), settings, platform))
            return false;
    } else if (platform.files.status(settings.CFGfile)) {
        loadEnvironment(settings.CFGfile, m_environment, platform.files, platform.ui);
    }
    if (options.scriptPath) {
        if (!loadScriptFile(cp932FromNative(*options.scriptPath), settings, platform)) return false;
        m_mode = options.scriptMode.value_or(ScriptMode::Switch);
    }
    takeTables();
    return true;
}

bool StartUp::loadNamedEnvironment(std::string_view path, Settings& settings, Platform& platform) {
    settings.CFGfile = std::string(path);
    return loadEnvironment(path, m_environment, platform.files, platform.ui) == 0;
}

// As at start-up with -l or -L: the script's D and X records replace settings, and its F
// record names the environment file that is loaded again.
bool StartUp::loadScriptFile(std::string_view path, Settings& settings, Platform& platform) {
    if (loadScript(path, m_script, platform.files, platform.ui) != kScriptLoaded) return false;
    applyScriptSettings(m_script, settings);
    if (!m_script.environmentFile.empty()) {
        settings.CFGfile = m_script.environmentFile;
        loadEnvironment(settings.CFGfile, m_environment, platform.files, platform.ui);
    }
    return true;
}

void StartUp::takeTables() {
    static_assert(sizeof m_tables.openingLines == sizeof m_environment.forumLines);
    std::memcpy(m_tables.openingLines, m_environment.forumLines, sizeof m_tables.openingLines);
}

std::unique_ptr<LineRecognizer> StartUp::recognizerFor(LogDocument& doc, LoaderState& loader,
                                                       const Settings& settings) {
    doc.cutTable = m_environment.cutTable;
    if (m_mode == ScriptMode::None)
        return std::make_unique<BuiltinRecognizer>(doc, loader, settings, m_tables);
    std::unique_ptr<LineRecognizer> builtIn;
    if (m_mode == ScriptMode::Add)
        builtIn = std::make_unique<BuiltinRecognizer>(doc, loader, settings, m_tables);
    return std::make_unique<ScriptRecognizer>(doc, loader, settings, m_script, m_mode,
                                              std::move(builtIn));
}

}  // namespace kelm
