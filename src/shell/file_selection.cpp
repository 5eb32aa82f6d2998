/*
 * Turns what a log selection dialog holds into a list of chosen files and keeps the working
 * settings in step with it. The choices are read from the settings at construction. Both ways of
 * accepting first write them back and empty the earlier result, then pass each path through add
 * and, if anything was taken, remember the first file's directory. The listing gets a callback
 * that reads the same choices each time it runs, so it follows options changed after prepare.
 */
#include "shell/file_selection.h"

#include <algorithm>
#include <utility>

#include "shell/messages.h"
#include "text/encoding.h"
#include "text/sjis.h"
#include "text/trimmed.h"

namespace kelm {

namespace {

constexpr int kReadOnlyBit = 1;
constexpr int kOneDocumentBit = 2;

bool sameDay(const LocalTime& a, const LocalTime& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

}  // namespace

// SortMode packs an order and the today-only flag: kTodayOnly | 2 gives order 2 with todayOnly
// set. An order outside 0 to kAsChosen becomes 0, and so does a LogOutMode other than 1.
SelectionChoices selectionChoices(const Settings& settings) {
    SelectionChoices choices;
    const int order = settings.SortMode & ~ChosenFiles::kTodayOnly;
    choices.sortOrder = order >= 0 && order <= ChosenFiles::kAsChosen ? order : 0;
    choices.todayOnly = (settings.SortMode & ChosenFiles::kTodayOnly) != 0;
    choices.readOnly = (settings.Writemode & kReadOnlyBit) != 0;
    choices.oneDocument = (settings.Writemode & kOneDocumentBit) != 0;
    choices.organizeKind = settings.LogOutMode == 1 ? 1 : 0;
    return choices;
}

int sortModeOf(const SelectionChoices& choices) {
    return choices.sortOrder | (choices.todayOnly ? ChosenFiles::kTodayOnly : 0);
}

// Each purpose writes just its own option besides SortMode: Open leaves LogOutMode alone and Batch
// leaves Writemode alone. Writemode is rebuilt from the two flags, both set giving 3.
void storeSelectionChoices(const SelectionChoices& choices, SelectionPurpose purpose,
                           Settings& settings) {
    settings.SortMode = static_cast<std::int16_t>(sortModeOf(choices));
    if (purpose == SelectionPurpose::Open) {
        settings.Writemode = static_cast<std::int16_t>((choices.readOnly ? kReadOnlyBit : 0) |
                                                       (choices.oneDocument ? kOneDocumentBit : 0));
    } else {
        settings.LogOutMode = static_cast<std::int16_t>(choices.organizeKind);
    }
}

void orderEntries(std::vector<DirectoryEntry>& entries, int sortMode) {
    const int order = sortMode & ~ChosenFiles::kTodayOnly;
    // The flag is masked off because it filters and does not order. A stable sort keeps entries
    // that compare equal in the sequence they came in.
    std::stable_sort(
        entries.begin(), entries.end(), [order](const DirectoryEntry& a, const DirectoryEntry& b) {
            return ordersBefore(a.name, a.status.modified, b.name, b.status.modified, order);
        });
}

FileSelection::FileSelection(SelectionPurpose purpose, Settings& settings, Platform& platform)
    : m_purpose(purpose),
      m_settings(settings),
      m_platform(platform),
      m_choices(selectionChoices(settings)) {}

// The working copies of LogDir and LogSafix2, or of LogXDir and LogXSafix.
std::string& FileSelection::directorySetting() const {
    return m_purpose == SelectionPurpose::Open ? m_settings.LogDir : m_settings.LogXDir;
}

std::string& FileSelection::wildcardSetting() const {
    return m_purpose == SelectionPurpose::Open ? m_settings.LogSafix2 : m_settings.LogXSafix;
}

void FileSelection::prepare(DirectoryListing& listing) {
    listing.setWildcard(wildcard());
    listing.setFileOrder([this](std::vector<DirectoryEntry>& files) {
        if (m_choices.todayOnly) {
            // Read once per run, so that one listing compares all its files with the same day even
            // across midnight.
            const LocalTime today = m_platform.clock.now();
            std::erase_if(files, [&](const DirectoryEntry& file) {
                return !sameDay(m_platform.clock.localTime(file.status.modified), today);
            });
        }
        orderEntries(files, sortModeOf(m_choices));
    });
}

bool FileSelection::add(std::string_view path, int sortMode) {
    std::optional<FileStatus> status = m_platform.files.status(path);
    // Missing, non-regular and empty files are refused here; for others the answer is that of
    // insert.
    if (!status || !status->isRegular || status->size <= 0) return false;
    return m_chosen.insert(
        {std::string(path), std::string(m_platform.paths.fileName(path)), status->modified},
        sortMode);
}

void FileSelection::storeChoices() {
    storeSelectionChoices(m_choices, m_purpose, m_settings);
    m_chosen.clear();
}

FileSelection::Outcome FileSelection::accept(DirectoryListing& listing, std::string_view nameField,
                                             std::span<const std::string> selectedNames) {
    storeChoices();
    const std::string_view typed = trimmed(nameField, " ");
    // With nothing selected, a typed "*.log" relists; with files selected, the selection wins and
    // the typed text is not used to find files.
    const bool lists = hasWildcard(typed) || (!typed.empty() && listing.namesDirectory(typed));
    if (selectedNames.empty() && lists) {
        listing.typed(typed);
        listing.list(typed);
        // Taken after the listing has handled the typed text, so that the next prepare starts from
        // the wildcard now in force.
        wildcardSetting() = listing.wildcard();
        return Outcome::Relisted;
    }
    wildcardSetting() = listing.wildcard();
    const int sortMode = sortModeOf(m_choices);
    if (!selectedNames.empty()) {
        for (const std::string& name : selectedNames) add(listing.pathOf(name), sortMode);
    } else {
        // The field may hold several names. Those that add refuses are passed over silently as
        // long as one is taken.
        for (std::string_view part : patternsOf(typed)) add(listing.pathOf(part), sortMode);
    }
    if (m_chosen.empty()) {
        m_platform.ui.error(formatMessage(sjis(kMsgFileNotFound), typed));
        return Outcome::NotFound;
    }
    remember();
    return Outcome::Chosen;
}

FileSelection::Outcome FileSelection::acceptPaths(std::span<const std::string> paths) {
    storeChoices();
    // kAsChosen keeps the order of the system's dialog, whatever SortMode was just stored. Unlike
    // accept, an empty result shows no message here.
    for (const std::string& path : paths) add(path, ChosenFiles::kAsChosen);
    if (m_chosen.empty()) return Outcome::NotFound;
    remember();
    return Outcome::Chosen;
}

// The directory of the first file chosen is where the next selection of the purpose starts.
void FileSelection::remember() {
    // front() needs a non-empty result, which both callers check first. After accept this is the
    // first file in sort order, not necessarily the first one picked.
    directorySetting() = std::string(m_platform.paths.directory(m_chosen.files().front().path));
}

}  // namespace kelm
