#pragma once
// A document over real files in a temporary directory, with a scripted user interface.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "document/log_document.h"
#include "platform/posix_file_system.h"
#include "support/fixed_clock.h"
#include "support/fixtures.h"
#include "support/scripted_user_interface.h"

namespace kelm::test {

struct DocumentHarness {
    PosixFileSystem files;
    PosixPathRules paths;
    ScriptedUserInterface ui;
    FixedClock clock;
    Platform platform{ui, files, paths, clock};
    LogDocument doc{platform};
    TempDir dir;

    // Writes bytes to a log and makes it the document's only file, open for reading.
    std::string openLog(std::string_view bytes, std::string_view name = "test.log") {
        std::string path = dir.write(name, bytes);
        std::memcpy(doc.filePath, path.c_str(), path.size() + 1);
        doc.currentFile = doc.nextFile = doc.fileCount = 1;
        EXPECT_EQ(doc.reader.open(path), 0);
        return path;
    }
};

// The lines of the item text store.
inline std::vector<std::string> storedLines(const LogDocument& doc) {
    std::vector<std::string> lines;
    for (int i = 0; i < doc.itemText.lineCount(); ++i) lines.emplace_back(doc.itemText.line(i));
    return lines;
}

}  // namespace kelm::test
