/*
 * Turns stat results into the program's FileStatus and reads at a given offset without moving the
 * descriptor's own position.
 */
#include "platform/posix_io.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace kelm {

FileStatus statusOf(const struct stat& st) {
    FileStatus s;
    s.isDirectory = S_ISDIR(st.st_mode);
    s.isRegular = S_ISREG(st.st_mode);
    s.size = st.st_size;
    s.modified = st.st_mtim.tv_sec;
    s.modifiedNanos = st.st_mtim.tv_nsec;
    // The mask drops the file type and keeps the permissions together with the setuid, setgid and
    // sticky bits.
    s.permissions = st.st_mode & 07777;
    s.device = st.st_dev;
    s.inode = st.st_ino;
    return s;
}

std::optional<FileStatus> descriptorStatus(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return std::nullopt;
    return statusOf(st);
}

std::int64_t readFully(int fd, std::int64_t offset, char* buffer, std::size_t size) {
    std::size_t got = 0;
    while (got < size) {
        ssize_t n = ::pread(fd, buffer + got, size - got, offset + static_cast<off_t>(got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        // The end of the file: what was read so far is returned, so a count below size is no
        // error.
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    return static_cast<std::int64_t>(got);
}

}  // namespace kelm
