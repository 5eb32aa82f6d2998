#include "platform/file_system.h"

namespace kelm {

void keepPermissions(FileSystem& fs, std::string_view original, std::string_view replacement) {
    if (std::optional<FileStatus> st = fs.status(original))
        fs.setPermissions(replacement, st->permissions);
}

std::string atomicTempName(std::string_view path) {
    return std::string(path) + ".kelm-new";
}

bool replaceFileAtomically(FileSystem& fs, std::string_view path, std::string_view bytes) {
    std::string temp = atomicTempName(path);
    std::unique_ptr<FileWriter> writer = fs.openWriter(temp, WriteMode::Create);
    if (!writer) return false;
    bool written = writer->write(bytes) && writer->flushAndSync();
    bool closed = writer->close();
    keepPermissions(fs, path, temp);
    if (!written || !closed || !fs.rename(temp, path)) {
        fs.remove(temp);
        return false;
    }
    return true;
}

}  // namespace kelm
