/*
 * Carries out the program's file operations with POSIX calls, turning each CP932 path into its
 * on-disk bytes first and names found on disk back into CP932. Whole-file and one-off reads open
 * and close a descriptor within the call, while openReader and openWriter hand out objects that
 * own theirs until destroyed. The reading calls pass their failures through failed(), which keeps
 * errno for lastFailure; the writing and renaming calls report only success or not. So lastFailure
 * has to be asked after a read that failed, before another failed read replaces the error.
 */
#include "platform/posix_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/posix_held_file.h"
#include "platform/posix_io.h"
#include "text/encoding.h"
#include "text/native_names.h"

namespace kelm {

namespace {

// Owns the descriptor. A caller that wants to know whether closing worked calls close itself; the
// destructor then finds nothing left to do and would have dropped the result.
class PosixFileWriter final : public FileWriter {
public:
    explicit PosixFileWriter(int fd) : m_fd(fd) {}
    ~PosixFileWriter() override { close(); }

    // A write that fails part way takes back what it stored, so that a file appended to
    // holds what it held or the whole text, never a piece of it that a retry would repeat.
    bool write(std::string_view bytes) override {
        std::size_t stored = 0;
        while (stored < bytes.size()) {
            ssize_t n = ::write(m_fd, bytes.data() + stored, bytes.size() - stored);
            // A signal that arrives before a byte is stored is no failure, so the same piece is
            // tried again.
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                takeBack(stored);
                return false;
            }
            stored += static_cast<std::size_t>(n);
        }
        return true;
    }
    bool flushAndSync() override { return ::fsync(m_fd) == 0; }
    bool close() override {
        if (m_fd < 0) return true;
        int rc = ::close(m_fd);
        // Forgotten even when close fails: the number may already belong to another file, and a
        // second close would hit that one.
        m_fd = -1;
        return rc == 0;
    }

private:
    // The file is cut back by what the failed write stored; nothing more can be done when
    // that fails too.
    void takeBack(std::size_t stored) {
        struct stat st {};
        // Only a regular file has a size to cut; a pipe or device keeps what it was sent.
        if (stored == 0 || ::fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode)) return;
        // An append to 1000 bytes that stored 300 before failing finds a size of 1300 and cuts it
        // back to 1000.
        const int cut = ::ftruncate(m_fd, st.st_size - static_cast<off_t>(stored));
        static_cast<void>(cut);
    }

    int m_fd;
};

// Owns the descriptor, hence no copying: two owners would close it twice. Reads and status go to
// the file that was opened, even if its name is later given to another one.
class PosixFileReader final : public FileReader {
public:
    explicit PosixFileReader(int fd) : m_fd(fd) {}
    ~PosixFileReader() override { ::close(m_fd); }
    PosixFileReader(const PosixFileReader&) = delete;
    PosixFileReader& operator=(const PosixFileReader&) = delete;

    std::int64_t readAt(std::int64_t offset, char* buffer, std::size_t size) override {
        return readFully(m_fd, offset, buffer, size);
    }
    std::optional<FileStatus> status() override { return descriptorStatus(m_fd); }

private:
    int m_fd;
};

}  // namespace

std::string nativePath(std::string_view path) {
    return nativeFromCp932(path);
}

std::optional<FileStatus> PosixFileSystem::status(std::string_view path) {
    struct stat st {};
    // stat follows links, so a link reports the file it leads to, and a dangling one counts as a
    // failure.
    if (::stat(nativePath(path).c_str(), &st) != 0) {
        failed(-1);
        return std::nullopt;
    }
    return statusOf(st);
}

std::int64_t PosixFileSystem::readAt(std::string_view path, std::int64_t offset, char* buffer,
                                     std::size_t size) {
    int fd = ::open(nativePath(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return failed(-1);
    // The error is kept before the descriptor is closed, because close may change errno.
    std::int64_t got = failed(readFully(fd, offset, buffer, size));
    ::close(fd);
    return got;
}

std::unique_ptr<FileReader> PosixFileSystem::openReader(std::string_view path) {
    int fd = ::open(nativePath(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        failed(-1);
        return nullptr;
    }
    return std::make_unique<PosixFileReader>(fd);
}

std::optional<std::string> PosixFileSystem::readAll(std::string_view path) {
    // A FIFO or a device might never end.
    std::optional<FileStatus> st = status(path);
    // status has already recorded the error when it failed; a path that is merely not a regular
    // file leaves the last error as it was.
    if (!st || !st->isRegular) return std::nullopt;
    int fd = ::open(nativePath(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        failed(-1);
        return std::nullopt;
    }
    // Opened once and read at the size it had, a memory file of megabytes costs one read; a
    // byte more, then blocks, for a file that grows meanwhile.
    std::string bytes;
    // A file of 10 bytes asks for 11 and gets 10, which is short and so proves the end. Had it
    // grown to 20, the first read would fill all 11 and the next block would bring the other 9.
    std::size_t want = static_cast<std::size_t>(st->size) + 1;
    for (;;) {
        const std::size_t at = bytes.size();
        bytes.resize(at + want);
        std::int64_t n =
            failed(readFully(fd, static_cast<std::int64_t>(at), bytes.data() + at, want));
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        // Cut to what really arrived, so the zero bytes that resize added never reach the caller.
        bytes.resize(at + static_cast<std::size_t>(n));
        if (static_cast<std::size_t>(n) < want) break;
        want = 65536;
    }
    ::close(fd);
    return bytes;
}

std::unique_ptr<FileWriter> PosixFileSystem::openWriter(std::string_view path, WriteMode mode) {
    int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (mode == WriteMode::Append ? O_APPEND : O_TRUNC);
    // The umask of the process takes its bits away from 0666, so 022 leaves 0644. This applies
    // only to a file created here; an existing one keeps its permissions.
    int fd = ::open(nativePath(path).c_str(), flags, 0666);
    if (fd < 0) return nullptr;
    return std::make_unique<PosixFileWriter>(fd);
}

bool PosixFileSystem::rename(std::string_view from, std::string_view to) {
    // An existing file under the new name is replaced in one step, so that name never goes missing
    // in between.
    return ::rename(nativePath(from).c_str(), nativePath(to).c_str()) == 0;
}

bool PosixFileSystem::remove(std::string_view path) {
    return ::unlink(nativePath(path).c_str()) == 0;
}

bool PosixFileSystem::makeDirectory(std::string_view path) {
    return ::mkdir(nativePath(path).c_str(), 0777) == 0;
}

bool PosixFileSystem::setPermissions(std::string_view path, std::uint32_t permissions) {
    return ::chmod(nativePath(path).c_str(), static_cast<mode_t>(permissions)) == 0;
}

std::vector<DirectoryEntry> PosixFileSystem::list(std::string_view directory) {
    std::vector<DirectoryEntry> entries;
    std::string native = nativePath(directory);
    DIR* dir = ::opendir(native.c_str());
    if (!dir) return entries;
    while (dirent* e = ::readdir(dir)) {
        std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        struct stat st {};
        // An entry that vanished since it was read, or a link that leads nowhere, is left out
        // instead of ending the listing.
        if (::stat((native + "/" + name).c_str(), &st) != 0) continue;
        entries.push_back({cp932FromNative(name), statusOf(st)});
    }
    ::closedir(dir);
    return entries;
}

Hold PosixFileSystem::hold(std::string_view path) {
    return holdPosixFile(nativePath(path));
}

std::string PosixFileSystem::linkTarget(std::string_view path) {
    const std::string native = nativePath(path);
    struct stat st {};
    // Only a link in the last component counts here; other paths come back exactly as they were
    // given.
    if (::lstat(native.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return std::string(path);
    char* target = ::realpath(native.c_str(), nullptr);
    if (target == nullptr) return std::string(path);
    std::string resolved = cp932FromNative(target);
    // realpath allocated the buffer with malloc, as it does when given no buffer of its own.
    std::free(target);
    return resolved;
}

std::string PosixFileSystem::lastFailure() const {
    // A later success does not clear the error, so the text means something only right after a
    // failure.
    return m_lastError == 0 ? std::string() : fromUtf8(std::strerror(m_lastError));
}

// Keeps errno when result tells of a failure.
std::int64_t PosixFileSystem::failed(std::int64_t result) {
    // Has to run directly after the call it judges, before anything else can change errno.
    if (result < 0) m_lastError = errno;
    return result;
}

}  // namespace kelm
