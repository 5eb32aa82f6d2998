#pragma once
// Where running instances of the program find each other: one local socket per instance in a
// directory that only its user can enter. Paths here are the system's own (native) bytes.

#include <optional>
#include <string>
#include <vector>

namespace kelm {

// $XDG_RUNTIME_DIR/kelm, else /tmp/kelm-<uid>.
std::string instanceDirectoryPath();

// Creates the directory (mode 0700) when it is missing; nothing is returned, and why goes to
// failure, when it is not a directory of this user that no one else may enter, list or change.
std::optional<std::string> openPrivateDirectory(const std::string& path, std::string& failure);

// The socket this process listens on inside directory.
std::string ownSocketPath(const std::string& directory);
// The sockets in directory, other than this process's own.
std::vector<std::string> otherSocketPaths(const std::string& directory);

// True when the process at the other end of the connected local socket fd runs as this user.
bool peerIsSameUser(int fd);

}  // namespace kelm
