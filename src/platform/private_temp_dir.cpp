/*
 * Keeps the running program's temporary files in one directory, which createFile has make() create
 * when it is first needed and the destructor empties and removes. The path is held twice:
 * m_nativePath in the system's bytes for system calls, m_path in CP932 for callers.
 */
#include "platform/private_temp_dir.h"

#include <dirent.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "text/native_names.h"

namespace kelm {

namespace {

std::string temporaryRoot() {
    const char* tmp = std::getenv("TMPDIR");
    return tmp != nullptr && *tmp != '\0' ? tmp : "/tmp";
}

}  // namespace

PrivateTempDir::~PrivateTempDir() {
    if (m_nativePath.empty()) return;
    if (DIR* dir = ::opendir(m_nativePath.c_str())) {
        while (dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") ::unlink((m_nativePath + "/" + name).c_str());
        }
        ::closedir(dir);
    }
    ::rmdir(m_nativePath.c_str());
}

bool PrivateTempDir::make() {
    std::string pattern = temporaryRoot() + "/kelm-XXXXXX";
    // mkdtemp makes the directory 0700.
    if (::mkdtemp(pattern.data()) == nullptr) return false;
    // Both paths are set only once the directory exists; after a failure they stay empty and the
    // next createFile tries again.
    m_nativePath = pattern;
    m_path = cp932FromNative(pattern);
    return true;
}

std::optional<std::string> PrivateTempDir::createFile() {
    if (m_nativePath.empty() && !make()) return std::nullopt;
    std::string pattern = m_nativePath + "/PRXXXXXX";
    // mkstemp creates the file exclusively with mode 0600.
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) return std::nullopt;
    ::close(fd);
    return cp932FromNative(pattern);
}

}  // namespace kelm
