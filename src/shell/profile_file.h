#pragma once
// A Windows private profile file ("[section]" lines and "key=value" lines) in CP932. Reads go
// to the file every time, as the system's profile functions do, so that a value another
// instance wrote is seen; writes change only the line of their key and replace the file
// atomically, keeping every other byte.

#include <span>
#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace kelm {

struct ProfileEntry {
    std::string_view key;
    std::string_view value;
};

class ProfileFile {
public:
    ProfileFile(FileSystem& files, std::string path) : m_files(files), m_path(std::move(path)) {}

    const std::string& path() const { return m_path; }

    // The value of key in section, or defaultValue when either is missing, cut to
    // bufferSize − 1 bytes without splitting a double-byte character. Section and key match
    // without regard to ASCII case; blanks around the value and one pair of matching quotes
    // enclosing it are removed. A missing or unreadable file reads as empty.
    std::string readString(std::string_view section, std::string_view key,
                           std::string_view defaultValue, std::size_t bufferSize) const;

    // Sets every entry in section in one replacement of the file: an existing key line is
    // rewritten in place, a new key goes after the last line of its section, a missing
    // section is added at the end. Creates the file's directory when needed. Returns false,
    // leaving the file as it was, when it cannot be read or written or when a key or value
    // would not stay on its own line.
    bool writeStrings(std::string_view section, std::span<const ProfileEntry> entries);
    bool writeString(std::string_view section, std::string_view key, std::string_view value);

private:
    FileSystem& m_files;
    std::string m_path;
};

}  // namespace kelm
