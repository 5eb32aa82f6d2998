#pragma once
// The log selection dialogs (読み込み and 一括整理) as the core sees them, in every style: the
// options, the order and today-only narrowing of the listed files, and what OK collects. The
// directory and the wildcard are the dialog's DirectoryListing.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "document/chosen_files.h"
#include "document/settings.h"
#include "platform/platform.h"
#include "shell/directory_listing.h"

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

// The entries in the order of a SortMode, by their names and modification times.
void orderEntries(std::vector<DirectoryEntry>& entries, int sortMode);

class FileSelection {
public:
    FileSelection(SelectionPurpose purpose, Settings& settings, Platform& platform);

    SelectionPurpose purpose() const { return m_purpose; }
    SelectionChoices& choices() { return m_choices; }
    const SelectionChoices& choices() const { return m_choices; }
    // The name field the dialog opens with: the last directory of the purpose.
    const std::string& startField() const { return directorySetting(); }
    // The wildcard of the purpose, and the files in the sort order, today's only when asked.
    // The listing is the dialog's and this selection must outlive its use.
    void prepare(DirectoryListing& listing);
    // The working wildcard of the purpose.
    const std::string& wildcard() const { return wildcardSetting(); }

    enum class Outcome { Chosen, Relisted, NotFound };
    // OK: the selected files (names in the listed directory), or else the names typed; a
    // name field with wildcards, or naming a directory, with nothing selected lists instead.
    // When nothing could be taken the person is told and the dialog stays.
    Outcome accept(DirectoryListing& listing, std::string_view nameField,
                   std::span<const std::string> selectedNames);
    // OK in the system's dialog: the files it returned, in its order.
    Outcome acceptPaths(std::span<const std::string> paths);
    // AddChosenFile: a file that exists and holds something goes into the result where
    // sortMode puts it; false otherwise.
    bool add(std::string_view path, int sortMode);

    const ChosenFiles& chosen() const { return m_chosen; }

private:
    std::string& directorySetting() const;
    std::string& wildcardSetting() const;
    void storeChoices();
    void remember();

    SelectionPurpose m_purpose;
    Settings& m_settings;
    Platform& m_platform;
    SelectionChoices m_choices;
    ChosenFiles m_chosen;
};

}  // namespace kelm
