/*
 * Loads a script file, puts it into force and answers what the caption and log-name pattern need
 * from it. Choices of a script end in putScriptInForce, which resets the active script first and
 * fills it only after loading has succeeded. switchToEntry reaches it with the mode and path taken
 * from an entry's text, and confirmScriptRegistration saves the entries before switching.
 */
#include "shell/active_script.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "shell/environment_loader.h"
#include "shell/messages.h"
#include "text/encoding.h"
#include "text/sjis.h"

namespace kelm {

namespace {

// Far beyond any script: such a file is not read into memory just for its N record.
constexpr std::int64_t kMaxRegisteredScriptBytes = 4 * 1024 * 1024;

void showError(UserInterface& ui, std::u8string_view message, std::string_view path) {
    ui.error(formatMessage(sjis(message), path));
}

void applyScript(const ScriptFile& script, ScriptContext& context) {
    applyScriptSettings(script, context.settings);
    // Without an environment file in the script, the environment already loaded stays as it is.
    if (script.environmentFile.empty()) return;
    context.settings.CFGfile = script.environmentFile;
    loadEnvironment(context.settings.CFGfile, context.environment, context.platform.files,
                    context.platform.ui);
}

// The patterns an entry is stored with; nothing when its script cannot be read.
std::optional<std::string> registeredPatterns(std::string_view path, Platform& platform) {
    std::optional<FileStatus> status = platform.files.status(path);
    if (!status || status->isDirectory) {
        showError(platform.ui, kMsgScriptCannotOpen, path);
        return std::nullopt;
    }
    std::optional<std::string> bytes;
    // A file over the limit leaves bytes empty and so gets the same message as a failed read.
    if (status->size <= kMaxRegisteredScriptBytes) bytes = platform.files.readAll(path);
    if (!bytes) {
        showError(platform.ui, kMsgScriptReadFailed, path);
        return std::nullopt;
    }
    ScriptFile script;
    parseScript(*bytes, script);
    // A script without an N record gives an empty string, which still counts as a result, so its
    // entry is kept. Only nullopt drops an entry.
    return std::move(script.nameLine);
}

}  // namespace

// The view points into active and ends with the next change of script.
std::string_view serviceName(const ActiveScript& active) {
    return active.script.serviceName;
}

std::string_view logNamePattern(const ActiveScript& active) {
    // A script without an N record keeps the default, as the built-in recognizer has it.
    if (active.script.nameLine.empty()) return kBuiltInLogNamePattern;
    return active.script.nameLine;
}

std::string frameTitle(const ActiveScript& active) {
    return formatMessage(sjis(kMsgFrameTitle), serviceName(active));
}

bool putScriptInForce(ScriptMode mode, std::string_view path, ScriptContext& context,
                      ActiveScript& active) {
    // Everything below can fail, and this leaves the built-in recognizer alone in that case. path
    // must not be a view into active itself, whose strings are replaced here before path is read.
    active = ActiveScript{};
    if (mode == ScriptMode::None) return true;
    Platform& platform = context.platform;
    std::optional<std::string> full = platform.paths.makeAbsolute(path, kScriptPathBytes);
    if (!full) {
        showError(platform.ui, kMsgScriptCannotOpen, path);
        return false;
    }
    ScriptFile script;
    // Settings and environment are touched only after this succeeds, so a script that does not
    // load changes neither.
    if (loadScript(*full, script, platform.files, platform.ui) != kScriptLoaded) return false;
    applyScript(script, context);
    // The lookup needs the absolute path, so it comes before full is moved away.
    active.number = registeredScriptNumber(readRegisteredScripts(context.profile), mode, *full);
    active.mode = mode;
    active.path = std::move(*full);
    active.script = std::move(script);
    return true;
}

bool switchToEntry(std::string_view entryText, ScriptContext& context, ActiveScript& active) {
    return putScriptInForce(registeredScriptMode(entryText), registeredScriptPath(entryText),
                            context, active);
}

RegistrationResult confirmScriptRegistration(std::span<const std::string> entryTexts,
                                             std::string_view chosenText, ScriptContext& context,
                                             ActiveScript& active) {
    std::vector<RegisteredScript> kept;
    for (const std::string& text : entryTexts) {
        // The limit counts kept entries, so one that was dropped as unreadable takes no place from
        // a later one.
        if (kept.size() == kMaxRegisteredScripts) break;
        std::optional<std::string> patterns =
            registeredPatterns(registeredScriptPath(text), context.platform);
        if (patterns) kept.push_back({text, std::move(*patterns)});
    }
    RegistrationResult result;
    // Saving comes before switching because putScriptInForce reads the registered list back to
    // find the entry's number. The switch is made even when saving failed, and the two results are
    // reported separately.
    result.saved = writeRegisteredScripts(context.profile, kept);
    result.loaded = switchToEntry(chosenText, context, active);
    return result;
}

}  // namespace kelm
