#include "shell/file_selection.h"

#include <algorithm>
#include <set>
#include <utility>

#include "shell/log_name_pattern.h"
#include "shell/messages.h"
#include "text/encoding.h"
#include "text/sjis.h"

namespace kelm {

namespace {

constexpr int kReadOnlyBit = 1;
constexpr int kOneDocumentBit = 2;
// Far beyond any path a person types: a longer directory is not listed.
constexpr std::size_t kMaxListedPathBytes = 4096;

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view withoutBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Names beginning with "." are hidden here, as the system's listings hide them.
bool hidden(const DirectoryEntry& entry) {
    return entry.name.empty() || entry.name[0] == '.';
}

bool sameDay(const LocalTime& a, const LocalTime& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

ChosenFile chosenFileOf(const DirectoryEntry& entry) {
    return {entry.name, entry.name, entry.status.modified};
}

std::string withSeparator(std::string directory, char separator) {
    if (directory.empty() || directory.back() != separator) directory.push_back(separator);
    return directory;
}

}  // namespace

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

bool hasWildcards(std::string_view text) {
    return findChar(text, '*') != std::string_view::npos ||
           findChar(text, '?') != std::string_view::npos;
}

std::vector<std::string> selectionParts(std::string_view text) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    while (from <= text.size()) {
        std::size_t end = findChar(text, ';', from);
        if (end == std::string_view::npos) end = text.size();
        std::string_view part = withoutBlanks(text.substr(from, end - from));
        if (!part.empty()) parts.emplace_back(part);
        from = end + 1;
    }
    return parts;
}

void orderEntries(std::vector<DirectoryEntry>& entries, int sortMode) {
    const int order = sortMode & ~ChosenFiles::kTodayOnly;
    std::stable_sort(entries.begin(), entries.end(),
                     [order](const DirectoryEntry& a, const DirectoryEntry& b) {
                         return ordersBefore(chosenFileOf(a), chosenFileOf(b), order);
                     });
}

FileSelection::FileSelection(SelectionPurpose purpose, Settings& settings, Platform& platform,
                             std::vector<std::string> places, std::string startDirectory)
    : m_purpose(purpose),
      m_settings(settings),
      m_platform(platform),
      m_places(std::move(places)),
      m_start(withSeparator(std::move(startDirectory), platform.paths.separator())),
      m_choices(selectionChoices(settings)),
      m_wildcard(purpose == SelectionPurpose::Open ? settings.LogSafix2 : settings.LogXSafix),
      m_directory(m_start) {}

std::string FileSelection::startField() const {
    const std::string& last =
        m_purpose == SelectionPurpose::Open ? m_settings.LogDir : m_settings.LogXDir;
    return last.empty() ? m_start : last;
}

std::string FileSelection::absoluteDirectory(std::string_view directory) const {
    const PathRules& paths = m_platform.paths;
    std::string joined =
        paths.isAbsolute(directory) ? std::string(directory) : m_directory + std::string(directory);
    std::optional<std::string> full = paths.makeAbsolute(joined, kMaxListedPathBytes);
    return full ? withSeparator(std::move(*full), paths.separator()) : std::string();
}

void FileSelection::enter(std::string_view directory) {
    std::string target = absoluteDirectory(directory);
    std::optional<FileStatus> status;
    if (!target.empty()) status = m_platform.files.status(target);
    m_directory = status && status->isDirectory ? std::move(target) : m_start;
    m_directories.clear();
    for (DirectoryEntry& entry : m_platform.files.list(m_directory))
        if (entry.status.isDirectory && !hidden(entry)) m_directories.push_back(std::move(entry));
    orderEntries(m_directories, ChosenFiles::kNameAscending);
    relist();
}

void FileSelection::relist() {
    const int sortMode = sortModeOf(m_choices);
    const LocalTime today = m_platform.clock.now();
    const std::vector<std::string> patterns = selectionParts(m_wildcard);
    std::set<std::string> seen;
    m_files.clear();
    for (DirectoryEntry& entry : m_platform.files.list(m_directory)) {
        if (!entry.status.isRegular || hidden(entry) || seen.contains(entry.name)) continue;
        const bool taken = std::any_of(patterns.begin(), patterns.end(), [&](const auto& pattern) {
            return matchesLogNamePattern(pattern, entry.name);
        });
        if (!taken) continue;
        if (m_choices.todayOnly &&
            !sameDay(m_platform.clock.localTime(entry.status.modified), today))
            continue;
        seen.insert(entry.name);
        m_files.push_back(std::move(entry));
    }
    orderEntries(m_files, sortMode);
}

std::string FileSelection::list(std::string_view nameField) {
    const PathRules& paths = m_platform.paths;
    const std::string_view field = withoutBlanks(nameField);
    const std::string_view name = paths.fileName(field);
    enter(paths.directory(field));
    if (hasWildcards(name)) {
        m_wildcard = std::string(name);
        relist();
    }
    return name.empty() ? m_wildcard : std::string(name);
}

void FileSelection::typed(std::string_view text) {
    if (text.empty() || isBlank(text.front()) || !hasWildcards(text)) return;
    m_wildcard = std::string(m_platform.paths.fileName(text));
}

std::vector<DirectoryRow> FileSelection::directoryRows() const {
    const char separator = m_platform.paths.separator();
    std::vector<DirectoryRow> rows;
    if (m_directory.size() > 1) rows.push_back({"[..]", absoluteDirectory(".."), false});
    for (const DirectoryEntry& entry : m_directories)
        rows.push_back({"[" + entry.name + "]", m_directory + entry.name + separator, false});
    for (const std::string& place : m_places) {
        std::string target = withSeparator(place, separator);
        // The root is "[-/-]", any other place goes by its last name, as a drive by its letter.
        std::string_view label =
            target.size() == 1
                ? std::string_view(target)
                : m_platform.paths.fileName(std::string_view(target).substr(0, target.size() - 1));
        rows.push_back({"[-" + std::string(label) + "-]", target, true});
    }
    return rows;
}

std::string FileSelection::fieldForDirectory(const DirectoryRow& row,
                                             std::string_view nameField) const {
    std::string_view name = m_platform.paths.fileName(withoutBlanks(nameField));
    return row.target + (name.empty() ? m_wildcard : std::string(name));
}

bool FileSelection::add(std::string_view path, int sortMode) {
    std::optional<FileStatus> status = m_platform.files.status(path);
    if (!status || !status->isRegular || status->size <= 0) return false;
    return m_chosen.insert(
        {std::string(path), std::string(m_platform.paths.fileName(path)), status->modified},
        sortMode);
}

FileSelection::Outcome FileSelection::accept(std::string_view nameField,
                                             std::span<const std::size_t> selectedFiles) {
    storeSelectionChoices(m_choices, m_purpose, m_settings);
    (m_purpose == SelectionPurpose::Open ? m_settings.LogSafix2 : m_settings.LogXSafix) =
        m_wildcard;
    m_chosen.clear();
    const int sortMode = sortModeOf(m_choices);
    if (!selectedFiles.empty()) {
        for (std::size_t index : selectedFiles)
            if (index < m_files.size()) add(m_directory + m_files[index].name, sortMode);
    } else if (hasWildcards(nameField)) {
        list(nameField);
        return Outcome::Relisted;
    } else {
        for (const std::string& part : selectionParts(nameField))
            add(m_platform.paths.isAbsolute(part) ? part : m_directory + part, sortMode);
    }
    if (m_chosen.empty() && m_chosen.leftOut() == 0) {
        m_platform.ui.error(formatMessage(sjis(kMsgFileNotFound), withoutBlanks(nameField)));
        return Outcome::NotFound;
    }
    remember();
    return Outcome::Chosen;
}

FileSelection::Outcome FileSelection::acceptPaths(std::span<const std::string> paths) {
    storeSelectionChoices(m_choices, m_purpose, m_settings);
    m_chosen.clear();
    for (const std::string& path : paths) add(path, ChosenFiles::kAsChosen);
    if (m_chosen.empty()) return Outcome::NotFound;
    remember();
    return Outcome::Chosen;
}

// The directory of the first file chosen is where the next selection of the purpose starts.
void FileSelection::remember() {
    std::string directory(m_platform.paths.directory(m_chosen.files().front().path));
    (m_purpose == SelectionPurpose::Open ? m_settings.LogDir : m_settings.LogXDir) =
        std::move(directory);
}

}  // namespace kelm
