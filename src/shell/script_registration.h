#pragma once
// The registered scripts in the profile: Script00 … Script99 hold each entry's text, "切替："
// or "追加：" followed by the script's path, and Scfile00 … Scfile99 the log-name patterns of
// the same entry; "-" in both keys after the last entry.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "recognizer/script_file.h"
#include "shell/settings_profile.h"

namespace kelm {

inline constexpr std::size_t kMaxRegisteredScripts = 100;
// The number an instance publishes when its script is none of the registered ones.
inline constexpr std::int16_t kNoRegisteredScript = 9999;
// The prefix of an entry text: three double-byte characters.
inline constexpr std::size_t kRegisteredScriptPrefixBytes = 6;

struct RegisteredScript {
    std::string text;      // Script NN
    std::string patterns;  // Scfile NN, see shell/log_name_pattern.h
};

// Reads up to the first Script key that is missing or holds "-". A missing Scfile key gives
// an empty pattern list, which takes no log.
std::vector<RegisteredScript> readRegisteredScripts(const SettingsProfile& profile);
// Writes the first 100 entries and the "-" keys after them in one replacement of the file;
// false, with the file unchanged, when that failed.
bool writeRegisteredScripts(SettingsProfile& profile, std::span<const RegisteredScript> scripts);

// "切替：" or "追加：" followed by path; "無効" for ScriptMode::None.
std::string registeredScriptText(ScriptMode mode, std::string_view path);
// None for a text beginning with "無効", Add for one beginning with "追加", Switch otherwise.
ScriptMode registeredScriptMode(std::string_view text);
// The text after its prefix.
std::string_view registeredScriptPath(std::string_view text);

// The number of the first entry whose text is that of mode and path, or kNoRegisteredScript.
std::int16_t registeredScriptNumber(std::span<const RegisteredScript> scripts, ScriptMode mode,
                                    std::string_view path);

}  // namespace kelm
