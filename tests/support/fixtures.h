#pragma once
// Fixtures are UTF-8 text under tests/fixtures and become CP932 here, so diffs stay readable.

#include <string>
#include <string_view>

namespace kelm::test {

// CP932 bytes of a UTF-8 literal.
std::string cp932(std::u8string_view utf8);
// Raw bytes of tests/fixtures/<name>.
std::string fixtureBytes(std::string_view name);
// tests/fixtures/<name> read as UTF-8 and converted to CP932.
std::string fixtureText(std::string_view name);
// The sample log bundled with the program (resources/samples/sample.log).
std::string sampleLog();

// A fresh directory under $TMPDIR, removed with everything in it at the end of the test.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // CP932 form of the directory (ASCII here) without a final separator.
    const std::string& path() const { return m_path; }
    // CP932 full path of name inside the directory.
    std::string file(std::string_view name) const;
    // Writes bytes to name and returns its full path.
    std::string write(std::string_view name, std::string_view bytes) const;
    // Reads name back (empty when missing).
    std::string read(std::string_view name) const;
    // Writes bytes to the file whose name on disk is nativeName, whatever its bytes; returns
    // the full path in the system's bytes.
    std::string writeNative(std::string_view nativeName, std::string_view bytes) const;
    // Reads the file whose name on disk is nativeName (empty when missing).
    std::string readNative(std::string_view nativeName) const;

private:
    std::string m_path;
};

}  // namespace kelm::test
