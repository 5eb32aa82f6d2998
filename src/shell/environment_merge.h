#pragma once
// The merge behind converting an environment file: the master template's lines, carrying the
// values of the old file wherever a section or key of the master is found in it.

#include <string>
#include <string_view>

namespace kelm {

// master and old are whole files; oldVersion is the old file's version as a number (110 for
// "1.10" up to 152). The result has every line of the master in master order, each ending in
// CR LF. A master section that is not found in the old file keeps the master's lines and does
// not use up the rest of the old file.
std::string mergeEnvironment(std::string_view master, std::string_view old, int oldVersion);

}  // namespace kelm
