#pragma once
// A stand-in for the load loop: feeds a log through the built-in recognizer line by line as
// the loader does, and lists the resulting title list in a form tests compare.

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "document/append_node.h"
#include "document/loader_state.h"
#include "document/log_document.h"
#include "document/settings.h"
#include "platform/posix_file_system.h"
#include "recognizer/builtin_recognizer.h"
#include "support/fixed_clock.h"
#include "support/fixtures.h"
#include "support/scripted_user_interface.h"
#include "text/encoding.h"

namespace kelm::test {

// The fields of a node that the recognizer fills; the title as UTF-8.
struct NodeRow {
    int kind = 0;
    int seqNo = 0;
    std::string title;
    std::string senderId;
    int msgNo = 0;
    int commentTo = 0;
    int count = 0;
    int flags = 0;
    int startLine = 0;

    friend bool operator==(const NodeRow&, const NodeRow&) = default;
    friend std::ostream& operator<<(std::ostream& out, const NodeRow& n) {
        return out << "{" << n.kind << ", " << n.seqNo << ", \"" << n.title << "\", \""
                   << n.senderId << "\", " << n.msgNo << ", " << n.commentTo << ", " << n.count
                   << ", 0x" << std::hex << n.flags << std::dec << ", line " << n.startLine << "}";
    }
};

inline std::string utf8(std::u8string_view text) {
    return std::string(reinterpret_cast<const char*>(text.data()), text.size());
}

inline NodeRow rowOf(const TitleNode& node) {
    return {node.kind,
            node.seqNo,
            toUtf8(node.title),
            std::string(node.senderId, strnlen(node.senderId, sizeof node.senderId)),
            node.msgNo,
            node.commentTo,
            node.count,
            node.flags,
            node.startLine};
}

struct RecognizerHarness {
    PosixFileSystem files;
    PosixPathRules paths;
    ScriptedUserInterface ui;
    FixedClock clock;
    Platform platform{ui, files, paths, clock};
    LogDocument doc{platform};
    TempDir dir;
    LoaderState loader;
    Settings settings;
    RecognizerTables tables;
    BuiltinRecognizer recognizer{doc, loader, settings, tables};
    int lastResult = 0;

    // Makes CP932 bytes the document's only file, open for reading at its start.
    bool open(std::string_view bytes) {
        std::string path = dir.write("test.log", bytes);
        std::memcpy(doc.filePath, path.c_str(), path.size() + 1);
        doc.currentFile = doc.nextFile = doc.fileCount = 1;
        return doc.reader.open(path) == 0;
    }

    // Loads the bytes as the load loop would; false when the log cannot be opened.
    bool load(std::string_view bytes) {
        if (!open(bytes)) return false;
        scan();
        finish();
        return true;
    }

    // One file's scan, the way the load loop reads and offers lines.
    void scan() {
        char line[kRecognizerLineBytes];
        for (;;) {
            std::int32_t start = doc.reader.tell();
            std::int32_t lineNo = doc.lineCount;
            int got = readRecognizerLine(doc, line, true);
            if (got == 1) return;
            ++doc.lineCount;
            ++loader.linesSinceNode;
            if (doc.skipToPrompt) {
                if (got == 2) doc.skipToPrompt = false;
                continue;
            }
            if (std::strlen(line) < 2) continue;
            loader.lineStart = start;
            loader.lineNo = lineNo;
            loader.nextLineStart = doc.reader.tell();
            lastResult = recognizer.recognizeLine(line);
            if (lastResult == -1 || lastResult == -2) return;
            std::memcpy(loader.prevLine, line, sizeof loader.prevLine);
            loader.prevLineStart = start;
            loader.prevLineNo = lineNo;
        }
    }

    void finish() {
        loader.lineStart = doc.reader.tell();
        loader.lineNo = doc.lineCount;
        appendItem(doc, loader, settings, kKindEnd,
                   sjis(u8"　　　　　　　　　　<<　データの終わり　>>"));
    }

    // Every node but the end node.
    std::vector<NodeRow> rows() const {
        std::vector<NodeRow> out;
        for (const TitleNode* n = doc.firstNode; n; n = n->next)
            if (n->kind != kKindEnd) out.push_back(rowOf(*n));
        return out;
    }
};

}  // namespace kelm::test
