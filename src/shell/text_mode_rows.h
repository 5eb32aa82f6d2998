#pragma once
// The single list of the text-mode-compatible style: files, directories and places as the
// earlier text-mode edition listed them, in the fixed font.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "shell/file_selection.h"

namespace kelm {

struct TextModeRow {
    enum class Kind { File, Directory, Place };
    Kind kind = Kind::File;
    std::string text;   // CP932, upper-cased
    std::size_t index;  // into files() for a file, into directoryRows() otherwise
};

// " NAME    .EXT     1234 96-04-01 21:30:00 _A" for a file, "  [SUB]          <DIR> …" for a
// directory, "  [-/-]" for a place: files in the sort order, then the parent, the other
// directories in the sort order and the places.
std::vector<TextModeRow> textModeRows(const FileSelection& selection, Platform& platform);

struct TextModeAnswer {
    FileSelection::Outcome outcome = FileSelection::Outcome::NotFound;
    std::string nameField;  // the name field after a directory was entered
};

// OK on the rows selected (indexes into rows): a directory or place among them is entered,
// keeping the typed name part or the wildcard; otherwise the selected files, or the names
// typed, are taken as in the standard style.
TextModeAnswer acceptTextModeRows(FileSelection& selection, std::span<const TextModeRow> rows,
                                  std::span<const std::size_t> selectedRows,
                                  std::string_view nameField);

}  // namespace kelm
