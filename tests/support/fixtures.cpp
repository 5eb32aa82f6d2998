/*
 * Supplies tests with fixture texts and with temporary directories for real files. Fixtures are
 * read as raw bytes and, where asked for, converted from UTF-8 to CP932. Paths inside a TempDir
 * are kept in CP932 like those of the program, so they go through toUtf8 just before a stream
 * opens them; the native variants add the name's bytes unconverted.
 */
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "text/encoding.h"

namespace kelm::test {

namespace fs = std::filesystem;

namespace {

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

std::string cp932(std::u8string_view utf8) {
    return fromUtf8(std::string_view(reinterpret_cast<const char*>(utf8.data()), utf8.size()));
}

std::string fixtureBytes(std::string_view name) {
    fs::path p = fs::path(KELM_FIXTURE_DIR) / std::string(name);
    // The check records a failure without stopping the test, and a missing file then reads as
    // empty.
    EXPECT_TRUE(fs::exists(p)) << "missing fixture " << p;
    return slurp(p);
}

std::string fixtureText(std::string_view name) {
    return fromUtf8(fixtureBytes(name));
}

std::string sampleLog() {
    return slurp(fs::path(KELM_FIXTURE_DIR) / "../../resources/samples/sample.log");
}

TempDir::TempDir() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/kelm-test-XXXXXX";
    // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and pattern
    // holds the real name afterwards.
    char* made = ::mkdtemp(pattern.data());
    if (!made) ADD_FAILURE() << "cannot create a temporary directory";
    m_path = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    // Passing ec keeps a failed removal from throwing out of the destructor.
    fs::remove_all(m_path, ec);
}

std::string TempDir::file(std::string_view name) const {
    return m_path + "/" + std::string(name);
}

std::string TempDir::write(std::string_view name, std::string_view bytes) const {
    std::string p = file(name);
    // The stream closes when the function returns, so the bytes are in the file before the caller
    // gets the path.
    std::ofstream out(toUtf8(p), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return p;
}

std::string TempDir::writeNative(std::string_view nativeName, std::string_view bytes) const {
    std::string p = toUtf8(m_path) + "/" + std::string(nativeName);
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return p;
}

std::string TempDir::readNative(std::string_view nativeName) const {
    return slurp(toUtf8(m_path) + "/" + std::string(nativeName));
}

std::string TempDir::read(std::string_view name) const {
    return slurp(toUtf8(file(name)));
}

}  // namespace kelm::test
