#include "document/log_backup.h"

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

// The bytes as the reader gives them, with CR LF for each line end.
void appendAsText(std::string& out, std::string_view bytes) {
    for (char c : bytes) {
        if (c == '\0' || c == '\r' || c == '\x1A') continue;
        if (c == '\n') out += '\r';
        out += c;
    }
}

// Read in chunks rather than through the line reader, so that a failed read is seen and
// not taken for the end of the log.
bool writeText(FileSystem& files, std::string_view logPath, FileWriter& writer) {
    std::string chunk(kChunk, '\0');
    std::string out;
    for (std::int64_t offset = 0;;) {
        std::int64_t got = files.readAt(logPath, offset, chunk.data(), chunk.size());
        if (got < 0) return false;
        if (got == 0) return true;
        out.clear();
        appendAsText(out, std::string_view(chunk.data(), static_cast<std::size_t>(got)));
        if (!writer.write(out)) return false;
        offset += got;
    }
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

bool copyLogAsText(FileSystem& files, std::string_view logPath, std::string_view target) {
    std::optional<FileStatus> st = files.status(logPath);
    if (!st || st->isDirectory) return false;
    return replaceFileWith(
        files, target, [&](FileWriter& writer) { return writeText(files, logPath, writer); },
        st->permissions);
}

}  // namespace kelm
