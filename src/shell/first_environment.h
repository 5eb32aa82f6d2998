#pragma once
// The environment file of a first start: the profile names none yet and the default name is
// not found in the directory the program was started in.

#include <string_view>

#include "document/settings.h"
#include "platform/file_system.h"
#include "platform/path_rules.h"
#include "shell/settings_profile.h"

namespace kelm {

// On such a start, gives the profile's directory an environment file copied from the master
// template (unless one is there already) and names it in CFGfile of the settings and the
// profile, so that the first start works wherever it is started from. Returns whether it did;
// otherwise nothing changes and the load reports the missing file as always.
bool prepareFirstEnvironment(SettingsProfile& profile, Settings& settings,
                             std::string_view masterPath, FileSystem& files,
                             const PathRules& paths);

}  // namespace kelm
