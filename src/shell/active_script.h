#pragma once
// The script in force for this run, and the ways it is chosen: -l / -L on the command line,
// switching to a registered entry, and confirming the registration dialog.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "document/environment_tables.h"
#include "document/settings.h"
#include "platform/platform.h"
#include "recognizer/script_file.h"
#include "shell/script_registration.h"
#include "shell/settings_profile.h"

namespace kelm {

// The log-name pattern of the built-in recognizer, and of a script that names none.
inline constexpr std::string_view kBuiltInLogNamePattern = "????????.???";
// A script path is kept to 159 bytes, as the registration stores it.
inline constexpr std::size_t kScriptPathBytes = 159;

struct ActiveScript {
    ScriptMode mode = ScriptMode::None;
    std::string path;                           // absolute; empty with None
    ScriptFile script;                          // its defaults with None
    std::int16_t number = kNoRegisteredScript;  // the entry this instance publishes
};

// The script file in force, for its fields; null while none is.
inline const ScriptFile* scriptInForce(const ActiveScript& active) {
    return active.mode == ScriptMode::None ? nullptr : &active.script;
}

std::string_view serviceName(const ActiveScript& active);
std::string_view logNamePattern(const ActiveScript& active);
// "KELM for Windows (service)".
std::string frameTitle(const ActiveScript& active);

// What putting a script into force touches besides the script itself: its D and X records
// replace directories and suffixes for the run, and an F record reloads the environment.
struct ScriptContext {
    Platform& platform;
    SettingsProfile& profile;
    Settings& settings;
    EnvironmentTables& environment;
};

// Loads the script at path (made absolute) for mode and finds the registered entry it is.
// None puts the built-in recognizer back alone. A script that cannot be loaded shows its
// message and also leaves the built-in recognizer alone, so that the caption and the published
// number never claim a script that recognizes nothing; returns false then.
bool putScriptInForce(ScriptMode mode, std::string_view path, ScriptContext& context,
                      ActiveScript& active);

// SwitchToEntry: puts the entry whose text is given into force, without saving anything.
bool switchToEntry(std::string_view entryText, ScriptContext& context, ActiveScript& active);

struct RegistrationResult {
    bool saved = false;
    bool loaded = false;
};

// The registration dialog's 設定: stores the entries whose script can be read, each with the
// patterns of its last N record, then switches to the chosen text ("無効" or an entry text).
// An entry whose script cannot be opened or read is dropped after its message.
RegistrationResult confirmScriptRegistration(std::span<const std::string> entryTexts,
                                             std::string_view chosenText, ScriptContext& context,
                                             ActiveScript& active);

}  // namespace kelm
