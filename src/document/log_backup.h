#pragma once
// The copies a log leaves behind when it is organised away or rewritten: the log renamed to
// its backup suffix beside it, or a copy in the backup directory.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kelm {

class FileReader;
class FileSystem;
class FileWriter;
class PathRules;

inline constexpr std::size_t kMaxPathBytes = 160;

// The log's path with the extension of its name replaced by "." + suffix (added when the
// name has none); nothing when that is longer than kMaxPathBytes.
std::optional<std::string> suffixBackupPath(const PathRules& paths, std::string_view logPath,
                                            std::string_view suffix);

// The log's name in directory; nothing when that is longer than kMaxPathBytes.
std::optional<std::string> directoryBackupPath(const PathRules& paths, std::string_view directory,
                                               std::string_view logPath);

// Appends the bytes [from, to) of source to writer unchanged. False when they cannot all be
// read (the file shrank) or written.
bool copyRange(FileReader& source, std::int64_t from, std::int64_t to, FileWriter& writer);

// Makes target a byte-exact copy of the first size bytes of source, written beside target
// and renamed over it, so that target never names a partial copy. False, with target as it
// was, on any failure.
bool copyFileExactly(FileSystem& files, FileReader& source, std::int64_t size,
                     std::uint32_t permissions, std::string_view target);

// Makes target a byte-exact copy of the log as it is now. The copy is made beside target and
// renamed over it, so target names a whole copy at every moment. False, with target as it
// was, when the log could not be read to its end or the copy could not be written.
bool copyLogExactly(FileSystem& files, std::string_view logPath, std::string_view target);

}  // namespace kelm
