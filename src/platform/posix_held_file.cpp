#include "platform/posix_held_file.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "platform/posix_io.h"

namespace kelm {

namespace {

// The kernel tells a lease holder of an open by SIGIO, whose default is to end the program.
// The hold looks at the lease itself instead, so the signal is only ignored.
void ignoreLeaseBreakSignal() {
    struct sigaction current {};
    if (::sigaction(SIGIO, nullptr, &current) == 0 && current.sa_handler == SIG_DFL)
        ::signal(SIGIO, SIG_IGN);
}

class PosixHeldFile final : public HeldFile {
public:
    PosixHeldFile(int fd, std::string native) : m_fd(fd), m_native(std::move(native)) {}
    ~PosixHeldFile() override {
        ::fcntl(m_fd, F_SETLEASE, F_UNLCK);
        ::close(m_fd);
    }
    PosixHeldFile(const PosixHeldFile&) = delete;
    PosixHeldFile& operator=(const PosixHeldFile&) = delete;

    std::int64_t readAt(std::int64_t offset, char* buffer, std::size_t size) override {
        return readFully(m_fd, offset, buffer, size);
    }

    std::optional<FileStatus> status() override { return descriptorStatus(m_fd); }

    // An opener that found the file before the rename waits for the hold to end and would
    // then write into the old file, no longer under the name. The old file is linked aside
    // first, so that it can be put back if such an opener shows up.
    ReplaceOutcome replaceWith(std::string_view replacement) override {
        if (disturbed()) return ReplaceOutcome::InUse;
        const std::string aside = m_native + ".kelm-old";
        ::unlink(aside.c_str());
        const bool linked = ::link(m_native.c_str(), aside.c_str()) == 0;
        if (::rename(std::string(replacement).c_str(), m_native.c_str()) != 0) {
            if (linked) ::unlink(aside.c_str());
            return ReplaceOutcome::Failed;
        }
        if (disturbed() && linked && ::rename(aside.c_str(), m_native.c_str()) == 0)
            return ReplaceOutcome::InUse;
        if (linked) ::unlink(aside.c_str());
        return ReplaceOutcome::Replaced;
    }

private:
    // A lease being broken reads as the lease it is going to become.
    bool disturbed() const { return ::fcntl(m_fd, F_GETLEASE) != F_WRLCK; }

    int m_fd;
    std::string m_native;
};

}  // namespace

Hold holdPosixFile(const std::string& native) {
    int fd = ::open(native.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return {HoldOutcome::Failed, nullptr};
    ignoreLeaseBreakSignal();
    if (::fcntl(fd, F_SETLEASE, F_WRLCK) == 0)
        return {HoldOutcome::Held, std::make_unique<PosixHeldFile>(fd, native)};
    const int error = errno;
    ::close(fd);
    return {error == EAGAIN || error == EBUSY ? HoldOutcome::InUse : HoldOutcome::Unsupported,
            nullptr};
}

}  // namespace kelm
