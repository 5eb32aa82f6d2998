/*
 * Checks the names given for an environment file or a script, makes them absolute and takes an
 * environment file into use. The two name functions show their own message before they return
 * nothing, so a caller has no refusal to report. registerEnvironmentFile checks no name form: it
 * uses the path as it is given.
 */
#include "shell/registration_names.h"

#include "shell/active_script.h"
#include "shell/environment_loader.h"
#include "shell/messages.h"
#include "shell/script_registration.h"
#include "shell/settings_io.h"
#include "text/encoding.h"
#include "text/sjis.h"

namespace kelm {

namespace {

// Counted in bytes, so a base name of double-byte characters has room for five.
constexpr std::size_t kMaxBaseNameBytes = 10;
constexpr std::size_t kMaxExtensionBytes = 3;
constexpr std::string_view kEnvironmentFileKey = "CFGfile";

void refuseName(std::string_view name, Platform& platform) {
    platform.ui.error(formatMessage(sjis(kMsgBadFileName), platform.paths.fileName(name)));
}

}  // namespace

bool hasRegisteredNameForm(std::string_view fileName) {
    // The last dot divides the name: a.b.txt has the base a.b and the extension txt. A name
    // without a dot has an empty extension and may pass, while .txt has an empty base and fails.
    const std::size_t dot = fileName.rfind('.');
    const std::string_view base =
        dot == std::string_view::npos ? fileName : fileName.substr(0, dot);
    const std::string_view extension =
        dot == std::string_view::npos ? std::string_view() : fileName.substr(dot + 1);
    return !base.empty() && base.size() <= kMaxBaseNameBytes &&
           extension.size() <= kMaxExtensionBytes;
}

std::optional<std::string> environmentFileName(std::string_view path, Platform& platform) {
    if (!hasRegisteredNameForm(platform.paths.fileName(path))) {
        refuseName(path, platform);
        return std::nullopt;
    }
    std::optional<std::string> full = platform.paths.makeAbsolute(path, kSettingPathBytes - 1);
    if (!full) refuseName(path, platform);
    return full;
}

int registerEnvironmentFile(std::string_view path, Settings& settings,
                            EnvironmentTables& environment, SettingsProfile& profile,
                            Platform& platform) {
    // Set before the load, which takes the path from this member.
    settings.CFGfile = std::string(path);
    const int loaded = loadEnvironment(settings.CFGfile, environment, platform.files, platform.ui);
    profile.writeText(kEnvironmentFileKey, settings.CFGfile);
    return loaded;
}

std::optional<std::string> scriptEntryText(std::string_view path, ScriptMode mode,
                                           Platform& platform) {
    const std::string_view fileName = platform.paths.fileName(path);
    // Only a Switch entry is held to the name form; other modes accept longer names.
    if (mode == ScriptMode::Switch && !hasRegisteredNameForm(fileName)) {
        refuseName(path, platform);
        return std::nullopt;
    }
    std::optional<FileStatus> status = platform.files.status(path);
    // A directory has a status too, so the test for a regular file is what turns it away.
    if (!status || !status->isRegular) {
        platform.ui.error(formatMessage(sjis(kMsgFileNotFound), fileName));
        return std::nullopt;
    }
    std::optional<std::string> full = platform.paths.makeAbsolute(path, kScriptPathBytes);
    if (!full) {
        refuseName(path, platform);
        return std::nullopt;
    }
    return registeredScriptText(mode, *full);
}

}  // namespace kelm
