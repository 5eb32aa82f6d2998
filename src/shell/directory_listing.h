#pragma once
// What the program's own file dialogs list: the files of one directory that a wildcard takes,
// the directories to go to from there, and the name field that steers both.
//
// The name field holds a name, a pattern or a path; its directory part is taken against the
// directory listed last. The directory list shows "[..]" above the listed directory, the
// subdirectories as "[name]", and then the places a person starts from instead of drives:
// the root "[-/-]" and the home directory "[-~-]". Hidden entries (names beginning with ".")
// are left out, as the system's lists leave out hidden files.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"
#include "platform/path_rules.h"

namespace kelm {

struct DirectoryPlace {
    enum class Kind { Parent, Directory, Place };
    Kind kind = Kind::Directory;
    std::string text;           // as the list shows it
    std::string path;           // absolute, ending with the separator
    std::int64_t modified = 0;  // seconds since the epoch; 0 for the places
};

// Orders the files of a listing, or leaves some out (sort orders, today only).
using FileOrder = std::function<void(std::vector<DirectoryEntry>& files)>;

class DirectoryListing {
public:
    // start is listed when a directory cannot be; home is left out when empty.
    DirectoryListing(FileSystem& files, const PathRules& paths, std::string start,
                     std::string home);

    // The ";"-separated patterns of the file list, such as "*.LOG;*.TXT".
    void setWildcard(std::string wildcard) { m_wildcard = std::move(wildcard); }
    const std::string& wildcard() const { return m_wildcard; }
    void setFileOrder(FileOrder order) { m_order = std::move(order); }

    // Lists the directory the name field names and answers the name field's new text: its
    // name part, or the wildcard when that is empty. A name field naming a directory enters
    // it; a directory that cannot be listed gives the start directory.
    std::string list(std::string_view nameField);
    // The files again (after the order changed), in the same directory.
    void refillFiles();

    // Typed text: a pattern that does not begin with a blank becomes the wildcard.
    void typed(std::string_view nameField);

    // The name field after a click on a directory entry: the entry's directory followed by
    // the name field's name part, or by the wildcard when that is empty.
    std::string directoryChosen(std::size_t entry, std::string_view nameField) const;

    // The absolute form of a name (or path) of the name field, taken against the directory.
    std::string pathOf(std::string_view name) const;
    bool namesDirectory(std::string_view name) const;

    // Absolute, ending with the separator.
    const std::string& directory() const { return m_directory; }
    const std::vector<DirectoryEntry>& files() const { return m_files; }
    const std::vector<DirectoryPlace>& directories() const { return m_places; }

private:
    bool enter(const std::string& directory);
    std::string withSeparator(std::string path) const;

    FileSystem& m_fileSystem;
    const PathRules& m_paths;
    std::string m_start;
    std::string m_home;
    std::string m_wildcard = "*.*";
    FileOrder m_order;
    std::string m_directory;
    std::vector<DirectoryEntry> m_entries;
    std::vector<DirectoryEntry> m_files;
    std::vector<DirectoryPlace> m_places;
};

// True when text holds "*" or "?".
bool hasWildcard(std::string_view text);
// The ";"-separated parts of a wildcard or name field, without the blanks around them.
std::vector<std::string_view> patternsOf(std::string_view wildcard);

}  // namespace kelm
