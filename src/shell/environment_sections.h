#pragma once
// The sections of an environment file, found by the prefix their header line begins with.

#include <optional>
#include <string_view>

namespace kelm {

enum class EnvironmentSection {
    CoarseOrganize,
    DetailedOrganize,
    Post1Header,
    Post1Footer,
    Post1Message,
    Post2Header,
    Post2Footer,
    Post2Message,
    Post3Header,
    Post3Footer,
    Post3Message,
    Copy,
    UserCommands,
    Cut,
    TitleOutput,
    PrintSeparator,
    ForumLines,
    ForumFiles,
    Post1FileName,
    Post2FileName,
    Post3FileName,
    LogOutputDir,
    HpPaths,
    Highlight,
    Ignored,
    NewPostMenu,
    NewPostFileName,
    NewPostHeader,
    NewPostFooter,
    NewPostMessage,
    Handle,
    PatioPaths,
    TreeGlyphs,
};

// The section a (cleaned) line starts: the first prefix in table order that the line begins
// with, byte for byte.
std::optional<EnvironmentSection> sectionOf(std::string_view line);

}  // namespace kelm
