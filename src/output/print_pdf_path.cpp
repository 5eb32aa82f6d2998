/*
 * Builds a PDF path from the directory and the time to the second, and asks exists until a name is
 * free; the file itself is not created here.
 */
#include "output/print_pdf_path.h"

#include <cstdio>

namespace kelm {

std::string printPdfPath(const Settings& settings, std::string_view home, const LocalTime& time,
                         const std::function<bool(std::string_view path)>& exists) {
    std::string directory(settings.PrtPdfDir.empty() ? home : settings.PrtPdfDir);
    if (directory.empty() || directory.back() != '/') directory += '/';
    char stem[64];
    std::snprintf(stem, sizeof stem, "kelm-%04d%02d%02d-%02d%02d%02d", time.year, time.month,
                  time.day, time.hour, time.minute, time.second);
    std::string path = directory + stem + ".pdf";
    // The first name has no number, so the second document of the same second ends in "-2.pdf".
    for (int n = 2; exists(path); ++n) path = directory + stem + "-" + std::to_string(n) + ".pdf";
    return path;
}

}  // namespace kelm
