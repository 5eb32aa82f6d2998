// Feeds arbitrary bytes as a log through every reader of the document layer.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "document/item_text.h"
#include "document/log_document.h"
#include "document/settings.h"
#include "fuzz_support.h"
#include "platform/posix_file_system.h"
#include "text/sjis.h"

namespace {

// The path is built on the first call and then reused, so inputs in one process overwrite one file
// in turn; the process id keeps fuzzers running side by side off each other's log. An empty TMPDIR
// counts as unset.
const std::string& logPath() {
    static const std::string path = [] {
        const char* tmp = std::getenv("TMPDIR");
        return std::string(tmp && *tmp ? tmp : "/tmp") + "/kelm-reader-fuzz-" +
               std::to_string(::getpid()) + ".log";
    }();
    return path;
}

// Both readers signal the end with 1, so the first pass leaves the reader at the end of the log
// and the second needs the seek back to offset 0.
void readAllLines(kelm::LogDocument& doc) {
    char line[kelm::kRecognizerLineBytes];
    while (kelm::readRecognizerLine(doc, line, true) != 1) ++doc.lineCount;
    if (doc.reader.seek(0) != 0) return;
    char script[kelm::kScriptLineBytes];
    while (kelm::readScriptLine(doc, script) != 1) ++doc.lineCount;
}

// Needs size of at least 1, because it reads data[0] and divides by size; the entry point returns
// early on empty input. Byte 0 drives several choices at once: 0xC5 (197) gives TABNo 17,
// TitleMode 3, cut mode 1 and a forum message.
void readItems(kelm::LogDocument& doc, const std::uint8_t* data, std::size_t size) {
    kelm::Settings settings;
    settings.TABNo = static_cast<std::int16_t>(data[0] % 20);
    settings.TitleMode = static_cast<std::int16_t>(data[0] >> 6);
    doc.cutTable.mode = data[0] % 4;
    doc.cutTable.rows = {"1-- ", "2Re:", "3---", "3sig", "\x81"};
    kelm::TitleNode node{};
    node.kind = data[0] & 1 ? kelm::kKindForumMessage : kelm::kKindMailEntry;
    node.fileIndex = 1;
    node.endOffset = static_cast<std::int32_t>(size);
    for (bool displayForm : {true, false}) kelm::readItemText(doc, &node, displayForm, settings);
    // An end offset of 0 is never past the start, so this last read meets an item with an empty or
    // backward range.
    node.startOffset = static_cast<std::int32_t>(data[size / 2] % size);
    node.endOffset = 0;
    kelm::readItemText(doc, &node, true, settings);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    {
        // The inner block closes the stream, which flushes the bytes before the reader opens the
        // same path.
        std::ofstream out(logPath(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    kelm::PosixFileSystem files;
    kelm::PosixPathRules paths;
    kelm::PosixClock clock;
    kelm::fuzz::SilentUserInterface ui;
    kelm::Platform platform{ui, files, paths, clock};
    kelm::LogDocument doc(platform);
    doc.currentFile = 1;
    if (doc.reader.open(logPath()) == 0) {
        readAllLines(doc);
        readItems(doc, data, size);
    }
    std::remove(logPath().c_str());

    std::string text(reinterpret_cast<const char*>(data), size);
    kelm::cleanLine(text);
    return 0;
}
