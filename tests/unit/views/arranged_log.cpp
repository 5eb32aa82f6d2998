/*
 * Builds a linked document and its log files from a table of rows, and reads the list back for the
 * tests. The constructor appends a row's node first and adds the row's text to its file's buffer
 * afterwards, so the buffer's length is the next node's offset; the end node, the files on disk
 * and the view fields follow. The list queries walk the document's links and so show the present
 * order, while m_nodes keeps the order of construction and names nodes by row.
 */
#include "arranged_log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "document/append_node.h"
#include "text/encoding.h"

namespace kelm::test {

namespace {

struct FileText {
    std::string bytes;
    std::int32_t lines = 0;
};

std::string titleFor(const ArrangedRow& row) {
    if (!row.title.empty() || row.kind != kKindForumMessage) return row.title;
    return forumLine(row.msgNo, row.senderId, u8"題名");
}

}  // namespace

std::string roomTitle(int room, std::u8string_view description) {
    char head[32];
    std::snprintf(head, sizeof head, "- FORUM  MES(%2d):", room);
    return head + cp932(description);
}

std::string forumLine(std::int32_t msgNo, std::string_view senderId, std::u8string_view subject) {
    char head[40];
    // The remainder keeps the number to three digits: 4321 prints as 321/012, and the whole number
    // follows the subject. The sender is cut or padded to eight characters, and copied first
    // because a string_view need not end in a zero.
    std::snprintf(head, sizeof head, "%03d/%03d   %-8.8s  ", static_cast<int>(msgNo % 1000), 12,
                  std::string(senderId).c_str());
    return head + cp932(subject) + std::to_string(msgNo);
}

std::string describe(const TitleNode& node) {
    // The title is read up to its zero or the array's end, whichever comes first.
    return std::to_string(node.kind) + ":" + std::to_string(node.msgNo) + ":" +
           toUtf8(std::string_view(node.title, strnlen(node.title, sizeof node.title)));
}

ArrangedLog::ArrangedLog(std::vector<ArrangedRow> rows, Settings s) : settings(s) {
    // Starting at 1 gives an empty table one file too. The extra slot in texts lets file numbers,
    // which begin at 1, index it directly.
    std::int16_t fileCount = 1;
    for (const ArrangedRow& row : rows) fileCount = std::max(fileCount, row.file);
    std::vector<FileText> texts(static_cast<std::size_t>(fileCount) + 1);
    LoaderState loader;
    Settings loading = settings;
    loading.SepaMode |= 1;  // the rows say where separators are
    for (const ArrangedRow& row : rows) {
        FileText& text = texts[static_cast<std::size_t>(row.file)];
        doc.currentFile = row.file;
        loader.lineStart = static_cast<std::int32_t>(text.bytes.size());
        loader.lineNo = text.lines;
        // Clearing first keeps a short id from ending in the tail of the row before.
        std::memset(loader.senderId, 0, sizeof loader.senderId);
        std::memcpy(loader.senderId, row.senderId.data(),
                    std::min<std::size_t>(row.senderId.size(), 8));
        const std::string title = titleFor(row);
        const int appended = isHeading(row.kind)
                                 ? appendHeading(doc, loader, loading, row.kind, title)
                                 : appendItem(doc, loader, loading, row.kind, title);
        // One row must make one node, or lastNode below is not this row's and the indices in
        // m_nodes slip.
        EXPECT_EQ(appended, 1);
        TitleNode& node = *doc.lastNode;
        node.msgNo = row.msgNo;
        node.commentTo = row.commentTo;
        node.flags |= row.flags;
        if (row.flags & NodeFlag::Deleted) ++doc.deletedCount;
        m_nodes.push_back(&node);
        // A separator adds no text, so it shares its offset and line with the next row of its
        // file.
        if (row.kind != kKindSeparator) {
            text.bytes += title + "\r\n" + cp932(u8"本文です。") + "\r\n";
            text.lines += 2;
        }
    }
    loader.lineStart = static_cast<std::int32_t>(texts.back().bytes.size());
    loader.lineNo = texts.back().lines;
    EXPECT_EQ(appendHeading(doc, loader, settings, kKindEnd, cp932(u8"<<　データの終わり　>>")), 1);
    m_nodes.push_back(doc.lastNode);
    for (std::int16_t f = 1; f <= fileCount; ++f)
        doc.fileNames.push_back(dir.write("log" + std::to_string(f) + ".log",
                                          texts[static_cast<std::size_t>(f)].bytes));
    doc.multiFile = fileCount > 1;
    doc.fileCount = doc.nextFile = fileCount;
    doc.currentFile = 1;
    doc.loadState = 2;
    doc.displayMode = 6;
    doc.view.current = doc.view.openItem = doc.firstNode;
}

std::size_t ArrangedLog::rowOf(const TitleNode* node) const {
    // A node that is not in the table, null included, gives m_nodes.size().
    return static_cast<std::size_t>(std::find(m_nodes.begin(), m_nodes.end(), node) -
                                    m_nodes.begin());
}

std::vector<TitleNode*> ArrangedLog::listed() const {
    std::vector<TitleNode*> out;
    for (TitleNode* n = doc.firstNode; n != nullptr; n = n->next)
        if (n->seqNo != 0) out.push_back(n);
    return out;
}

std::vector<TitleNode*> ArrangedLog::all() const {
    std::vector<TitleNode*> out;
    for (TitleNode* n = doc.firstNode; n != nullptr; n = n->next) out.push_back(n);
    return out;
}

std::vector<std::string> ArrangedLog::listedTitles() const {
    std::vector<std::string> out;
    for (const TitleNode* n : listed())
        if (n->kind != kKindEnd) out.push_back(describe(*n));
    return out;
}

void expectWellFormed(const LogDocument& doc) {
    ASSERT_NE(doc.firstNode, nullptr);
    EXPECT_EQ(doc.firstNode->prev, nullptr);
    std::int32_t number = 0;
    std::int32_t deleted = 0;
    const TitleNode* last = nullptr;
    for (const TitleNode* n = doc.firstNode; n != nullptr; n = n->next) {
        EXPECT_EQ(n->prev, last);
        if (n->seqNo != 0) {
            // Unnumbered nodes use up no number: 1, 0, 2 passes, 1, 0, 3 does not.
            EXPECT_EQ(n->seqNo, ++number) << describe(*n);
        }
        EXPECT_EQ(n->flags & NodeFlag::Arranged, 0) << describe(*n);
        // A discarded node is left out of the count even when its Deleted flag is set.
        deleted += (n->flags & NodeFlag::Deleted) != 0 && n->kind != kKindDiscarded;
        last = n;
    }
    EXPECT_EQ(doc.lastNode, last);
    EXPECT_EQ(last->kind, kKindEnd);
    EXPECT_EQ(doc.deletedCount, deleted);
}

}  // namespace kelm::test
