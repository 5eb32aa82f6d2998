/*
 * Copies a parsed script's directory and suffix records into the settings. A record's letter picks
 * one settings string, which the record's value then replaces. The two lists are looked up
 * separately, so one letter can set both a directory and a suffix.
 */
#include "recognizer/script_file.h"

namespace kelm {

namespace {

// The pointer leads into settings itself, so the caller assigns through it. Letters are matched in
// upper case only, and null means the letter has no directory.
std::string* directoryFor(Settings& settings, char letter) {
    switch (letter) {
        case 'B':
            return &settings.BakDir;
        case 'D':
            return &settings.LogXDir;
        case 'F':
            return &settings.KiriDir;
        case 'L':
            return &settings.LogDir;
        case 'M':
            return &settings.DatFile;
        case 'O':
            return &settings.LogoutDir;
        case 'S':
            return &settings.HatuDir;
        case 'T':
            return &settings.TitleDir;
        default:
            return nullptr;
    }
}

std::string* suffixFor(Settings& settings, char letter) {
    switch (letter) {
        case 'B':
            return &settings.SavSafix;
        case 'D':
            return &settings.LogXSafix;
        case 'F':
            return &settings.KiriSafix;
        case 'L':
            return &settings.LogSafix2;
        case 'M':
            return &settings.ZebSafix;
        case 'S':
            return &settings.HatuSafix;
        case 'T':
            return &settings.TitleSafix;
        default:
            return nullptr;
    }
}

}  // namespace

// The values are kept as written: on a file system that tells cases apart, upper-casing a
// directory or a suffix would name another file.
void applyScriptSettings(const ScriptFile& script, Settings& settings) {
    // Records are applied in script order, so the last of two with the same letter wins. A letter
    // without a target is skipped silently.
    for (const ScriptSettingItem& item : script.directories)
        if (std::string* value = directoryFor(settings, item.letter)) *value = item.value;
    for (const ScriptSettingItem& item : script.suffixes)
        if (std::string* value = suffixFor(settings, item.letter)) *value = item.value;
}

}  // namespace kelm
