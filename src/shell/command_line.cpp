/*
 * Parses the arguments into a CommandLine, then turns its list file or patterns into the files to
 * open at start-up. parseCommandLine just records what was asked and touches no files;
 * collectStartFiles does the file access and reports errors through the platform. Both ways of
 * naming files end in Collector::add, which decides what is accepted.
 */
#include "shell/command_line.h"

#include <algorithm>

#include "document/log_backup.h"
#include "document/messages.h"
#include "shell/directory_listing.h"
#include "shell/environment_lines.h"
#include "shell/log_name_pattern.h"
#include "shell/messages.h"
#include "text/encoding.h"
#include "text/sjis.h"

namespace kelm {

namespace {

// Must agree with the cases of applyValue: a letter missing here would go to applySwitch, and its
// value would be read as a separate argument.
bool takesValue(char option) {
    return option == 'A' || option == 'a' || option == 'D' || option == 'd' || option == 'L' ||
           option == 'l';
}

void applyValue(char option, const std::string& value, CommandLine& line) {
    switch (option) {
        case 'A':
        case 'a':
            line.listFile = value;
            break;
        case 'D':
        case 'd':
            line.organizeDir = value;
            break;
        // Case matters for this option, unlike A and D. A later -l or -L replaces both mode and
        // path.
        case 'l':
            line.scriptMode = ScriptMode::Switch;
            line.scriptPath = value;
            break;
        case 'L':
            line.scriptMode = ScriptMode::Add;
            line.scriptPath = value;
            break;
    }
}

// Sets both fields together, so the last organizing option wins as a pair: -z followed by -P
// leaves Batch with Detailed.
void organize(CommandLine& line, OrganizeRequest request, OrganizeKind kind) {
    line.organizing = request;
    line.organizeKind = kind;
}

// Case selects different settings for C, M and Z, while N, O, P, S and X accept either; other
// letters do nothing.
void applySwitch(char option, CommandLine& line) {
    switch (option) {
        case 'C':
            line.startMode = 1;
            break;
        case 'c':
            line.startMode = 2;
            break;
        case 'm':
            line.ignoreMemory = true;
            break;
        case 'M':
            line.memoryOff = true;
            break;
        case 'N':
        case 'n':
            line.noHandOver = true;
            break;
        case 'z':
            organize(line, OrganizeRequest::AfterOpening, OrganizeKind::Coarse);
            break;
        case 'Z':
            organize(line, OrganizeRequest::AfterOpening, OrganizeKind::Detailed);
            break;
        case 'O':
        case 'o':
            organize(line, OrganizeRequest::Batch, OrganizeKind::Coarse);
            break;
        case 'P':
        case 'p':
            organize(line, OrganizeRequest::Batch, OrganizeKind::Detailed);
            break;
        case 'S':
        case 's':
            line.fileOrderFirst = true;
            break;
        case 'X':
        case 'x':
            line.oneDocument = true;
            break;
    }
}

class Collector {
public:
    explicit Collector(Platform& platform) : m_platform(platform) {}

    // Moves the list out, so it must be the last call on a Collector.
    ChosenFiles take() { return std::move(m_files); }

    // Adds path when it names a file with something in it; past the limit the list counts
    // it as left out.
    void add(std::string_view path) {
        if (path.empty()) return;
        std::optional<FileStatus> status = m_platform.files.status(path);
        if (!status || status->isDirectory || status->size <= 0) return;
        std::optional<std::string> absolute = m_platform.paths.makeAbsolute(path, kMaxPathBytes);
        // A path that cannot be made absolute within kMaxPathBytes is reported and skipped; the
        // remaining ones are still tried.
        if (!absolute) {
            m_platform.ui.error(formatMessage(sjis(kMsgCannotOpen), path));
            return;
        }
        // Taken as a copy before absolute is moved from in the next statement.
        std::string name(m_platform.paths.fileName(*absolute));
        m_files.insert({std::move(*absolute), std::move(name), status->modified},
                       ChosenFiles::kAsChosen);
    }

    // The directory's ordinary files whose names the pattern takes, by name.
    void addMatches(std::string_view pattern) {
        // The directory is joined to the entry names as it stands, so it has to include its
        // trailing separator. It is empty for a bare pattern such as *.log, which then lists the
        // current directory.
        std::string directory(m_platform.paths.directory(pattern));
        std::string_view namePattern = m_platform.paths.fileName(pattern);
        std::vector<DirectoryEntry> entries =
            m_platform.files.list(directory.empty() ? std::string_view(".") : directory);
        std::sort(entries.begin(), entries.end(),
                  [](const DirectoryEntry& a, const DirectoryEntry& b) { return a.name < b.name; });
        for (const DirectoryEntry& entry : entries) {
            if (!entry.status.isDirectory && matchesLogNamePattern(namePattern, entry.name))
                add(directory + entry.name);
        }
    }

private:
    Platform& m_platform;
    ChosenFiles m_files;
};

}  // namespace

CommandLine parseCommandLine(std::span<const std::string> arguments) {
    CommandLine line;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument.empty() || argument[0] != '-') {
            line.patterns.push_back(argument);
            continue;
        }
        // Skips a lone "-" and joined forms such as -Afile; a value has to be the next argument.
        if (argument.size() != 2) continue;
        const char option = argument[1];
        if (!takesValue(option)) {
            applySwitch(option, line);
        } else if (i + 1 < arguments.size()) {
            // Consumes the value here, even one that starts with '-': in "-A -m" the list file is
            // named "-m".
            applyValue(option, arguments[++i], line);
        }
    }
    return line;
}

ChosenFiles collectStartFiles(const CommandLine& commandLine, Platform& platform) {
    Collector collector(platform);
    if (commandLine.listFile) {
        std::optional<std::string> bytes = platform.files.readAll(*commandLine.listFile);
        if (!bytes) {
            platform.ui.error(formatMessage(sjis(kMsgListFileCannotOpen), *commandLine.listFile));
            // The patterns are not used as a fallback.
            return {};
        }
        // Lines go straight to add, so a wildcard in the list file is not expanded.
        for (std::string_view text : splitTextLines(*bytes)) {
            std::string line(text);
            cleanLine(line);
            collector.add(line);
        }
        return collector.take();
    }
    for (const std::string& pattern : commandLine.patterns) {
        // Tests the file name part alone; a wildcard in the directory part is not expanded.
        if (hasWildcard(platform.paths.fileName(pattern)))
            collector.addMatches(pattern);
        else
            collector.add(pattern);
    }
    return collector.take();
}

}  // namespace kelm
