/*
 * Fills a ProgramState in the order its parts depend on each other, and builds the line recognizer
 * for a document. startProgram reads the profile, loads the environment file and then lays the
 * command line over both, so options win over stored values. The recognizer tables live in the
 * ProgramState and are passed on by reference, so recognizerFor refreshes the same storage each
 * time it is called.
 */
#include "shell/program_start.h"

#include <cstring>

#include "recognizer/builtin_recognizer.h"
#include "recognizer/script_recognizer.h"
#include "shell/built_in_bindings.h"
#include "shell/environment_loader.h"
#include "shell/first_environment.h"
#include "shell/program_files.h"
#include "shell/settings_io.h"

namespace kelm {

std::unique_ptr<LineRecognizer> makeRecognizer(LogDocument& doc, LoaderState& loader,
                                               const Settings& settings,
                                               const EnvironmentTables& environment,
                                               const ActiveScript& script,
                                               RecognizerTables& tables) {
    // The copy below is bytewise, so the two arrays must keep the same size; the build stops if
    // one is changed alone.
    static_assert(sizeof tables.openingLines == sizeof environment.forumLines);
    std::memcpy(tables.openingLines, environment.forumLines, sizeof tables.openingLines);
    doc.cutTable = environment.cutTable;
    if (script.mode == ScriptMode::None)
        return std::make_unique<BuiltinRecognizer>(doc, loader, settings, tables);
    // Stays null unless the mode is Add; only then does the script recognizer receive a built-in
    // one to own.
    std::unique_ptr<LineRecognizer> builtIn;
    if (script.mode == ScriptMode::Add)
        builtIn = std::make_unique<BuiltinRecognizer>(doc, loader, settings, tables);
    return std::make_unique<ScriptRecognizer>(doc, loader, settings, script.script, script.mode,
                                              std::move(builtIn));
}

std::unique_ptr<LineRecognizer> ProgramState::recognizerFor(LogDocument& doc, LoaderState& loader) {
    return makeRecognizer(doc, loader, settings, environment, script, m_tables);
}

StartOutcome startProgram(ProgramState& program, Platform& platform,
                          std::span<const std::string> arguments) {
    // Has to precede the profile reads, so that the stored binding lists are laid over the
    // built-in ones.
    setBuiltInBindings(program.settings);
    if (!checkProfileVersion(program.profile, platform.ui)) return StartOutcome::End;
    readSettingsBeforeEnvironment(program.profile, program.settings);
    // Belongs between the read that fills CFGfile and the load that opens the file it names.
    prepareFirstEnvironment(program.profile, program.settings,
                            masterTemplateIn(program.programFiles), platform.files, platform.paths);
    loadEnvironment(program.settings.CFGfile, program.environment, platform.files, platform.ui);
    readSettingsAfterEnvironment(program.profile, program.settings);
    // The tables are built from the binding lists, so the profile must have been read by now.
    program.bindings.rebuild(program.settings);

    program.commandLine = parseCommandLine(arguments);
    const CommandLine& line = program.commandLine;
    if (line.startMode) program.settings.StartMode = *line.startMode;
    // -D wins over the environment file's directory too.
    if (line.organizeDir)
        program.settings.LogoutDir = program.environment.logOutputDir = *line.organizeDir;
    program.startFiles = collectStartFiles(line, platform);

    // Comes last because the context hands the script the profile, settings and environment, which
    // are filled by this point.
    if (line.scriptMode != ScriptMode::None) {
        ScriptContext context{platform, program.profile, program.settings, program.environment};
        if (!putScriptInForce(line.scriptMode, line.scriptPath, context, program.script))
            return StartOutcome::End;
    }
    return StartOutcome::Run;
}

bool endsAfterStartFiles(const CommandLine& commandLine, const Settings& settings) {
    return commandLine.organizing == OrganizeRequest::Batch && settings.Batmode != 0;
}

FrameGeometry frameGeometry(const WindowPlacement& window) {
    FrameGeometry geometry;
    geometry.maximized = window.state == 1;
    geometry.minimized = window.state == 2;
    // A rectangle without room is no better than none.
    if (window.systemDefault() || window.width <= 0 || window.height <= 0) return geometry;
    // Reached only with a usable rectangle. The maximized and minimized flags are set earlier, so
    // a window placed by the system still keeps its stored state.
    geometry.systemPlaced = false;
    geometry.left = window.left;
    geometry.top = window.top;
    geometry.width = window.width;
    geometry.height = window.height;
    return geometry;
}

}  // namespace kelm
