#pragma once
// A document built from a table of rows over a real log file in a temporary directory: each
// row becomes one node through the loader's append, with the offsets of the lines written for
// it, so that item ranges and texts are real.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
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

namespace kelm::test {

struct LogRow {
    int kind = kKindForumMessage;
    std::int32_t msgNo = 0;
    std::int32_t commentTo = 0;
    std::string_view senderId = {};
    std::u8string_view title = u8"題名";
    std::u8string_view text = u8"本文";  // lines after the title line
    std::uint16_t flags = 0;             // marks the item starts with; the counters follow them
    bool empty = false;                  // nothing written: the text range is empty
};

class BuiltLog {
public:
    explicit BuiltLog(std::initializer_list<LogRow> rows) : BuiltLog(std::vector<LogRow>(rows)) {}
    // Questions and messages go to the scripted ui, and files to the real file system, unless
    // others are given.
    explicit BuiltLog(const std::vector<LogRow>& rows, UserInterface* otherUi = nullptr,
                      FileSystem* otherFiles = nullptr)
        : platform{otherUi != nullptr ? *otherUi : ui, otherFiles != nullptr ? *otherFiles : files,
                   paths, clock} {
        std::string bytes;
        std::vector<std::int32_t> starts;
        for (const LogRow& row : rows) {
            starts.push_back(static_cast<std::int32_t>(bytes.size()));
            if (!row.empty && row.kind != kKindSeparator) {
                bytes += cp932(row.title) + "\r\n" + cp932(row.text) + "\r\n";
            }
        }
        std::string path = dir.write("test.log", bytes);
        std::memcpy(doc.filePath, path.c_str(), path.size() + 1);
        doc.currentFile = doc.nextFile = doc.fileCount = 1;
        std::size_t i = 0;
        for (const LogRow& row : rows) append(row, starts[i++]);
        loader.lineStart = static_cast<std::int32_t>(bytes.size());
        EXPECT_EQ(appendHeading(doc, loader, settings, kKindEnd, "end"), 1);
        nodes.push_back(doc.lastNode);
        doc.loadState = 2;
        doc.displayMode = 6;
        doc.view.current = doc.view.openItem = doc.firstNode;
    }

    // The node of row i; rows.size() is the end node.
    TitleNode& operator[](std::size_t i) { return *nodes.at(i); }

    PosixFileSystem files;
    PosixPathRules paths;
    ScriptedUserInterface ui;
    FixedClock clock;
    Platform platform{ui, files, paths, clock};
    LogDocument doc{platform};
    TempDir dir;
    Settings settings;
    LoaderState loader;
    std::vector<TitleNode*> nodes;

private:
    void append(const LogRow& row, std::int32_t start) {
        loader.lineStart = start;
        std::memset(loader.senderId, 0, sizeof loader.senderId);
        row.senderId.substr(0, 8).copy(loader.senderId, 8);
        const std::string title = cp932(row.title);
        const int appended = isHeading(row.kind)
                                 ? appendHeading(doc, loader, settings, row.kind, title)
                                 : appendItem(doc, loader, settings, row.kind, title);
        ASSERT_EQ(appended, 1);
        TitleNode& node = *doc.lastNode;
        node.msgNo = row.msgNo;
        node.commentTo = row.commentTo;
        node.flags |= row.flags;
        if (row.flags & NodeFlag::Selected) ++doc.selectedCount;
        if (row.flags & NodeFlag::Tagged) ++doc.taggedCount;
        if ((row.flags & NodeFlag::Deleted) && row.kind != kKindDiscarded) ++doc.deletedCount;
        nodes.push_back(&node);
    }
};

// The counters equal the marks they count, over every node.
inline void expectCountersMatch(const LogDocument& doc) {
    std::int32_t selected = 0, deleted = 0, tagged = 0;
    for (const TitleNode* n = doc.firstNode; n != nullptr; n = n->next) {
        selected += (n->flags & NodeFlag::Selected) != 0;
        tagged += (n->flags & NodeFlag::Tagged) != 0;
        deleted += (n->flags & NodeFlag::Deleted) != 0 && n->kind != kKindDiscarded;
    }
    EXPECT_EQ(doc.selectedCount, selected);
    EXPECT_EQ(doc.deletedCount, deleted);
    EXPECT_EQ(doc.taggedCount, tagged);
}

}  // namespace kelm::test
