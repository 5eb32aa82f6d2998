/*
 * Lets a test load a log, mark items, write the memory and load again to see what came back. Each
 * load builds a new document and recognizer, while the harness with its files, settings and
 * dialogs stays, so marks pass from one load to the next through the memory on disk. Marking,
 * viewing and writing work on the document of the latest load, so a load has to come first.
 */
#pragma once
// Loading logs with the unread memory on, and writing the memory back the way closing a log
// does: Begin rewrite, the resume line naming the last item, every node of the file, Close
// entry with commit.

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "document/load_loop.h"
#include "document/log_reader.h"
#include "document/unread_memory.h"
#include "load_harness.h"

namespace kelm::test {

// The shape recognizer, telling what a restored list resumed after.
class ResumingRecognizer final : public LineRecognizer {
public:
    ResumingRecognizer(LogDocument& doc, LoaderState& loader, const Settings& settings,
                       RecognizerLog& log)
        : m_shape(doc, loader, settings, log) {}

    int recognizeLine(char* line) override { return m_shape.recognizeLine(line); }
    void resetForNextFile() override { m_shape.resetForNextFile(); }
    // Keeps the title instead of passing the call on, so a test can tell which restored item the
    // reading resumed after.
    void resumeAfter(const TitleNode& last) override { resumedAfter.push_back(last.title); }

    std::vector<std::string> resumedAfter;

private:
    ShapeRecognizer m_shape;
};

// What a node says, with its parent as a position in the list.
struct NodeView {
    int kind;
    int seqNo;
    std::string title;
    int flags;
    int fileIndex;
    std::int32_t startOffset;
    std::int32_t endOffset;
    std::int32_t startLine;
    std::int32_t msgNo;
    int parent;

    friend bool operator==(const NodeView&, const NodeView&) = default;
    friend std::ostream& operator<<(std::ostream& out, const NodeView& n) {
        return out << "{kind " << n.kind << " #" << n.seqNo << " \"" << n.title << "\" flags "
                   << n.flags << " file " << n.fileIndex << " @" << n.startOffset << "-"
                   << n.endOffset << " line " << n.startLine << " msg " << n.msgNo << " parent "
                   << n.parent << "}";
    }
};

inline std::vector<NodeView> viewsOf(const LogDocument& doc) {
    std::vector<const TitleNode*> nodes = nodesOf(doc);
    std::vector<NodeView> views;
    for (const TitleNode* n : nodes) {
        // Node addresses differ from one load to the next, so the parent is turned into its index
        // in the list, which can be compared; -1 stands for no parent.
        int parent = -1;
        for (std::size_t i = 0; i < nodes.size(); ++i)
            if (nodes[i] == n->parent) parent = static_cast<int>(i);
        views.push_back({n->kind, n->seqNo, toUtf8(n->title), n->flags, n->fileIndex,
                         n->startOffset, n->endOffset, n->startLine, n->msgNo, parent});
    }
    return views;
}

struct MemoryLoading {
    MemoryLoading() { h.settings.Tagmode = 1; }

    // Loads into a fresh document, as the opener does.
    int load(const std::vector<std::string>& paths, bool ignoreMemory = false) {
        doc = std::make_unique<LogDocument>(h.platform);
        loader = LoaderState{};
        // Emptied so that the offered lines a test reads belong to this load alone.
        h.log = RecognizerLog{};
        std::memcpy(doc->filePath, paths[0].c_str(), paths[0].size() + 1);
        if (paths.size() > 1) {
            doc->multiFile = 1;
            doc->fileNames = paths;
        }
        doc->fileCount = static_cast<std::int16_t>(paths.size());
        doc->currentFile = doc->nextFile = 1;
        doc->unreadMode = static_cast<std::uint8_t>(h.settings.Tagmode);
        // Has to come before the spare node is taken, so that the spare counts against the limit
        // too.
        doc->nodePool.setBlockLimit(blockLimit);
        doc->spareNode = doc->nodePool.take();
        EXPECT_EQ(doc->reader.open(paths[0]), 0);
        recognizer = std::make_unique<ResumingRecognizer>(*doc, loader, h.settings, h.log);
        return loadLog(*doc, loader, *recognizer, h.settings, kMaxItems, ScriptMode::None,
                       ignoreMemory);
    }

    // The reading state of every file, written as closing writes it.
    void writeMemory() {
        for (int file = 1; file <= doc->fileCount; ++file) ASSERT_EQ(writeEntry(*doc, file), 0);
    }

    // The entry of one file of doc, written through target (which may fail); 0, or the -1 of
    // the first call that failed.
    int writeEntry(LogDocument& target, int file) {
        const TitleNode* last = nullptr;
        bool unread = false;
        for (const TitleNode* n = doc->firstNode; n; n = n->next) {
            if (n->fileIndex != file) continue;
            // Kinds from 128 up do not make a log unread, whatever their flags.
            if (n->kind < 128 && !(n->flags & NodeFlag::Read)) unread = true;
            // Looks for the real item that starts furthest into the file. The comparison is
            // strict, so of two items with the same start the earlier in the list is kept.
            if (n->kind != kKindSeparator && n->kind != kKindDiscarded && n->kind != kKindEnd &&
                (!last || n->startOffset > last->startOffset))
                last = n;
        }
        EXPECT_NE(last, nullptr);
        // Must run before filePath is copied and the resume text is read: both have to belong to
        // the file of this entry, not to the one the document happened to stand on.
        EXPECT_EQ(switchToNodeFile(*doc, *last, last->startOffset), 0);
        std::memcpy(target.filePath, doc->filePath, sizeof target.filePath);
        UnreadMemory memory(target, h.settings);
        if (memory.beginRewrite(false) != 0) return -1;
        if (memory.writeResume(unread ? '*' : '@', last->startOffset,
                               resumeTextAt(*doc, last->startOffset)) != 0)
            return -1;
        for (TitleNode* n = doc->firstNode; n; n = n->next)
            if (n->fileIndex == file && memory.writeNode(*n) != 0) return -1;
        return memory.closeEntry(true);
    }

    MemoryNames namesOf(const std::string& log) {
        return memoryNamesFor(h.settings, h.paths, log).value();
    }
    std::string memoryOf(const std::string& log) {
        // A memory that does not exist reads as empty text.
        return h.files.readAll(namesOf(log).memoryFileName).value_or("");
    }

    TitleNode* node(int seqNo) {
        for (TitleNode* n = doc->firstNode; n; n = n->next)
            if (n->seqNo == seqNo) return n;
        ADD_FAILURE() << "no node " << seqNo;
        // Returned after the failure is recorded, so that callers can still use the pointer; the
        // list must not be empty.
        return doc->firstNode;
    }

    void mark(int seqNo, std::uint16_t flags) {
        node(seqNo)->flags |= flags;
        // Counts per call and not per newly set bit, so tagging an item twice in one load would
        // count it twice.
        if (flags & NodeFlag::Tagged) ++doc->taggedCount;
    }

    // Comes first because the document is built on its platform and the recognizer on its settings
    // and log. Members are destroyed in reverse order, so the recognizer goes before the loader
    // and document it was given.
    LoadHarness h;
    std::size_t blockLimit = std::numeric_limits<std::size_t>::max();
    std::unique_ptr<LogDocument> doc;
    LoaderState loader;
    std::unique_ptr<ResumingRecognizer> recognizer;
};

}  // namespace kelm::test
