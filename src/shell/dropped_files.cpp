/*
 * Turns dropped native paths into a list of chosen files, skipping those too long once converted
 * to CP932.
 */
#include "shell/dropped_files.h"

#include "text/native_names.h"

namespace kelm {

ChosenFiles droppedFiles(std::span<const std::string> nativePaths, Platform& platform) {
    ChosenFiles files;
    for (const std::string& native : nativePaths) {
        std::string path = cp932FromNative(native);
        if (path.size() > kDroppedPathBytes) continue;
        std::optional<FileStatus> status = platform.files.status(path);
        // The name is copied out first, because path is moved into the entry on the next line.
        std::string name(platform.paths.fileName(path));
        files.insert({std::move(path), std::move(name), status ? status->modified : 0},
                     ChosenFiles::kAsChosen);
    }
    return files;
}

}  // namespace kelm
