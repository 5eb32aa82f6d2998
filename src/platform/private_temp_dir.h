#pragma once
// The files this running program puts in the temporary directory: all in one directory only
// the user can enter, made at the first use and removed with its files when the program ends,
// so that no other user can read, replace or foresee them.

#include <optional>
#include <string>

namespace kelm {

class PrivateTempDir {
public:
    PrivateTempDir() = default;
    ~PrivateTempDir();
    PrivateTempDir(const PrivateTempDir&) = delete;
    PrivateTempDir& operator=(const PrivateTempDir&) = delete;

    // A new empty file of mode 0600 under an unguessable name; its CP932 path, or nothing
    // when the directory or the file cannot be made.
    std::optional<std::string> createFile();

    // CP932; empty until the first file was asked for.
    const std::string& path() const { return m_path; }

private:
    bool make();

    std::string m_path;
    std::string m_nativePath;
};

}  // namespace kelm
