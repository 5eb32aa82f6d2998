/*
 * Records a file's status together with a hash of its tail, and later tests an open file against
 * that record. Both steps hash through one helper up to the recorded size, so appended bytes don't
 * count. Status is compared first, so most mismatches cost no read.
 */
#include "document/loaded_file.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "platform/file_system.h"

namespace kelm {

namespace {

constexpr std::int64_t kLastBytes = 4096;

// FNV-1a over the last bytes up to size; nothing when they cannot all be read.
std::optional<std::uint64_t> lastBytesHash(FileReader& file, std::int64_t size) {
    // At size 10000 this hashes bytes 5904 to 9999; a file under 4096 bytes is hashed whole.
    const std::int64_t from = std::max<std::int64_t>(0, size - kLastBytes);
    std::string bytes(static_cast<std::size_t>(size - from), '\0');
    if (file.readAt(from, bytes.data(), bytes.size()) != static_cast<std::int64_t>(bytes.size()))
        return std::nullopt;
    std::uint64_t hash = 14695981039346656037ull;
    for (char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

}  // namespace

LoadedFile loadedFileAt(FileSystem& files, std::string_view path) {
    std::optional<FileStatus> st = files.status(path);
    std::unique_ptr<FileReader> file = st ? files.openReader(path) : nullptr;
    if (!file) return {};
    std::optional<std::uint64_t> hash = lastBytesHash(*file, st->size);
    if (!hash) return {};
    return {true, st->device, st->inode, st->size, st->modified, st->modifiedNanos, *hash};
}

bool isLoadedFile(const LoadedFile& loaded, const FileStatus& now, FileReader& file) {
    if (!loaded.known || now.device != loaded.device || now.inode != loaded.inode ||
        now.size < loaded.size)
        return false;
    // Appending changes the time too, so times are compared only at equal size.
    if (now.size == loaded.size &&
        (now.modified != loaded.modified || now.modifiedNanos != loaded.modifiedNanos))
        return false;
    // A failed read gives nullopt, which equals no hash, so the file counts as changed.
    return lastBytesHash(file, loaded.size) == loaded.lastBytesHash;
}

}  // namespace kelm
