/*
 * Builds the new contents in a neighbouring file and renames it over the target only after
 * writing, syncing and closing have all succeeded.
 */
#include "platform/file_system.h"

namespace kelm {

void keepPermissions(FileSystem& fs, std::string_view original, std::string_view replacement) {
    if (std::optional<FileStatus> st = fs.status(original))
        fs.setPermissions(replacement, st->permissions);
}

// Staying in the same directory normally keeps both names on one file system, which a POSIX rename
// needs.
std::string atomicTempName(std::string_view path) {
    return std::string(path) + ".kelm-new";
}

bool replaceFileWith(FileSystem& fs, std::string_view path,
                     const std::function<bool(FileWriter&)>& write,
                     std::optional<std::uint32_t> permissions) {
    std::string temp = atomicTempName(path);
    std::unique_ptr<FileWriter> writer = fs.openWriter(temp, WriteMode::Create);
    if (!writer) return false;
    bool written = write(*writer) && writer->flushAndSync();
    // Closed even after a failed write, before the file is removed.
    bool closed = writer->close();
    // Done before the rename, so that the new contents do not first appear under path with other
    // permissions.
    if (permissions)
        fs.setPermissions(temp, *permissions);
    else
        keepPermissions(fs, path, temp);
    if (!written || !closed || !fs.rename(temp, path)) {
        fs.remove(temp);
        return false;
    }
    return true;
}

bool replaceFileAtomically(FileSystem& fs, std::string_view path, std::string_view bytes) {
    return replaceFileWith(fs, path, [bytes](FileWriter& writer) { return writer.write(bytes); });
}

}  // namespace kelm
