/*
 * Hands out new empty files inside one private directory that is made at the first request and
 * kept for the life of the object. createNamedFile checks the name's parts, has makeDirectory
 * supply the directory and returns the CP932 path of the new file; the destructor empties and
 * removes the directory. m_directory keeps the system's bytes for the system calls, and while it
 * is empty no directory has been made.
 */
#include "platform/posix_temporary_files.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "text/native_names.h"

namespace kelm {

namespace {

std::string temporaryBase() {
    const char* tmp = std::getenv("TMPDIR");
    return tmp != nullptr && *tmp != '\0' ? tmp : "/tmp";
}

void removeDirectory(const std::string& directory) {
    if (DIR* dir = ::opendir(directory.c_str())) {
        // The names are gathered first, so that the directory does not change while readdir is
        // still walking it.
        std::vector<std::string> names;
        while (const dirent* entry = ::readdir(dir)) {
            std::string name = entry->d_name;
            if (name != "." && name != "..") names.push_back(name);
        }
        ::closedir(dir);
        for (const std::string& name : names) ::unlink((directory + "/" + name).c_str());
    }
    ::rmdir(directory.c_str());
}

}  // namespace

PosixTemporaryFiles::~PosixTemporaryFiles() {
    if (!m_directory.empty()) removeDirectory(m_directory);
}

bool PosixTemporaryFiles::makeDirectory() {
    if (!m_directory.empty()) return true;
    std::string base = m_base.empty() ? temporaryBase() : m_base;
    if (base.back() != '/') base += '/';
    std::string pattern = base + "kelm-XXXXXX";
    // mkdtemp makes the directory with mode 0700.
    if (::mkdtemp(pattern.data()) == nullptr) return false;
    // mkdtemp has put the real name in place of the X's; a failed call leaves m_directory empty,
    // so the next request tries again.
    m_directory = pattern;
    return true;
}

std::string PosixTemporaryFiles::directory() const {
    return cp932FromNative(m_directory);
}

std::optional<std::string> PosixTemporaryFiles::createNamedFile(std::string_view stem,
                                                                std::string_view extension) {
    // A separator would lead out of the private directory. '/' is never the second byte of a CP932
    // character, so a plain byte search is enough.
    if (stem.find('/') != std::string_view::npos || extension.find('/') != std::string_view::npos)
        return std::nullopt;
    if (!makeDirectory()) return std::nullopt;
    // mkstemps needs the suffix length in native bytes, so it is measured after the conversion.
    const std::string suffix = nativeFromCp932(extension);
    std::string pattern = m_directory + "/" + nativeFromCp932(stem) + "-XXXXXX" + suffix;
    // mkstemps creates the file exclusively with mode 0600.
    const int fd = ::mkstemps(pattern.data(), static_cast<int>(suffix.size()));
    if (fd < 0) return std::nullopt;
    ::close(fd);
    return cp932FromNative(pattern);
}

}  // namespace kelm
