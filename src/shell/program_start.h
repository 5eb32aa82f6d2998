#pragma once
// What one instance holds for as long as it runs — settings, profile, environment, the script
// in force and the command line — and the start-up that fills it, up to where the frame
// window is created.

#include <memory>
#include <span>
#include <string>

#include "document/chosen_files.h"
#include "document/environment_tables.h"
#include "document/line_recognizer.h"
#include "document/loader_state.h"
#include "document/log_document.h"
#include "document/settings.h"
#include "platform/platform.h"
#include "recognizer/recognizer_state.h"
#include "shell/active_script.h"
#include "shell/binding_tables.h"
#include "shell/command_line.h"
#include "shell/settings_profile.h"

namespace kelm {

// Gives doc the environment's cut table and makes its recognizer for the script in force;
// tables holds what the built-in recognizer reads, refreshed from the environment each time,
// which may have been loaded again since the last open (a script's F record).
std::unique_ptr<LineRecognizer> makeRecognizer(LogDocument& doc, LoaderState& loader,
                                               const Settings& settings,
                                               const EnvironmentTables& environment,
                                               const ActiveScript& script,
                                               RecognizerTables& tables);

struct ProgramState {
    explicit ProgramState(SettingsProfile profileFile) : profile(std::move(profileFile)) {}

    SettingsProfile profile;
    // Where the master template, help and icons are (programFilesDirectory); set before
    // start-up.
    std::string programFiles;
    // The program itself (CP932), to start another instance with.
    std::string programPath;
    Settings settings;
    EnvironmentTables environment;
    ActiveScript script;
    CommandLine commandLine;
    ChosenFiles startFiles;
    BindingTables bindings{settings};  // rebuilt whenever the binding lists change

    // Gives doc the environment's cut table and makes its recognizer for the script in force.
    std::unique_ptr<LineRecognizer> recognizerFor(LogDocument& doc, LoaderState& loader);

private:
    RecognizerTables m_tables;
};

enum class StartOutcome {
    Run,
    End,  // the person declined a newer profile, or the script named could not be loaded
};

// Start-up in its order: the version check, the settings read around the environment file,
// the command line with its options applied and its files collected, the script of -l / -L.
// The key tables are built from the built-in bindings and those the profile changes.
StartOutcome startProgram(ProgramState& program, Platform& platform,
                          std::span<const std::string> arguments);

// A batch organizing run (-o, -p) ends the program once its files are done when Batmode is on.
bool endsAfterStartFiles(const CommandLine& commandLine, const Settings& settings);

// The frame's rectangle as the window system should be asked for it: nothing when Window
// leaves the place to the system.
struct FrameGeometry {
    bool systemPlaced = true;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool maximized = false;
    bool minimized = false;
};
FrameGeometry frameGeometry(const WindowPlacement& window);

}  // namespace kelm
