#pragma once
// Loading an environment file into the program's environment tables.

#include <string_view>

#include "document/environment_tables.h"
#include "platform/file_system.h"
#include "platform/user_interface.h"

namespace kelm {

// Empties every table a load fills and puts back the three built-in post-type names. The tree
// glyphs and the log-organizing output directory keep what they hold.
void clearEnvironmentTables(EnvironmentTables& tables);

// Fills cleared tables from the bytes of an environment file. Returns 0 when they were read
// (an empty file included), 2 when the version line is neither "1.60" nor "1.52".
int readEnvironment(std::string_view bytes, EnvironmentTables& tables);

// LoadEnvironment: clears the tables and reloads them from the file at path (the setting
// CFGfile; a relative name resolves against the current directory). Returns 0 when the file
// was read, 1 when it cannot be opened, 2 when its version line is wrong; the last two show
// their message and leave the tables cleared.
int loadEnvironment(std::string_view path, EnvironmentTables& tables, FileSystem& files,
                    UserInterface& ui);

}  // namespace kelm
