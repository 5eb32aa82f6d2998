#pragma once
// The print verb's printer: the program's own Qt drawing into a PDF file, without a screen.

#include <functional>
#include <string>

#include "document/settings.h"
#include "platform/clock.h"
#include "platform/printer.h"

namespace kelm {

// Runs print with a printer whose every document goes to pdfPath (CP932).
int withPdfPrinter(const Settings& settings, const Clock& clock, const std::string& pdfPath,
                   const std::function<int(Printer&)>& print);

}  // namespace kelm
