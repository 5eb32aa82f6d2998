#pragma once
// Maintaining environment files from the master template DAZEDUR.DAT: creating a new one and
// converting one of an older version. Both report every outcome in a message box.

#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "platform/path_rules.h"
#include "platform/user_interface.h"

namespace kelm {

// The master template beside the program: the program's path with its extension replaced by
// ".DAT", or DAZEDUR.DAT in the program's directory when its name has no extension.
std::string masterTemplatePath(std::string_view programPath, const PathRules& paths);

// CreateEnvironmentFile: copies the master line by line to target, asking first when target
// already is a current file. Returns true when target was written. The target is replaced
// atomically, so a failed creation leaves what was there before.
bool createEnvironmentFile(std::string_view masterPath, std::string_view targetPath,
                           FileSystem& files, UserInterface& ui);

// ConvertEnvironmentFile: rewrites an environment file of version 1.10 to 1.52 in the current
// format, keeping its settings; the old contents stay beside it under the extension ".ORG".
// Returns true when the file was converted. Until the converted file is complete and the
// backup written, the old file is not touched; a failure leaves it as it was.
bool convertEnvironmentFile(std::string_view masterPath, std::string_view oldPath,
                            FileSystem& files, UserInterface& ui, const PathRules& paths);

// The name beside path with the extension of its file name replaced (or appended when it has
// none): ".$$$" gives the conversion's work file, ".ORG" its backup.
std::string withExtension(std::string_view path, std::string_view extension,
                          const PathRules& paths);

}  // namespace kelm
