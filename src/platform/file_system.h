#pragma once
// File access for the core. Every path is CP932; implementations convert at the call.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelm {

struct FileStatus {
    bool isDirectory = false;
    bool isRegular = false;  // a plain file: not a directory, FIFO, device or socket
    std::int64_t size = 0;
    std::int64_t modified = 0;       // seconds since the epoch
    std::int64_t modifiedNanos = 0;  // the nanoseconds within that second
    std::uint32_t permissions = 0;   // the POSIX mode bits
    // Which file this is, whatever its name: a file put in place of another has others.
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
};

struct DirectoryEntry {
    std::string name;  // CP932, without directory
    FileStatus status;
};

// A file being written. Nothing is promised about its contents until flushAndSync succeeds.
class FileWriter {
public:
    virtual ~FileWriter() = default;
    virtual bool write(std::string_view bytes) = 0;
    virtual bool flushAndSync() = 0;
    virtual bool close() = 0;
};

enum class WriteMode { Create, Append };

// A file held open for a run of reads close together. Each read sees the file as it is at that
// moment, grown or cut short, as FileSystem::readAt does.
class FileReader {
public:
    virtual ~FileReader() = default;
    // Reads up to size bytes at offset; the bytes read, or -1.
    virtual std::int64_t readAt(std::int64_t offset, char* buffer, std::size_t size) = 0;
    // The file being read, which need not be the one its name stands for by now.
    virtual std::optional<FileStatus> status() = 0;
};

enum class ReplaceOutcome {
    Replaced,
    InUse,   // another program began to open the file: it stands as it was
    Failed,  // it stands as it was
};

// A file no other program has open, held so while it is read and replaced: whoever opens it
// meanwhile waits until the hold ends. This is how a log that a terminal may be capturing
// into is replaced without losing a byte. Destroying it ends the hold.
class HeldFile : public FileReader {
public:
    // Puts replacement under the held file's name.
    virtual ReplaceOutcome replaceWith(std::string_view replacement) = 0;
};

enum class HoldOutcome {
    Held,
    InUse,        // another program has the file open
    Unsupported,  // the file system cannot hold files: the caller checks by other means
    Failed,       // the file cannot be opened
};

struct Hold {
    HoldOutcome outcome = HoldOutcome::Unsupported;
    std::unique_ptr<HeldFile> file;  // while outcome is Held
};

class FileSystem {
public:
    virtual ~FileSystem() = default;

    virtual std::optional<FileStatus> status(std::string_view path) = 0;
    // Opens, reads up to size bytes at offset and closes again, so that another program may
    // keep appending to the file between reads. Returns the bytes read, or -1.
    virtual std::int64_t readAt(std::string_view path, std::int64_t offset, char* buffer,
                                std::size_t size) = 0;
    virtual std::optional<std::string> readAll(std::string_view path) = 0;
    // Holds path open for reads; null when it cannot be opened. Unless a file system holds
    // files open, each read goes through readAt.
    virtual std::unique_ptr<FileReader> openReader(std::string_view path);
    virtual std::unique_ptr<FileWriter> openWriter(std::string_view path, WriteMode mode) = 0;
    // Replaces to atomically (POSIX rename semantics).
    virtual bool rename(std::string_view from, std::string_view to) = 0;
    virtual bool remove(std::string_view path) = 0;
    virtual bool makeDirectory(std::string_view path) = 0;
    virtual bool setPermissions(std::string_view path, std::uint32_t permissions) = 0;
    virtual std::vector<DirectoryEntry> list(std::string_view directory) = 0;
    // Holds path as HeldFile tells. Unless a file system can, Unsupported.
    virtual Hold hold(std::string_view path);
    // The file a symbolic link at path leads to; path itself when it is no link.
    virtual std::string linkTarget(std::string_view path);
    // Why the last status, read or open for reading that failed did, in the system's words
    // (CP932); empty when the file system does not say.
    virtual std::string lastFailure() const { return {}; }
};

// Writes a file through write() into a temporary file beside path, syncs it and renames it over
// path, so that path always names either the old or the new contents. The new file gets the
// given permissions, or else those of the file it replaces.
bool replaceFileWith(FileSystem& fs, std::string_view path,
                     const std::function<bool(FileWriter&)>& write,
                     std::optional<std::uint32_t> permissions = std::nullopt);
bool replaceFileAtomically(FileSystem& fs, std::string_view path, std::string_view bytes);

// Gives a file written to replace original the original's permissions, so that a private log
// or profile stays private; nothing happens when original does not exist.
void keepPermissions(FileSystem& fs, std::string_view original, std::string_view replacement);

// The name of the temporary file that replaceFileAtomically writes beside path.
std::string atomicTempName(std::string_view path);

}  // namespace kelm
