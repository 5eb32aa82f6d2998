#pragma once
// The files of a rewrite: the new log written beside the old one, the copy of the old one
// kept when asked, and the rename that puts the new log under the log's name. The log's
// name names a whole log at every moment.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kelm {

class FileReader;
class FileSystem;
class FileWriter;
class PathRules;
struct Platform;
struct Settings;

// The log's path without the last extension of its name (all of it when the name has
// none, or only a leading "."), so that "day.1.log" and "day.2.log" keep apart. Only the name is cut, so that a "."
// in a directory keeps the files in the log's directory.
std::string rewriteBase(const PathRules& paths, std::string_view logPath);
// Where the new log is written: base + ".$$$", or another name beside the log when that
// would be the log itself.
std::string rewriteTempPath(const PathRules& paths, std::string_view logPath);
// Where the old log is kept: BakDir + its name, or base + "." + SavSafix without BakDir;
// nothing when that would not fit a path.
std::optional<std::string> backupPath(const PathRules& paths, const Settings& settings,
                                      std::string_view logPath);

// The old log as a rewrite sees it: read through a descriptor it holds, since its name may
// be taken over at any moment.
struct OldLog {
    std::string_view path;
    std::string_view name;  // as messages show it
    FileReader& file;
    std::int64_t size = 0;
    std::uint32_t permissions = 0;
};

// With EditMode on, keeps a byte-exact copy of the log at its backup path before the log is
// replaced. False, after "%sﾌｧｲﾙの書き込みに失敗" with the backup's name, when no copy could
// be made: then the log must stay as it is.
bool keepOldLog(Platform& platform, const Settings& settings, const OldLog& log);

}  // namespace kelm
