#pragma once
// The command line: log-file patterns and two-character options, and the start-up file list
// they name.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "document/chosen_files.h"
#include "document/load_loop.h"
#include "platform/platform.h"
#include "shell/hand_over.h"
#include "views/close_log.h"

namespace kelm {

struct CommandLine {
    std::vector<std::string> patterns;       // CP932, in command-line order
    std::optional<std::string> listFile;     // -A / -a
    std::optional<std::int16_t> startMode;   // -C 1, -c 2
    std::optional<std::string> organizeDir;  // -D / -d, replaces LogoutDir
    ScriptMode scriptMode = ScriptMode::None;
    std::string scriptPath;     // -l (switch) / -L (add)
    bool ignoreMemory = false;  // -m
    bool memoryOff = false;     // -M
    bool noHandOver = false;    // -N / -n
    OrganizeRequest organizing = OrganizeRequest::None;
    OrganizeKind organizeKind = OrganizeKind::None;
    bool fileOrderFirst = false;  // -S / -s
    bool oneDocument = false;     // -X / -x
};

// Reads the arguments after the program name (CP932). Unknown options, and options of other
// than two characters, are ignored; an option that takes a value and stands last takes none.
CommandLine parseCommandLine(std::span<const std::string> arguments);

// The start-up file list: the lines of the list file (-A), or else every ordinary file each
// pattern matches, by full path and in command-line order. Missing and empty files are
// skipped; the files past ChosenFiles::kMaxFiles are only counted. An unreadable list file is
// reported and leaves the list empty.
ChosenFiles collectStartFiles(const CommandLine& commandLine, Platform& platform);

}  // namespace kelm
