#pragma once
// Printing a text file: its pages laid out for the printer's page and font and drawn on it.

#include <string_view>

#include "document/settings.h"
#include "platform/platform.h"
#include "platform/printer.h"

namespace kelm {

enum class PrintOutcome { Printed, Cancelled, NotPrinted };

// logPath is the log named in the header line.
PrintOutcome printFile(const Platform& platform, Printer& printer, const Settings& settings,
                       std::string_view textPath, std::string_view logPath);

}  // namespace kelm
