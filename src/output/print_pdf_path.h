#pragma once
// Where a document goes when it is printed to a PDF file.

#include <functional>
#include <string>
#include <string_view>

#include "document/settings.h"
#include "platform/clock.h"

namespace kelm {

// A new name in `PrtPdfDir`, or in home when that is empty, made from the time; a name taken
// already gets a number.
std::string printPdfPath(const Settings& settings, std::string_view home, const LocalTime& time,
                         const std::function<bool(std::string_view path)>& exists);

}  // namespace kelm
