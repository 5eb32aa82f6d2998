#pragma once
// Real files, but every writer it opens fails once a given number of bytes has been written:
// the seam for testing that a failed write never costs the old contents.

#include "platform/posix_file_system.h"

namespace kelm::test {

class FailingFileSystem final : public FileSystem {
public:
    explicit FailingFileSystem(std::size_t failAfterBytes) : m_failAfter(failAfterBytes) {}

    std::optional<FileStatus> status(std::string_view path) override { return m_real.status(path); }
    std::int64_t readAt(std::string_view path, std::int64_t offset, char* buffer,
                        std::size_t size) override {
        return m_real.readAt(path, offset, buffer, size);
    }
    std::optional<std::string> readAll(std::string_view path) override {
        return m_real.readAll(path);
    }
    std::unique_ptr<FileWriter> openWriter(std::string_view path, WriteMode mode) override;
    bool rename(std::string_view from, std::string_view to) override {
        return m_real.rename(from, to);
    }
    bool remove(std::string_view path) override { return m_real.remove(path); }
    bool makeDirectory(std::string_view path) override { return m_real.makeDirectory(path); }
    std::vector<DirectoryEntry> list(std::string_view directory) override {
        return m_real.list(directory);
    }

private:
    PosixFileSystem m_real;
    std::size_t m_failAfter;
};

}  // namespace kelm::test
