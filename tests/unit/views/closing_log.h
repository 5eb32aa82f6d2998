#pragma once
// Documents to close: a table of rows becomes real log files in a temporary directory (one,
// or several read as one document) and nodes appended through the loader's append with the
// offsets and line numbers of the lines written for them. The file system is the test's, so
// that a failing one can be put in.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "document/append_node.h"
#include "document/loader_state.h"
#include "document/log_document.h"
#include "document/settings.h"
#include "platform/path_rules.h"
#include "platform/posix_file_system.h"
#include "support/fixed_clock.h"
#include "support/fixtures.h"
#include "support/scripted_user_interface.h"
#include "views/close_log.h"

namespace kelm::test {

struct CloseRow {
    int kind = kKindForumMessage;
    std::int32_t msgNo = 0;
    std::u8string_view title = u8"題名";
    std::u8string_view text = u8"本文";  // lines after the title line
    std::uint16_t flags = 0;
    std::int16_t file = 1;
    std::string_view raw = {};  // bytes after the text, as they stand
};

// The bytes a row stands for in its log.
inline std::string rowBytes(const CloseRow& row) {
    if (row.kind == kKindSeparator || row.kind == kKindEnd) return {};
    return cp932(row.title) + "\r\n" + cp932(row.text) + "\r\n" + std::string(row.raw);
}

inline int lineCountOf(std::string_view bytes) {
    int lines = 0;
    for (char c : bytes) lines += c == '\n';
    return lines;
}

struct LogLayout {
    std::vector<std::string> names = {"FOO.LOG"};  // one per file
    std::string prefix;                            // bytes of the first file before its first node
};

// A profile that only records what the close asks of it.
class RecordingProfile final : public ClosingProfile {
public:
    void addToFileHistory(std::string_view path) override { history.emplace_back(path); }
    void fileHistoryChanged() override { ++notices; }
    void writeLine(std::int16_t line) override { lines.push_back(line); }
    void writeKeta(std::int16_t keta) override { ketas.push_back(keta); }
    void writeWindowMdi(const WindowPlacement& placement) override {
        placements.push_back(placement);
    }

    std::vector<std::string> history;
    int notices = 0;
    std::vector<std::int16_t> lines;
    std::vector<std::int16_t> ketas;
    std::vector<WindowPlacement> placements;
};

class ClosingLog {
public:
    ClosingLog(const std::vector<CloseRow>& rows, FileSystem& fileSystem, LogLayout layout = {})
        : files(fileSystem), m_rows(rows) {
        for (std::size_t i = 0; i < layout.names.size(); ++i) {
            std::string bytes = i == 0 ? layout.prefix : std::string();
            for (const CloseRow& row : rows)
                if (row.file == static_cast<std::int16_t>(i + 1)) bytes += rowBytes(row);
            paths.push_back(dir.write(layout.names[i], bytes));
            originals.push_back(bytes);
        }
        load(layout);
    }

    // The node of row i; rows.size() is the end node.
    TitleNode& operator[](std::size_t i) { return *nodes.at(i); }
    const std::string& path(std::size_t file = 1) const { return paths.at(file - 1); }

    // What a rewrite leaves of a file: every row not marked deleted, in table order.
    std::string kept(std::int16_t file = 1, std::string_view prefix = {}) const {
        std::string bytes(prefix);
        for (const CloseRow& row : m_rows)
            if (row.file == file && (row.flags & NodeFlag::Deleted) == 0) bytes += rowBytes(row);
        return bytes;
    }

    CloseResult close(const CloseRequest& request = {});

    FileSystem& files;
    PosixPathRules rules;
    ScriptedUserInterface ui;
    FixedClock clock;
    Platform platform{ui, files, rules, clock};
    TempDir dir;
    Settings settings;
    std::vector<std::string> paths;
    std::vector<std::string> originals;
    LogDocument doc{platform};
    LoaderState loader;
    std::vector<TitleNode*> nodes;
    RecordingProfile profile;

private:
    void load(const LogLayout& layout) {
        const bool several = layout.names.size() > 1;
        doc.multiFile = several ? 1 : 0;
        if (several) doc.fileNames = paths;
        doc.fileCount = static_cast<std::int16_t>(layout.names.size());
        for (std::size_t i = 0; i < paths.size(); ++i)
            doc.loadedFiles[i + 1] = loadedFileAt(files, paths[i]);
        std::memcpy(doc.filePath, paths[0].c_str(), paths[0].size() + 1);
        std::strncpy(doc.fileName, layout.names[0].c_str(), sizeof doc.fileName - 1);
        doc.currentFile = doc.nextFile = 1;
        std::int32_t offset = static_cast<std::int32_t>(layout.prefix.size());
        loader.lineNo = lineCountOf(layout.prefix);
        for (const CloseRow& row : m_rows) {
            if (row.file != doc.currentFile) nextFile(row.file, offset);
            append(row, offset);
            const std::string bytes = rowBytes(row);
            offset += static_cast<std::int32_t>(bytes.size());
            loader.lineNo += lineCountOf(bytes);
        }
        loader.lineStart = offset;
        EXPECT_EQ(appendHeading(doc, loader, settings, kKindEnd, "end"), 1);
        nodes.push_back(doc.lastNode);
        doc.loadState = 2;
        doc.displayMode = 6;
        doc.view.current = doc.view.openItem = doc.firstNode;
        doc.reader.open(doc.filePath);
    }

    // As the loader closes a file of a list: a discarded stretch at its end.
    void nextFile(std::int16_t file, std::int32_t& offset) {
        loader.lineStart = offset;
        EXPECT_EQ(appendHeadingOnce(doc, loader, settings, kKindDiscarded, {}), 1);
        doc.currentFile = doc.nextFile = file;
        offset = 0;
        loader.lineNo = 0;
    }

    void append(const CloseRow& row, std::int32_t start) {
        loader.lineStart = start;
        const std::string title = cp932(row.title);
        const int appended = isHeading(row.kind)
                                 ? appendHeading(doc, loader, settings, row.kind, title)
                                 : appendItem(doc, loader, settings, row.kind, title);
        ASSERT_EQ(appended, 1);
        TitleNode& node = *doc.lastNode;
        node.msgNo = row.msgNo;
        node.flags |= row.flags;
        if ((row.flags & NodeFlag::Deleted) && row.kind != kKindDiscarded) ++doc.deletedCount;
        if (row.flags & NodeFlag::Tagged) ++doc.taggedCount;
        nodes.push_back(&node);
    }

    std::vector<CloseRow> m_rows;
};

// The document takes the unread-memory mode from the settings, as a log opened just now.
inline CloseResult ClosingLog::close(const CloseRequest& request) {
    doc.unreadMode = static_cast<std::uint8_t>(settings.Tagmode);
    return closeLog(doc, settings, request, profile);
}

}  // namespace kelm::test
