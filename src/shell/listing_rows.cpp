#include "shell/listing_rows.h"

#include <cstdio>

namespace kelm {

namespace {

// A dot at the very start belongs to the name.
std::size_t extensionDot(const std::string& name) {
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? std::string::npos : dot;
}

// Longer texts are not cut: the name stays whole, the columns after it move.
std::string leftAligned(std::string text, std::size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

std::string rightAligned(std::string text, std::size_t width) {
    if (text.size() < width) text.insert(0, width - text.size(), ' ');
    return text;
}

std::string timeColumns(const std::tm& t) {
    char text[40];
    std::snprintf(text, sizeof text, " %02d-%02d-%02d %02d:%02d:%02d", t.tm_year % 100,
                  t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
    return text;
}

}  // namespace

std::string fileRow(const DirectoryEntry& file, const std::tm& modified) {
    const std::size_t dot = extensionDot(file.name);
    std::string row = " ";
    if (dot == std::string::npos)
        row += leftAligned(file.name, 8) + "    ";
    else
        row += leftAligned(file.name.substr(0, dot), 8) + "." +
               leftAligned(file.name.substr(dot + 1), 3);
    row += " " + rightAligned(std::to_string(file.status.size), 8) + timeColumns(modified);
    const bool readOnly = (file.status.permissions & 0200) == 0;
    // The system keeps no archive bit.
    return row + (readOnly ? " R" : " _") + "_";
}

std::string directoryRow(const DirectoryPlace& place, const std::tm& modified) {
    std::string row = "  " + leftAligned(place.text, 13);
    if (place.kind == DirectoryPlace::Kind::Place) return row;
    return row + "  <DIR>" + timeColumns(modified) + "   ";
}

}  // namespace kelm
