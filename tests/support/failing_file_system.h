#pragma once
// Real files with a fault put in: the seams for testing that a failed read or write never
// costs the old contents.

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/posix_file_system.h"
#include "text/encoding.h"

namespace kelm::test {

// Passes every call to the real file system; a test double overrides what it breaks.
class ForwardingFileSystem : public FileSystem {
public:
    std::optional<FileStatus> status(std::string_view path) override { return m_real.status(path); }
    std::int64_t readAt(std::string_view path, std::int64_t offset, char* buffer,
                        std::size_t size) override {
        return m_real.readAt(path, offset, buffer, size);
    }
    std::optional<std::string> readAll(std::string_view path) override {
        return m_real.readAll(path);
    }
    std::unique_ptr<FileWriter> openWriter(std::string_view path, WriteMode mode) override {
        return m_real.openWriter(path, mode);
    }
    bool rename(std::string_view from, std::string_view to) override {
        return m_real.rename(from, to);
    }
    bool remove(std::string_view path) override { return m_real.remove(path); }
    bool makeDirectory(std::string_view path) override { return m_real.makeDirectory(path); }
    bool setPermissions(std::string_view path, std::uint32_t permissions) override {
        return m_real.setPermissions(path, permissions);
    }
    std::vector<DirectoryEntry> list(std::string_view directory) override {
        return m_real.list(directory);
    }
    Hold hold(std::string_view path) override { return m_real.hold(path); }
    std::string linkTarget(std::string_view path) override { return m_real.linkTarget(path); }
    std::string lastFailure() const override { return m_real.lastFailure(); }

private:
    PosixFileSystem m_real;
};

// Every writer it opens fails once failAfterBytes bytes have been written; after onlyFor,
// only the writers of that file do, as on a disk that has filled up under one directory.
class FailingFileSystem final : public ForwardingFileSystem {
public:
    explicit FailingFileSystem(std::size_t failAfterBytes) : m_failAfter(failAfterBytes) {}
    void onlyFor(std::string path) { m_onlyPath = std::move(path); }
    std::unique_ptr<FileWriter> openWriter(std::string_view path, WriteMode mode) override;

private:
    std::size_t m_failAfter;
    std::string m_onlyPath;
};

// Files exist but cannot be read, as for a file the user may not read.
class UnreadableFileSystem final : public ForwardingFileSystem {
public:
    std::int64_t readAt(std::string_view, std::int64_t, char*, std::size_t) override { return -1; }
    std::optional<std::string> readAll(std::string_view) override { return std::nullopt; }
    std::string lastFailure() const override { return fromUtf8(std::strerror(EACCES)); }
};

// A file system that cannot hold a file, as a network one may not.
class UnholdingFileSystem final : public ForwardingFileSystem {
public:
    Hold hold(std::string_view) override { return {}; }
};

}  // namespace kelm::test
