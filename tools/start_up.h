#pragma once
// What kelmtool loads before it opens a log, as the program does at start-up: the environment
// file, then the script with the settings it replaces, and the tables each document and each
// recognizer take from them.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/environment_tables.h"
#include "document/line_recognizer.h"
#include "document/load_loop.h"
#include "document/loader_state.h"
#include "document/log_document.h"
#include "document/settings.h"
#include "platform/platform.h"
#include "recognizer/recognizer_state.h"
#include "recognizer/script_file.h"
#include "shell/active_script.h"
#include "shell/program_start.h"
#include "shell/settings_profile.h"

namespace kelm {

struct StartOptions {
    std::optional<std::string> scriptPath;  // as typed, in the system's bytes
    std::optional<ScriptMode> scriptMode;
    std::optional<std::string> environmentPath;  // as typed, in the system's bytes
};

// Takes --script PATH, --mode switch|add and --env FILE out of args, wherever they stand;
// false when they are given wrongly.
bool takeStartOptions(std::vector<std::string_view>& args, StartOptions& options);

class StartUp {
public:
    // Loads what options name into settings and the tables: the environment file named by
    // --env, or else the settings' CFGfile when that file exists; then the script, put into
    // force as -l / -L do. False when a file that was named cannot be used: its message has
    // been shown.
    bool run(const StartOptions& options, Settings& settings, SettingsProfile& profile,
             Platform& platform);

    ScriptMode scriptMode() const { return m_script.mode; }
    const EnvironmentTables& environment() const { return m_environment; }
    // The script in use, for the output fields it captures; none without one.
    const ScriptFile* script() const { return scriptInForce(m_script); }
    // Gives doc the environment's cut table and makes its recognizer for the script mode.
    std::unique_ptr<LineRecognizer> recognizerFor(LogDocument& doc, LoaderState& loader,
                                                  const Settings& settings) {
        return makeRecognizer(doc, loader, settings, m_environment, m_script, m_tables);
    }

private:
    bool loadNamedEnvironment(std::string_view path, Settings& settings, Platform& platform);

    EnvironmentTables m_environment;
    RecognizerTables m_tables;
    ActiveScript m_script;
};

}  // namespace kelm
