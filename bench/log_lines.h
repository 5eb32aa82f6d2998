#pragma once
// Laying out generated log lines in the service's byte columns.

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace kelm::bench {

// Text placed at a byte column of the line, padded with spaces before it.
inline void put(std::string& line, std::size_t column, std::string_view text) {
    if (line.size() < column) line.append(column - line.size(), ' ');
    line.append(text);
}

template <typename... Args>
std::string format(const char* pattern, Args... args) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, pattern, args...);
    return buffer;
}

// Appends a line with its CR LF.
inline void emit(std::string& out, std::string_view line) {
    out.append(line);
    out.append("\r\n");
}

}  // namespace kelm::bench
