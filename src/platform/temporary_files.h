#pragma once
// Files the program hands to another part of itself or to another program (printing,
// quotations, user commands) and removes again.

#include <optional>
#include <string>
#include <string_view>

namespace kelm {

class TemporaryFiles {
public:
    virtual ~TemporaryFiles() = default;
    // A new, empty file only this user can read and write, under a name nobody can guess;
    // its CP932 path, or nothing when none can be made.
    virtual std::optional<std::string> createFile() = 0;
    // The same, its name made of stem, a part nobody can guess and extension (CP932, the
    // stem without a separator), so that a person still sees what the file holds. Files that
    // cannot be named so are made as createFile makes them.
    virtual std::optional<std::string> createNamedFile(std::string_view /*stem*/,
                                                       std::string_view /*extension*/) {
        return createFile();
    }
    // Where the files go (CP932), for messages; empty until the first file was asked for.
    virtual std::string directory() const = 0;
};

}  // namespace kelm
