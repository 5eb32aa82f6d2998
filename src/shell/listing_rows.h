#pragma once
// The rows of the single-list file dialogs, laid out as the text-mode edition listed files:
// name and extension in 8.3 columns, the size, the time, the read-only and archive marks.
// Names keep their letter case, which tells files apart here.

#include <ctime>
#include <string>

#include "shell/directory_listing.h"

namespace kelm {

// modified is the file's time broken down in local time; the year is shown in two digits.
std::string fileRow(const DirectoryEntry& file, const std::tm& modified);
// "[..]" and subdirectories with their time; the places without one.
std::string directoryRow(const DirectoryPlace& place, const std::tm& modified);

}  // namespace kelm
