/*
 * Takes CP932 paths apart, shortens them for display and makes them absolute under POSIX rules.
 * The PathRules methods ask separator() for the character to look for, so they serve other rules
 * as well, while normalized is tied to the slash. makeAbsolute puts the working directory before a
 * relative path, normalizes the whole and only then applies the limit.
 */
#include "platform/path_rules.h"

#include <unistd.h>

#include <vector>

#include "text/native_names.h"
#include "text/sjis.h"

namespace kelm {

namespace {

std::size_t lastSeparator(std::string_view path, char sep) {
    std::size_t last = std::string_view::npos;
    for (std::size_t i = findChar(path, sep); i != std::string_view::npos;
         i = findChar(path, sep, i + 1))
        last = i;
    return last;
}

// Removes "." and ".." components and doubled separators from an absolute path.
std::string normalized(std::string_view path) {
    // Works on the text alone and does not look at the disk. /a/./b//../c keeps a, skips the dot,
    // adds b, skips the empty part, drops b again and adds c, giving /a/c. A .. at the root has
    // nothing to drop and is ignored.
    std::vector<std::string_view> parts;
    std::size_t i = 0;
    while (i < path.size()) {
        std::size_t end = path.find('/', i);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(i, end - i);
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        i = end + 1;
    }
    std::string out;
    for (std::string_view part : parts) out.append("/").append(part);
    return out.empty() ? "/" : out;
}

}  // namespace

std::string_view PathRules::fileName(std::string_view path) const {
    std::size_t sep = lastSeparator(path, separator());
    return sep == std::string_view::npos ? path : path.substr(sep + 1);
}

std::string_view PathRules::directory(std::string_view path) const {
    std::size_t sep = lastSeparator(path, separator());
    return sep == std::string_view::npos ? std::string_view() : path.substr(0, sep + 1);
}

std::string PathRules::shortened(std::string_view path, std::size_t maxBytes) const {
    // Seven bytes are the least that hold three of the head, three dots and one of the tail.
    if (path.size() <= maxBytes || maxBytes < 7) return std::string(path);
    std::string_view head = cutToBytes(path, 3);
    std::size_t room = maxBytes - head.size() - 3;
    for (std::size_t i = findChar(path, separator(), head.size()); i != std::string_view::npos;
         i = findChar(path, separator(), i + 1)) {
        // The first tail that fits is the longest. /home/user/logs/a.txt has 21 bytes; with
        // maxBytes 17 there is room for 11, the tail from /user needs 16, and /logs/a.txt fits
        // exactly, giving /ho.../logs/a.txt.
        if (path.size() - i <= room) return std::string(head) + "..." + std::string(path.substr(i));
    }
    return std::string(head) + "..." + std::string(fileName(path));
}

bool PosixPathRules::isAbsolute(std::string_view path) const {
    return !path.empty() && path[0] == '/';
}

std::optional<std::string> PosixPathRules::makeAbsolute(std::string_view path,
                                                        std::size_t maxBytes) const {
    std::string full;
    if (isAbsolute(path)) {
        full = std::string(path);
    } else {
        std::vector<char> cwd(4096);
        if (!::getcwd(cwd.data(), cwd.size())) return std::nullopt;
        full = cp932FromNative(cwd.data()) + "/" + std::string(path);
    }
    full = normalized(full);
    // Measured after normalizing, so a long spelling that shrinks enough is still accepted.
    if (full.size() > maxBytes) return std::nullopt;
    return full;
}

}  // namespace kelm
