#pragma once

#include <string>

namespace kelm {

// The directory that holds dazedur.ini: $KELM_CONFIG_DIR, else $XDG_CONFIG_HOME/kelm, else
// ~/.config/kelm. CP932, without a final separator.
std::string profileDirectory();

// The full path of dazedur.ini in profileDirectory().
std::string profilePath();

}  // namespace kelm
