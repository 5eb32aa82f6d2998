#pragma once
// Environment files are read as text files: CR LF or LF ends a line and a DOS end-of-file
// byte (Ctrl-Z) ends the text.

#include <optional>
#include <string_view>
#include <vector>

namespace kelm {

// The lines of a text, without their line ends, in order.
std::vector<std::string_view> splitTextLines(std::string_view bytes);

// The format version a version line carries in its second to fifth characters ("1.60").
std::string_view versionOf(std::string_view firstLine);

inline constexpr std::string_view kCurrentEnvironmentVersion = "1.60";
// The version before it, read as it stands.
inline constexpr std::string_view kPreviousEnvironmentVersion = "1.52";

// The versions as numbers (1.52 is 152); nullopt for a version the program does not know.
std::optional<int> versionNumber(std::string_view version);

}  // namespace kelm
