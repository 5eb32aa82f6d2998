/*
 * Answers a name field with a directory listing. list() resolves the field to a target directory
 * and enter() reads it, sorts it and splits it into m_entries (all visible regular files) and
 * m_places (where to go next). refillFiles() then filters m_entries through m_wildcard and the
 * optional order into m_files. The wildcard changes through typed() or setWildcard() and not
 * through list(), so a new pattern must be set before listing. Nothing is listed until the first
 * list().
 */
#include "shell/directory_listing.h"

#include <algorithm>

#include "shell/log_name_pattern.h"
#include "text/trimmed.h"

namespace kelm {

namespace {

// Listing is not storing: a deep directory still lists, the limits apply to what is chosen.
constexpr std::size_t kListedPathBytes = 4096;

// An empty name counts as hidden, which also keeps front() from being called on an empty string.
bool hidden(std::string_view name) {
    return name.empty() || name.front() == '.';
}

bool byName(const DirectoryEntry& a, const DirectoryEntry& b) {
    return a.name < b.name;
}

}  // namespace

// The views point into the text passed in, so that text must outlive the result.
std::vector<std::string_view> patternsOf(std::string_view wildcard) {
    std::vector<std::string_view> patterns;
    while (!wildcard.empty()) {
        // Without a ";" find gives npos, which min turns into the rest of the text. "*.LOG;
        // ;*.TXT" yields "*.LOG" and "*.TXT"; the blank part is dropped.
        const std::size_t end = std::min(wildcard.find(';'), wildcard.size());
        const std::string_view pattern = trimmed(wildcard.substr(0, end), " ");
        if (!pattern.empty()) patterns.push_back(pattern);
        wildcard.remove_prefix(std::min(end + 1, wildcard.size()));
    }
    return patterns;
}

bool hasWildcard(std::string_view text) {
    return text.find_first_of("*?") != std::string_view::npos;
}

// An empty start becomes the root through withSeparator, but an empty home must stay empty, as
// enter() takes that to mean no home entry. m_directory copies m_start and so has to be declared
// after it.
DirectoryListing::DirectoryListing(FileSystem& files, const PathRules& paths, std::string start,
                                   std::string home)
    : m_fileSystem(files),
      m_paths(paths),
      m_start(withSeparator(std::move(start))),
      m_home(home.empty() ? std::string() : withSeparator(std::move(home))),
      m_directory(m_start) {}

std::string DirectoryListing::withSeparator(std::string path) const {
    if (path.empty() || path.back() != m_paths.separator()) path += m_paths.separator();
    return path;
}

std::string DirectoryListing::pathOf(std::string_view name) const {
    // Plain concatenation works because m_directory ends with the separator. If no absolute form
    // can be made, the joined text is answered as it is.
    std::string joined =
        m_paths.isAbsolute(name) ? std::string(name) : m_directory + std::string(name);
    std::optional<std::string> absolute = m_paths.makeAbsolute(joined, kListedPathBytes);
    return absolute ? *absolute : joined;
}

bool DirectoryListing::namesDirectory(std::string_view name) const {
    std::optional<FileStatus> status = m_fileSystem.status(pathOf(name));
    return status && status->isDirectory;
}

std::string DirectoryListing::list(std::string_view nameField) {
    std::string_view name = m_paths.fileName(nameField);
    std::string_view directoryPart = m_paths.directory(nameField);
    std::string target = directoryPart.empty() ? m_directory : pathOf(directoryPart);
    // A plain name that is a directory is entered, and clearing name makes the answer fall back to
    // the wildcard.
    if (!name.empty() && !hasWildcard(name) && namesDirectory(nameField)) {
        target = pathOf(nameField);
        name = {};
    }
    // Tries the target, then the start directory, then the root. If all three fail, the previous
    // listing stays, as enter() changes no member before its checks have passed.
    if (!enter(withSeparator(target)) && !enter(m_start))
        enter(std::string(1, m_paths.separator()));
    return std::string(name.empty() ? std::string_view(m_wildcard) : name);
}

bool DirectoryListing::enter(const std::string& directory) {
    std::optional<FileStatus> status = m_fileSystem.status(directory);
    if (!status || !status->isDirectory) return false;
    std::vector<DirectoryEntry> entries = m_fileSystem.list(directory);
    // Sorting before the split puts both directories and files in name order. The order is by
    // bytes, so "B" comes before "a".
    std::sort(entries.begin(), entries.end(), byName);
    m_directory = withSeparator(pathOf(directory));
    m_entries.clear();
    m_places.clear();
    const std::string root(1, m_paths.separator());
    using Kind = DirectoryPlace::Kind;
    // The root has nothing above it, so it gets no "[..]".
    if (m_directory != root) {
        std::string parent = withSeparator(pathOf(m_directory + ".."));
        std::optional<FileStatus> parentStatus = m_fileSystem.status(parent);
        m_places.push_back(
            {Kind::Parent, "[..]", std::move(parent), parentStatus ? parentStatus->modified : 0});
    }
    for (DirectoryEntry& entry : entries) {
        // This also drops "." and ".." should the system list them; the parent entry comes from
        // the step above.
        if (hidden(entry.name)) continue;
        // What is neither a directory nor a regular file appears in neither list.
        if (entry.status.isDirectory)
            m_places.push_back({Kind::Directory, "[" + entry.name + "]",
                                withSeparator(m_directory + entry.name), entry.status.modified});
        else if (entry.status.isRegular)
            m_entries.push_back(std::move(entry));
    }
    m_places.push_back({Kind::Place, "[-/-]", root});
    if (!m_home.empty()) m_places.push_back({Kind::Place, "[-~-]", m_home});
    refillFiles();
    return true;
}

// Each file once, however many patterns take it; letter case tells files apart here.
void DirectoryListing::refillFiles() {
    // The patterns are views into m_wildcard, which must not change while they are in use.
    const std::vector<std::string_view> patterns = patternsOf(m_wildcard);
    m_files.clear();
    for (const DirectoryEntry& entry : m_entries) {
        if (std::any_of(patterns.begin(), patterns.end(), [&](std::string_view pattern) {
                return matchesLogNamePattern(pattern, entry.name);
            }))
            m_files.push_back(entry);
    }
    // The order may remove files from m_files; m_entries keeps them for the next refill.
    if (m_order) m_order(m_files);
}

void DirectoryListing::typed(std::string_view nameField) {
    const std::string_view name = m_paths.fileName(nameField);
    if (nameField.empty() || nameField.front() == ' ' || !hasWildcard(name)) return;
    m_wildcard = std::string(name);
}

std::string DirectoryListing::directoryChosen(std::size_t entry, std::string_view nameField) const {
    if (entry >= m_places.size()) return std::string(nameField);
    const DirectoryPlace& place = m_places[entry];
    std::string_view name = m_paths.fileName(nameField);
    // A subdirectory is named from here, as a person would type it; the rest by full path.
    const bool below = place.path.size() > m_directory.size() &&
                       place.path.compare(0, m_directory.size(), m_directory) == 0;
    // From "/a/" the place "/a/b/" gives "b/". The home directory is shortened the same way when
    // it lies below the listed directory.
    std::string text = below ? place.path.substr(m_directory.size()) : place.path;
    // The parent's path is shorter than the listed one, so it would otherwise appear in full.
    if (place.kind == DirectoryPlace::Kind::Parent) text = std::string("..") + m_paths.separator();
    return text + std::string(name.empty() ? std::string_view(m_wildcard) : name);
}

}  // namespace kelm
