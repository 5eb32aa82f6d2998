#pragma once
// What a log file was when it was opened for loading, so that a rewrite knows it is still
// that file: the same file on disk, not shorter, untouched if no longer, and with the same
// last bytes up to where it then ended. A terminal appending to it changes none of this; a
// file put in its place, or the log written over, changes something.

#include <cstdint>
#include <string_view>

namespace kelm {

class FileReader;
class FileSystem;
struct FileStatus;

struct LoadedFile {
    bool known = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modified = 0;
    std::int64_t modifiedNanos = 0;
    std::uint64_t lastBytesHash = 0;
};

// The file at path as it is now; not known when it cannot be read.
LoadedFile loadedFileAt(FileSystem& files, std::string_view path);

// Whether the file whose status is now, read through file, is still the one loaded.
bool isLoadedFile(const LoadedFile& loaded, const FileStatus& now, FileReader& file);

}  // namespace kelm
