#pragma once
// Where the program finds the files it brings along: the master template DAZEDUR.DAT, the help
// pages and the icons.

#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "platform/path_rules.h"

namespace kelm {

// The directory (with its final separator) of the program's files: the executable's own
// directory when the master template is there, as in a build; else share/kelm beside the
// bin directory the executable was installed in; else the executable's directory again.
std::string programFilesDirectory(std::string_view executablePath, FileSystem& files,
                                  const PathRules& paths);

// The master template in that directory.
std::string masterTemplateIn(std::string_view programFilesDirectory);

}  // namespace kelm
