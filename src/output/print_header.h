#pragma once
// The header line at the top of every printed page: page number, date and the log's path, as
// `Prtpage` asks.

#include <string>
#include <string_view>

#include "output/print_layout.h"
#include "platform/clock.h"
#include "platform/path_rules.h"

namespace kelm {

inline constexpr int kPrintPageNumber = 1;
inline constexpr int kPrintDate = 2;
inline constexpr int kPrintFileName = 4;

std::string printHeaderLine(int bits, int page, const LocalTime& time, std::string_view shortPath);

// The header of every page for the `Prtpage` bits, or an empty function when they are 0.
PageHeader printHeader(int bits, const LocalTime& time, std::string_view logPath,
                       const PathRules& paths);

}  // namespace kelm
