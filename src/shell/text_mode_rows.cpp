/*
 * Builds one list of fixed-width text rows for files, directories and places, and turns the rows
 * picked from it into a call on the FileSelection. Each row carries an index into files() or
 * directoryRows(), according to its kind, and acceptTextModeRows applies that index to the
 * selection again. Rows must therefore come from the selection's present listing and be built anew
 * once it has been relisted.
 */
#include "shell/text_mode_rows.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "text/sjis.h"

namespace kelm {

namespace {

constexpr std::uint32_t kOwnerWrite = 0200;

std::string dateColumns(std::int64_t modified, const Clock& clock) {
    const LocalTime t = clock.localTime(modified);
    char text[40];
    // The year is counted from 1900, and %02d sets only a minimum width: 1999 shows as 99, 2005 as
    // 105.
    std::snprintf(text, sizeof text, " %02d-%02d-%02d %02d:%02d:%02d", t.year - 1900, t.month,
                  t.day, t.hour, t.minute, t.second);
    return text;
}

std::string padded(std::string text, std::size_t width) {
    // Longer text is not cut, so a base name of more than eight bytes pushes the following columns
    // to the right.
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

std::string fileRow(const DirectoryEntry& entry, const Clock& clock) {
    const std::size_t dot = entry.name.rfind('.');
    // A dot at the very start does not begin an extension: ".profile" is all base name, while
    // "a.tar.gz" splits into "a.tar" and "gz".
    const bool hasExtension = dot != std::string::npos && dot > 0;
    std::string row = " ";
    if (hasExtension)
        row += padded(entry.name.substr(0, dot), 8) + "." + padded(entry.name.substr(dot + 1), 3);
    else
        row += padded(entry.name, 8) + "    ";
    char size[24];
    std::snprintf(size, sizeof size, " %8lld", static_cast<long long>(entry.status.size));
    row += size + dateColumns(entry.status.modified, clock);
    // The system has no archive attribute to show.
    row += (entry.status.permissions & kOwnerWrite) == 0 ? " R_" : " __";
    return upperCased(row);
}

std::string directoryRow(const DirectoryRow& directory, Platform& platform) {
    std::string row = "  " + padded(directory.text, 13);
    // Places show neither <DIR> nor a date, so the file system is not asked about them.
    if (directory.place) return upperCased(row);
    std::optional<FileStatus> status = platform.files.status(directory.target);
    // A directory whose status cannot be had still gets its row, dated with time 0; the sort in
    // textModeRows uses the same substitute.
    row += "  <DIR>" + dateColumns(status ? status->modified : 0, platform.clock) + "   ";
    return upperCased(row);
}

}  // namespace

std::vector<TextModeRow> textModeRows(const FileSelection& selection, Platform& platform) {
    std::vector<TextModeRow> rows;
    const std::vector<DirectoryEntry>& files = selection.files();
    for (std::size_t i = 0; i < files.size(); ++i)
        rows.push_back({TextModeRow::Kind::File, fileRow(files[i], platform.clock), i});
    const std::vector<DirectoryRow> directories = selection.directoryRows();
    // The parent first, then the others in the files' order, then the places.
    std::vector<std::pair<ChosenFile, std::size_t>> others;
    for (std::size_t i = 0; i < directories.size(); ++i) {
        const DirectoryRow& directory = directories[i];
        if (directory.place) continue;
        if (directory.text == "[..]") {
            rows.push_back({TextModeRow::Kind::Directory, directoryRow(directory, platform), i});
            continue;
        }
        std::optional<FileStatus> status = platform.files.status(directory.target);
        // The index is kept beside the sort key, because after sorting the position in others no
        // longer tells which directory row is meant.
        others.push_back({{directory.target, directory.text, status ? status->modified : 0}, i});
    }
    // The kTodayOnly bit is cleared so that ordersBefore receives the sort order alone.
    const int order = sortModeOf(selection.choices()) & ~ChosenFiles::kTodayOnly;
    // Being stable, the sort leaves directories that compare equal in the order directoryRows()
    // gave them.
    std::stable_sort(others.begin(), others.end(), [order](const auto& a, const auto& b) {
        return ordersBefore(a.first, b.first, order);
    });
    for (const auto& other : others)
        rows.push_back({TextModeRow::Kind::Directory,
                        directoryRow(directories[other.second], platform), other.second});
    for (std::size_t i = 0; i < directories.size(); ++i)
        if (directories[i].place)
            rows.push_back({TextModeRow::Kind::Place, directoryRow(directories[i], platform), i});
    return rows;
}

// The first directory or place among the selected rows decides: the selection is relisted there,
// and file rows collected before it or still to come are ignored. Only when there is none does
// accept get the name field with all the chosen files, possibly an empty list.
TextModeAnswer acceptTextModeRows(FileSelection& selection, std::span<const TextModeRow> rows,
                                  std::span<const std::size_t> selectedRows,
                                  std::string_view nameField) {
    std::vector<std::size_t> files;
    for (std::size_t selected : selectedRows) {
        if (selected >= rows.size()) continue;
        const TextModeRow& row = rows[selected];
        if (row.kind == TextModeRow::Kind::File) {
            files.push_back(row.index);
            continue;
        }
        const std::vector<DirectoryRow> directories = selection.directoryRows();
        const std::string field = selection.fieldForDirectory(directories[row.index], nameField);
        return {FileSelection::Outcome::Relisted, selection.list(field)};
    }
    // accept has to run before the answer is put together, since wildcard() is asked for the state
    // that accept leaves behind.
    const FileSelection::Outcome outcome = selection.accept(nameField, files);
    // A pattern that was listed stays in the name field without its directory.
    return {outcome, outcome == FileSelection::Outcome::Relisted ? selection.wildcard()
                                                                 : std::string(nameField)};
}

}  // namespace kelm
