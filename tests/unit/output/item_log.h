#pragma once
// Items over a real log: a fixture of named items ("=== name" lines) written as the log of a
// document, each item a node whose offsets cover its lines, its text read back by the reader.

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <string>
#include <string_view>

#include "document/item_text.h"
#include "document/log_document.h"
#include "document/settings.h"
#include "output/output_fields.h"
#include "platform/path_rules.h"
#include "platform/posix_file_system.h"
#include "support/fixed_clock.h"
#include "support/fixtures.h"
#include "support/scripted_user_interface.h"
#include "text/encoding.h"
#include "text/sjis.h"

namespace kelm::test {

struct Heading {
    int kind = kKindRoomHeading;
    std::u8string_view title;
    std::string_view senderId;
    int count = 0;
};

inline std::string utf8(std::u8string_view text) {
    return std::string(reinterpret_cast<const char*>(text.data()), text.size());
}

class ItemLog {
public:
    explicit ItemLog(std::string_view fixture) : m_bytes(fixtureText(fixture)) {
        std::string path = dir.write("items.log", m_bytes);
        std::memcpy(doc.filePath, path.c_str(), path.size() + 1);
        doc.currentFile = doc.nextFile = doc.fileCount = 1;
        EXPECT_EQ(doc.reader.open(path), 0);
    }

    TitleNode& heading(const Heading& h) {
        TitleNode& node = m_nodes.emplace_back(TitleNode{});
        node.kind = static_cast<std::int16_t>(h.kind);
        copyBounded(node.title, sizeof node.title, cp932(h.title));
        std::memcpy(node.senderId, h.senderId.data(), std::min(h.senderId.size(), std::size_t{8}));
        node.count = static_cast<std::int16_t>(h.count);
        return node;
    }

    // The node of kind over the lines of the named item.
    TitleNode& item(std::string_view name, int kind, TitleNode* parent = nullptr) {
        std::string marker = "=== " + std::string(name) + "\n";
        std::size_t at = m_bytes.find(marker);
        EXPECT_NE(at, std::string::npos) << name;
        std::size_t start = at + marker.size();
        std::size_t end = m_bytes.find("=== ", start);
        TitleNode& node = m_nodes.emplace_back(TitleNode{});
        node.kind = static_cast<std::int16_t>(kind);
        node.parent = node.section = parent;
        node.fileIndex = 1;
        node.startOffset = static_cast<std::int32_t>(start);
        node.endOffset = static_cast<std::int32_t>(end == std::string::npos ? m_bytes.size() : end);
        return node;
    }

    // The node's text read for output, and its fields prepared from it.
    const OutputFields& prepare(const TitleNode& node) {
        readItemText(doc, &node, false, settings);
        prepareOutputFields(node, doc.itemText, fields);
        return fields;
    }

    PosixFileSystem files;
    PosixPathRules paths;
    ScriptedUserInterface ui;
    FixedClock clock;
    Platform platform{ui, files, paths, clock};
    LogDocument doc{platform};
    TempDir dir;
    Settings settings;
    OutputFields fields;

private:
    std::string m_bytes;
    std::deque<TitleNode> m_nodes;
};

}  // namespace kelm::test
