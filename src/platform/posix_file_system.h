#pragma once

#include "platform/file_system.h"

namespace kelm {

// Paths are CP932 inside the program and bytes on disk, UTF-8 where they can be
// (text/native_names.h).
class PosixFileSystem final : public FileSystem {
public:
    std::optional<FileStatus> status(std::string_view path) override;
    std::int64_t readAt(std::string_view path, std::int64_t offset, char* buffer,
                        std::size_t size) override;
    std::optional<std::string> readAll(std::string_view path) override;
    std::unique_ptr<FileReader> openReader(std::string_view path) override;
    std::unique_ptr<FileWriter> openWriter(std::string_view path, WriteMode mode) override;
    bool rename(std::string_view from, std::string_view to) override;
    bool remove(std::string_view path) override;
    bool makeDirectory(std::string_view path) override;
    bool setPermissions(std::string_view path, std::uint32_t permissions) override;
    std::vector<DirectoryEntry> list(std::string_view directory) override;
    Hold hold(std::string_view path) override;
    std::string linkTarget(std::string_view path) override;
    std::string lastFailure() const override;

private:
    std::int64_t failed(std::int64_t result);

    int m_lastError = 0;  // errno of the last failed read
};

// The on-disk form of a CP932 path.
std::string nativePath(std::string_view path);

}  // namespace kelm
