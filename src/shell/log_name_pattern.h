#pragma once
// The log-file name patterns of a registered script: a comma-separated list of 8.3 wildcards
// such as "*.LOG,NIF?????.TXT", matched against the name part of a log's path.
//
// Name and extension are split at the last "." and matched separately, as DOS does. "*"
// stands for the rest of its part; "?" for one character or none, so that "????????.???"
// takes every 8.3 name. ASCII letters match without regard to case; a double-byte character
// is one character and matches only itself. A name longer than 8.3 is matched by the same
// rules without a length limit: "*" still takes the rest of a long part, while "?" never
// stands for more than one character, so "????????.???" does not take "LONGERNAME.LOG".

#include <string_view>

namespace kelm {

bool matchesLogNamePattern(std::string_view pattern, std::string_view name);

// Blanks around each pattern are ignored; an empty pattern, and so an empty list, matches
// nothing.
bool matchesLogNamePatterns(std::string_view patternList, std::string_view name);

}  // namespace kelm
