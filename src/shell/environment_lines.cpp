/*
 * Splits environment files into lines and reads the version from the first one.
 */
#include "shell/environment_lines.h"

#include <array>
#include <utility>

namespace kelm {

namespace {

constexpr char kEndOfFile = '\x1a';

constexpr std::array<std::pair<std::string_view, int>, 8> kKnownVersions = {{
    {"1.10", 110},
    {"1.20", 120},
    {"1.30", 130},
    {"1.40", 140},
    {"1.41", 141},
    {"1.50", 150},
    {kPreviousEnvironmentVersion, 152},
    {kCurrentEnvironmentVersion, 160},
}};

}  // namespace

std::vector<std::string_view> splitTextLines(std::string_view bytes) {
    // Text ends at the first 0x1A character, if there is one; whatever follows is ignored.
    bytes = bytes.substr(0, bytes.find(kEndOfFile));
    std::vector<std::string_view> lines;
    while (!bytes.empty()) {
        std::size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        // A CR is removed only in front of an LF, so a last line without LF keeps its CR. Blank
        // lines stay in the result as empty views.
        if (end != std::string_view::npos && !line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    }
    return lines;
}

std::string_view versionOf(std::string_view firstLine) {
    // The version is the four characters after the first, whatever that one is: "x1.50 abc" gives
    // "1.50". A line under five characters gives an empty version, which matches no known one.
    return firstLine.size() < 5 ? std::string_view() : firstLine.substr(1, 4);
}

std::optional<int> versionNumber(std::string_view version) {
    for (const auto& [text, number] : kKnownVersions)
        if (text == version) return number;
    return std::nullopt;
}

}  // namespace kelm
