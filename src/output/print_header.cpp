/*
 * Joins the parts of the header line that the bits select and wraps this in a function that the
 * layout calls with each page number. Time and path are fixed when the function is made, so the
 * pages of one document all show the same ones.
 */
#include "output/print_header.h"

#include <cstdio>

namespace kelm {

namespace {

// Paths of this many bytes or more are shown as their head, "..." and a tail.
constexpr std::size_t kLongestHeaderPath = 49;

std::string pagePart(int bits, int page) {
    // As wide as "Page   7", so what follows keeps its column when the number is off.
    if ((bits & kPrintPageNumber) == 0) return std::string(8, ' ');
    char text[32];
    std::snprintf(text, sizeof text, "Page %3d", page);
    return text;
}

std::string datePart(int bits, const LocalTime& t) {
    if ((bits & kPrintDate) == 0) return "  ";
    char text[64];
    std::snprintf(text, sizeof text, "  %02d/%02d/%02d %02d:%02d:%02d ", t.year % 100, t.month,
                  t.day, t.hour, t.minute, t.second);
    return text;
}

}  // namespace

std::string printHeaderLine(int bits, int page, const LocalTime& time, std::string_view shortPath) {
    std::string line = pagePart(bits, page) + datePart(bits, time);
    if ((bits & kPrintFileName) != 0) line += "[" + std::string(shortPath) + "]";
    return line;
}

PageHeader printHeader(int bits, const LocalTime& time, std::string_view logPath,
                       const PathRules& paths) {
    if (bits == 0) return {};
    // Captured by value, because the function is called after the arguments here may be gone.
    return [bits, time, shortPath = paths.shortened(logPath, kLongestHeaderPath)](int page) {
        return printHeaderLine(bits, page, time, shortPath);
    };
}

}  // namespace kelm
