#pragma once
// The forms of the settings dialogs, and what their OK writes.

#include "shell/settings_form.h"
#include "shell/settings_profile.h"

namespace kelm {

// "KankyouSet": editor, directories, suffixes, unread memory, history.
const SettingsForm& environmentForm();
// "SousaSet": the operation switches.
const SettingsForm& operationForm();
// "DispSet": bars, layout, scroll bars and the title screen.
const SettingsForm& displayForm();

// The control numbers the dialogs give a handler of their own.
inline constexpr int kBrowseEditorControl = 3;
inline constexpr int kIconSetControl = 130;

// OK of each dialog: the form's fields into the settings, then its keys into the profile.
// False when the profile could not be written; the settings are taken over either way.
bool confirmEnvironmentSettings(const Settings& copy, Settings& settings, SettingsProfile& profile);
bool confirmOperationSettings(const Settings& copy, Settings& settings, SettingsProfile& profile);
bool confirmDisplaySettings(const Settings& copy, Settings& settings, SettingsProfile& profile);

}  // namespace kelm
