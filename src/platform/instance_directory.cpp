/*
 * Names one socket per process id inside a directory meant for a single user, and lists the
 * sockets of the other processes there. openPrivateDirectory has to accept the directory first,
 * since ownSocketPath and otherSocketPaths build on whatever path they are given without a check.
 * peerIsSameUser is for later, when a connection exists and the kernel can tell who is at its
 * other end.
 */
#include "platform/instance_directory.h"

#include <dirent.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace kelm {

namespace {

constexpr std::string_view kSocketSuffix = ".sock";

bool endsWith(std::string_view name, std::string_view suffix) {
    // Strictly longer, so a file named just .sock, with nothing before the suffix, does not count.
    return name.size() > suffix.size() && name.substr(name.size() - suffix.size()) == suffix;
}

}  // namespace

std::string instanceDirectoryPath() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // A value that is unset, empty or relative is passed over, and the fallback below takes its
    // place.
    if (runtime != nullptr && runtime[0] == '/') return std::string(runtime) + "/kelm";
    return "/tmp/kelm-" + std::to_string(getuid());
}

std::optional<std::string> openPrivateDirectory(const std::string& path, std::string& failure) {
    // A directory that already exists is no failure, but anyone may have made it, so it goes
    // through the same checks below.
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
        failure = path + ": " + std::strerror(errno);
        return std::nullopt;
    }
    // lstat: a link put in place of the directory is not followed.
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0) {
        failure = path + ": " + std::strerror(errno);
        return std::nullopt;
    }
    if (!S_ISDIR(status.st_mode)) {
        failure = path + " is not a directory";
        return std::nullopt;
    }
    if (status.st_uid != getuid()) {
        failure = path + " belongs to another user";
        return std::nullopt;
    }
    // One group or other bit is enough to refuse: mode 0750 leaves 050 here, 0700 leaves 0.
    if ((status.st_mode & 077) != 0) {
        failure = path + " is open to other users";
        return std::nullopt;
    }
    return path;
}

std::string ownSocketPath(const std::string& directory) {
    return directory + "/" + std::to_string(getpid()) + std::string(kSocketSuffix);
}

std::vector<std::string> otherSocketPaths(const std::string& directory) {
    std::vector<std::string> sockets;
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(directory.c_str()), closedir);
    // A directory that cannot be read gives the same answer as one without other instances.
    if (!dir) return sockets;
    const std::string own = ownSocketPath(directory);
    while (const dirent* entry = readdir(dir.get())) {
        if (!endsWith(entry->d_name, kSocketSuffix)) continue;
        std::string path = directory + "/" + entry->d_name;
        if (path != own) sockets.push_back(std::move(path));
    }
    return sockets;
}

bool peerIsSameUser(int fd) {
    ucred peer{};
    socklen_t size = sizeof peer;
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || size != sizeof peer)
        return false;
    return peer.uid == getuid();
}

}  // namespace kelm
