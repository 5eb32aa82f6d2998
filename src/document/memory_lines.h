#pragma once
// The lines of a memory file, one at a time: what kind of line it is, and the node lines in
// their two forms.

#include <cstdint>
#include <string>
#include <string_view>

namespace kelm {

class PathRules;
struct TitleNode;

// A line of at most this many bytes is a short-form node line.
inline constexpr std::size_t kShortLineBytes = 6;

// A lower-case hexadecimal field; anything else reads as 0.
std::uint32_t parseHex(std::string_view field);

// A key line starts an entry: a full path ("X:" on a drive, or absolute for the platform).
bool isKeyLine(std::string_view line, const PathRules& paths);
// A resume line: "@" or "*" first.
bool isResumeLine(std::string_view line);
// The entry's end node: "ffff" in the short form, kind "ff" in the full form.
bool isEndLine(std::string_view line);

// One full-form node line taken apart. An old line without the start line has twelve fields.
struct NodeLine {
    std::int16_t kind = 0;
    std::uint16_t flags = 0;
    std::int32_t seqNo = 0;
    std::int32_t startOffset = 0;
    std::int32_t endOffset = 0;
    std::int32_t parentSeqNo = 0;
    std::int16_t depth = 0;
    std::int32_t startLine = 0;
    std::string_view senderId;
    std::int32_t msgNo = 0;
    std::int16_t count = 0;
    std::int32_t commentTo = 0;
    std::string_view title;  // the rest of the line
};

// Fields missing at the end of a short or broken line read as 0 or empty.
NodeLine parseNodeLine(std::string_view line);

// The node's line with its line feed.
std::string shortNodeLine(const TitleNode& node);
std::string fullNodeLine(const TitleNode& node);

}  // namespace kelm
