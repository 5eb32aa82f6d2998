#include "document/log_backup.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "platform/file_system.h"
#include "platform/path_rules.h"

namespace kelm {

namespace {

constexpr std::size_t kChunk = std::size_t{64} * 1024;

std::optional<std::string> bounded(std::string path) {
    if (path.size() > kMaxPathBytes) return std::nullopt;
    return path;
}

}  // namespace

std::optional<std::string> suffixBackupPath(const PathRules& paths, std::string_view logPath,
                                            std::string_view suffix) {
    std::string_view name = paths.fileName(logPath);
    std::size_t dot = name.rfind('.');
    std::size_t keep =
        logPath.size() - name.size() + (dot == 0 || dot == name.npos ? name.size() : dot);
    return bounded(std::string(logPath.substr(0, keep)) + "." + std::string(suffix));
}

std::optional<std::string> directoryBackupPath(const PathRules& paths, std::string_view directory,
                                               std::string_view logPath) {
    std::string path(directory);
    if (!path.empty() && path.back() != paths.separator()) path += paths.separator();
    return bounded(path + std::string(paths.fileName(logPath)));
}

// Read in chunks to the size the log had, so that a failed read is seen and not taken for
// the end of the log, and bytes a terminal appends meanwhile stay out of a copy that would
// otherwise seem to be of another log.
bool copyRange(FileReader& source, std::int64_t from, std::int64_t to, FileWriter& writer) {
    std::string chunk(kChunk, '\0');
    while (from < to) {
        std::size_t want = static_cast<std::size_t>(std::min<std::int64_t>(to - from, kChunk));
        std::int64_t got = source.readAt(from, chunk.data(), want);
        if (got <= 0) return false;
        if (!writer.write(std::string_view(chunk.data(), static_cast<std::size_t>(got))))
            return false;
        from += got;
    }
    return true;
}

bool copyFileExactly(FileSystem& files, FileReader& source, std::int64_t size,
                     std::uint32_t permissions, std::string_view target) {
    return replaceFileWith(
        files, target, [&](FileWriter& writer) { return copyRange(source, 0, size, writer); },
        permissions);
}

bool copyLogExactly(FileSystem& files, std::string_view logPath, std::string_view target) {
    std::optional<FileStatus> st = files.status(logPath);
    if (!st || st->isDirectory) return false;
    std::unique_ptr<FileReader> log = files.openReader(logPath);
    return log && copyFileExactly(files, *log, st->size, st->permissions, target);
}

}  // namespace kelm
