/*
 * Keeps the registered scripts as numbered key pairs in the profile and converts between a mode
 * with a path and the one text that stores both. That text identifies an entry: a lookup builds it
 * afresh and compares it byte for byte, so a path spelled differently is not found.
 */
#include "shell/script_registration.h"

#include <cstdio>
#include <optional>

#include "shell/messages.h"
#include "text/encoding.h"

namespace kelm {

namespace {

constexpr std::string_view kEndMark = "-";

std::string keyOf(std::string_view name, std::size_t number) {
    // Room for two digits and the terminator; the numbers used run from 0 to 99, so 7 gives
    // Script07.
    char digits[4];
    std::snprintf(digits, sizeof digits, "%02zu", number);
    return std::string(name) + digits;
}

std::string scriptKey(std::size_t number) {
    return keyOf("Script", number);
}

std::string patternKey(std::size_t number) {
    return keyOf("Scfile", number);
}

bool beginsWith(std::string_view text, std::u8string_view word) {
    return text.starts_with(sjis(word));
}

}  // namespace

std::vector<RegisteredScript> readRegisteredScripts(const SettingsProfile& profile) {
    std::vector<RegisteredScript> scripts;
    for (std::size_t i = 0; i < kMaxRegisteredScripts; ++i) {
        std::optional<std::string> text = profile.readText(scriptKey(i));
        // The first gap ends the list, even when later keys hold entries.
        if (!text) break;
        scripts.push_back({std::move(*text), profile.readText(patternKey(i)).value_or("")});
    }
    return scripts;
}

bool writeRegisteredScripts(SettingsProfile& profile, std::span<const RegisteredScript> scripts) {
    if (scripts.size() > kMaxRegisteredScripts) scripts = scripts.first(kMaxRegisteredScripts);
    ProfileBatch batch;
    for (std::size_t i = 0; i < scripts.size(); ++i) {
        batch.text(patternKey(i), scripts[i].patterns);
        batch.text(scriptKey(i), scripts[i].text);
    }
    // A full list has no key left for the mark, and reading then stops at the count. With 3
    // entries the mark goes into Script03 and Scfile03; keys of a longer earlier list are not
    // touched, but reading no longer reaches them.
    if (scripts.size() < kMaxRegisteredScripts) {
        batch.text(patternKey(scripts.size()), kEndMark);
        batch.text(scriptKey(scripts.size()), kEndMark);
    }
    return batch.writeTo(profile);
}

std::string registeredScriptText(ScriptMode mode, std::string_view path) {
    switch (mode) {
        case ScriptMode::None:
            return sjis(kMsgScriptNone);
        case ScriptMode::Switch:
            return sjis(kMsgScriptSwitchPrefix) + std::string(path);
        case ScriptMode::Add:
            return sjis(kMsgScriptAddPrefix) + std::string(path);
    }
    return {};
}

ScriptMode registeredScriptMode(std::string_view text) {
    if (beginsWith(text, kMsgScriptNone)) return ScriptMode::None;
    if (beginsWith(text, kMsgScriptModeAdd)) return ScriptMode::Add;
    // Takes every other text, an empty one included.
    return ScriptMode::Switch;
}

std::string_view registeredScriptPath(std::string_view text) {
    // Keeps substr from throwing on a short text. The none text has four bytes in CP932 and so
    // gives an empty path; the prefix itself is not examined.
    if (text.size() < kRegisteredScriptPrefixBytes) return {};
    return text.substr(kRegisteredScriptPrefixBytes);
}

std::int16_t registeredScriptNumber(std::span<const RegisteredScript> scripts, ScriptMode mode,
                                    std::string_view path) {
    if (mode == ScriptMode::None) return kNoRegisteredScript;
    const std::string wanted = registeredScriptText(mode, path);
    // The same bound as for writing, so a number found is at most 99 and cannot be mistaken for
    // kNoRegisteredScript.
    for (std::size_t i = 0; i < scripts.size() && i < kMaxRegisteredScripts; ++i) {
        if (scripts[i].text == wanted) return static_cast<std::int16_t>(i);
    }
    return kNoRegisteredScript;
}

}  // namespace kelm
