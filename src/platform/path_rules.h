#pragma once
// How paths are spelled, compared and shown. Paths are CP932.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kelm {

class PathRules {
public:
    virtual ~PathRules() = default;

    virtual char separator() const = 0;
    virtual bool isAbsolute(std::string_view path) const = 0;
    // The absolute form of path, or nothing when it would exceed maxBytes: a path is never
    // silently truncated.
    virtual std::optional<std::string> makeAbsolute(std::string_view path,
                                                    std::size_t maxBytes) const = 0;
    virtual bool same(std::string_view a, std::string_view b) const = 0;

    // The name part of a path (after the last separator).
    std::string_view fileName(std::string_view path) const;
    // The directory part including its final separator; empty when there is none.
    std::string_view directory(std::string_view path) const;
    // A display form of at most maxBytes: the first three bytes, "...", then the tail from
    // a separator.
    std::string shortened(std::string_view path, std::size_t maxBytes) const;
};

// POSIX: "/" separates, case is kept and compared exactly, there are no drives.
class PosixPathRules final : public PathRules {
public:
    char separator() const override { return '/'; }
    bool isAbsolute(std::string_view path) const override;
    std::optional<std::string> makeAbsolute(std::string_view path,
                                            std::size_t maxBytes) const override;
    bool same(std::string_view a, std::string_view b) const override { return a == b; }
};

}  // namespace kelm
