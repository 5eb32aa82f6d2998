#pragma once
// The log selection dialogs (読み込み and 一括整理) as the core sees them, in every style: what
// the lists of a directory show and what OK collects. The dialogs only show this and pass on
// what the person does.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "document/chosen_files.h"
#include "document/settings.h"
#include "platform/file_system.h"
#include "platform/platform.h"

namespace kelm {

enum class SelectionPurpose { Open, Batch };

// The options of the dialogs, as the person sets them.
struct SelectionChoices {
    int sortOrder = ChosenFiles::kOldestFirst;  // 0-4
    bool todayOnly = false;
    bool readOnly = false;     // Writemode bit 0, open only
    bool oneDocument = false;  // Writemode bit 1, open only
    int organizeKind = 0;      // LogOutMode: 0 大分類, 1 詳細分類; batch only
};

SelectionChoices selectionChoices(const Settings& settings);
// Puts the choices into the working settings; the profile gets them when the frame closes.
void storeSelectionChoices(const SelectionChoices& choices, SelectionPurpose purpose,
                           Settings& settings);
int sortModeOf(const SelectionChoices& choices);

// True when text holds "*" or "?".
bool hasWildcards(std::string_view text);
// The ";"-separated parts of a name field or wildcard, without the blanks around them.
std::vector<std::string> selectionParts(std::string_view text);

// One row of the directory list: "[..]", "[name]" or a place in the bracket form of a drive,
// and the directory it stands for.
struct DirectoryRow {
    std::string text;
    std::string target;  // absolute, ending in the separator
    bool place = false;  // the file system root or the home directory: the drives here
};

class FileSelection {
public:
    // places: the directories that stand for the drives; startDirectory: where a directory
    // that cannot be listed falls back to. Both absolute.
    FileSelection(SelectionPurpose purpose, Settings& settings, Platform& platform,
                  std::vector<std::string> places, std::string startDirectory);

    SelectionPurpose purpose() const { return m_purpose; }
    SelectionChoices& choices() { return m_choices; }
    const SelectionChoices& choices() const { return m_choices; }
    const std::string& directory() const { return m_directory; }
    const std::string& wildcard() const { return m_wildcard; }
    // The files shown: ordinary files one of the wildcard's patterns takes, each once, today's
    // only when asked, in the sort order.
    const std::vector<DirectoryEntry>& files() const { return m_files; }
    // The subdirectories by name (without the parent).
    const std::vector<DirectoryEntry>& directories() const { return m_directories; }
    std::vector<DirectoryRow> directoryRows() const;
    const std::vector<std::string>& places() const { return m_places; }
    // The name field the dialog opens with: the last directory of the purpose.
    std::string startField() const;

    // Lists the directory of a name field: its directory part, relative to the listed one,
    // is entered (the start directory when it cannot be listed); a name part with wildcards
    // becomes the wildcard. Returns the name field's new text: its name part, or the
    // wildcard.
    std::string list(std::string_view nameField);
    // Lists the files again after the sort order or today-only changed.
    void relist();
    // The dialogs of other files list their own kind: "*.cfg", "*.scp".
    void setWildcard(std::string wildcard) { m_wildcard = std::move(wildcard); }
    // A typed text that does not begin with a blank and holds a wildcard is the wildcard.
    void typed(std::string_view text);
    // The name field after a click on a directory row: the row's directory and the typed
    // name part, or the wildcard.
    std::string fieldForDirectory(const DirectoryRow& row, std::string_view nameField) const;

    enum class Outcome { Chosen, Relisted, NotFound };
    // OK: the selected files (indexes into files()), or else the names typed; a name field
    // with wildcards and nothing selected lists instead. When nothing could be taken the
    // person is told and the dialog stays.
    Outcome accept(std::string_view nameField, std::span<const std::size_t> selectedFiles);
    // OK in the system's dialog: the files it returned, in its order.
    Outcome acceptPaths(std::span<const std::string> paths);
    // AddChosenFile: a file that exists and holds something goes into the result where
    // sortMode puts it; false otherwise.
    bool add(std::string_view path, int sortMode);

    ChosenFiles& chosen() { return m_chosen; }
    const ChosenFiles& chosen() const { return m_chosen; }

private:
    std::string absoluteDirectory(std::string_view directory) const;
    void enter(std::string_view directory);
    void remember();

    SelectionPurpose m_purpose;
    Settings& m_settings;
    Platform& m_platform;
    std::vector<std::string> m_places;
    std::string m_start;
    SelectionChoices m_choices;
    std::string m_wildcard;
    std::string m_directory;
    std::vector<DirectoryEntry> m_files;
    std::vector<DirectoryEntry> m_directories;
    ChosenFiles m_chosen;
};

// The entries in the order of a SortMode, by their names and modification times.
void orderEntries(std::vector<DirectoryEntry>& entries, int sortMode);

}  // namespace kelm
