/*
 * Copies a whole text file to standard output as UTF-8; an unreadable file or a failed flush gives
 * false.
 */
#include "command_line_output.h"

#include <iostream>

#include "platform/posix_file_system.h"
#include "text/encoding.h"

namespace kelm {

bool ConsolePrinter::printTextFile(std::string_view path, std::string_view) {
    PosixFileSystem files;
    std::optional<std::string> text = files.readAll(path);
    if (!text) return false;
    std::cout << toUtf8(*text);
    return static_cast<bool>(std::cout.flush());
}

}  // namespace kelm
