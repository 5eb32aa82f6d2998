#pragma once
// Reading the Settings record from the profile at start-up, and writing the groups of keys
// that the settings dialogs and closing windows write.

#include <cstddef>
#include <string_view>

#include "document/settings.h"
#include "shell/settings_profile.h"

namespace kelm {

// The longest path a path setting holds; a longer one in the profile is not taken.
inline constexpr std::size_t kSettingPathBytes = 160;

// Start-up reads in two steps around loading the environment file. Keys that are missing
// (or absent by their kind's rule) keep what settings already holds: the built-in values,
// including the built-in key and mouse bindings, must be in place before.
//
// First the window, binding, colour, display and font settings, then the operation and path
// settings, the options the dialogs remember and the print layout.
void readSettingsBeforeEnvironment(const SettingsProfile& profile, Settings& settings);
// Then TABNo, Line, Keta, TitleMoji, LogEndMode and FileDlgMode.
void readSettingsAfterEnvironment(const SettingsProfile& profile, Settings& settings);
// Both steps, for callers that load no environment file in between.
void readSettings(const SettingsProfile& profile, Settings& settings);

// Window or WindowMDI; numbers the value does not name keep what placement holds.
void readWindowPlacement(const SettingsProfile& profile, std::string_view key,
                         WindowPlacement& placement);

// Each writer replaces the file once for its whole group and returns false when that failed.
// Window (frame closing) or WindowMDI (log window closing).
bool writeWindowPlacement(SettingsProfile& profile, std::string_view key,
                          const WindowPlacement& placement);
// The options remembered when the frame closes: SortMode, LogOutMode, AddMode, HatuTypeMode,
// HatuCopyMode, HatuClipMode, Writemode, HatuMode2.
bool writeDialogOptions(SettingsProfile& profile, const Settings& settings);
// OyaSort, read again whenever the heading list of 親ﾀｲﾄﾙ移動 opens (another instance may have
// changed it) and written when the list is confirmed.
void readHeadingSort(const SettingsProfile& profile, Settings& settings);
bool writeHeadingSort(SettingsProfile& profile, const Settings& settings);
bool writeDisplaySettings(SettingsProfile& profile, const Settings& settings);
bool writeFontSettings(SettingsProfile& profile, const Settings& settings);
bool writeColors(SettingsProfile& profile, const Settings& settings);
// The ten key and mouse binding lists and DClick.
bool writeBindings(SettingsProfile& profile, const Settings& settings);
bool writeIcons(SettingsProfile& profile, const Settings& settings);
bool writeOperationSettings(SettingsProfile& profile, const Settings& settings);
// The environment dialog's keys: unread memory, history, editor, directories and suffixes.
bool writeEnvironmentSettings(SettingsProfile& profile, const Settings& settings);
bool writePrintSettings(SettingsProfile& profile, const Settings& settings);

}  // namespace kelm
