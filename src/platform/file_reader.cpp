/*
 * Supplies the behaviour a FileSystem has unless it overrides these functions: readers that go by
 * path, no holds, and links left unresolved.
 */
#include <string>

#include "platform/file_system.h"

namespace kelm {

namespace {

// Keeps its own copy of the path but only a reference to the file system, which must outlive it.
class PathReader final : public FileReader {
public:
    PathReader(FileSystem& files, std::string_view path) : m_files(files), m_path(path) {}

    std::int64_t readAt(std::int64_t offset, char* buffer, std::size_t size) override {
        return m_files.readAt(m_path, offset, buffer, size);
    }
    std::optional<FileStatus> status() override { return m_files.status(m_path); }

private:
    FileSystem& m_files;
    std::string m_path;
};

}  // namespace

std::unique_ptr<FileReader> FileSystem::openReader(std::string_view path) {
    return std::make_unique<PathReader>(*this, path);
}

Hold FileSystem::hold(std::string_view) {
    return {};
}

std::string FileSystem::linkTarget(std::string_view path) {
    return std::string(path);
}

}  // namespace kelm
