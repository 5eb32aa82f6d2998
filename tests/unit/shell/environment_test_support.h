#pragma once
// Helpers shared by the environment-file tests.

#include <memory>
#include <string>
#include <string_view>

#include "document/environment_tables.h"
#include "shell/environment_loader.h"
#include "support/fixtures.h"
#include "text/encoding.h"
#include "text/sjis.h"

namespace kelm::test {

// Environment files on disk end their lines with CR LF.
inline std::string withCrLf(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out.push_back('\r');
        out.push_back(c);
    }
    return out;
}

// An environment file of the current version with the given lines after its version line.
inline std::string environmentFile(std::u8string_view body, std::u8string_view version = u8"1.60") {
    std::u8string text = u8";" + std::u8string(version) + u8" test\n" + std::u8string(body);
    return withCrLf(cp932(text));
}

inline std::unique_ptr<EnvironmentTables> clearedTables() {
    auto tables = std::make_unique<EnvironmentTables>();
    clearEnvironmentTables(*tables);
    return tables;
}

inline std::unique_ptr<EnvironmentTables> tablesOf(std::string_view bytes) {
    auto tables = clearedTables();
    readEnvironment(bytes, *tables);
    return tables;
}

inline std::string utf8Of(std::string_view cp932Text) {
    return toUtf8(cp932Text);
}

inline std::string u8s(std::u8string_view text) {
    return std::string(reinterpret_cast<const char*>(text.data()), text.size());
}

// The shipped master template, as the build finds it in the source tree.
inline std::string masterTemplatePathInTree() {
    return std::string(KELM_RESOURCE_DIR) + "/DAZEDUR.DAT";
}

}  // namespace kelm::test
