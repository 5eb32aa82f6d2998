#pragma once
// Small POSIX helpers shared by the file system's pieces.

#include <cstddef>
#include <cstdint>

#include "platform/file_system.h"

struct stat;

namespace kelm {

FileStatus statusOf(const struct stat& st);
std::optional<FileStatus> descriptorStatus(int fd);

// Reads up to size bytes at offset, going on after short reads; the bytes read, or -1.
std::int64_t readFully(int fd, std::int64_t offset, char* buffer, std::size_t size);

}  // namespace kelm
