/*
 * Runs the load loop over real files with a recognizer of simple line shapes and checks the
 * resulting nodes: their kinds, order, offsets and line numbers. Loading prepares a document as
 * loadLog expects it, with the first file open and a spare node in hand, and then hands over
 * control; loadLog reads lines, offers them to the recognizer, moves on to further files and
 * closes the list with an end node. The tests then inspect the list or read item texts back
 * through it. Limits, cancelling, missing files and damaged bytes are covered as well.
 */
#include "document/load_loop.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "document/item_text.h"
#include "load_harness.h"

namespace kelm {
namespace {

using test::kindsOf;
using test::nodesOf;
using test::titleOf;

// A document loaded as the opener loads it: the first file open, the spare node taken.
struct Loading {
    // Returns what loadLog returns: 0 for a finished load, also one that stopped early, and 1 for
    // a cancelled one.
    int load(const std::vector<std::string>& paths, std::int32_t allowance = kMaxItems) {
        // The path is copied with its terminating NUL, since filePath is a plain character array.
        std::memcpy(doc.filePath, paths[0].c_str(), paths[0].size() + 1);
        if (paths.size() > 1) {
            doc.multiFile = 1;
            doc.fileNames = paths;
        }
        doc.fileCount = static_cast<std::int16_t>(paths.size());
        doc.currentFile = doc.nextFile = 1;
        // Taken before any item, so that the list can still be closed when the pool runs dry.
        doc.spareNode = doc.nodePool.take();
        // Only the first file is opened here; loadLog has to open the others itself.
        EXPECT_EQ(doc.reader.open(paths[0]), 0);
        // The recognizer must share this document and loader with loadLog, because it appends
        // nodes to the one and reads line positions from the other.
        test::ShapeRecognizer recognizer(doc, loader, h.settings, h.log);
        return loadLog(doc, loader, recognizer, h.settings, allowance);
    }

    int loadLines(const std::vector<std::string>& lines, std::int32_t allowance = kMaxItems) {
        return load({h.writeLines("test.log", lines)}, allowance);
    }

    // Replaces the document's stored text on each call, so the lines are copied out. A node
    // without a stretch gives an empty list.
    std::vector<std::string> itemText(const TitleNode* node) {
        std::vector<std::string> lines;
        readItemText(doc, node, true, h.settings);
        for (int i = 0; i < doc.itemText.lineCount(); ++i) lines.emplace_back(doc.itemText.line(i));
        return lines;
    }

    test::LoadHarness h;
    LogDocument doc{h.platform};
    LoaderState loader;
};

// The fixture is itself a Loading, so tests use doc and h directly; tests that load repeatedly
// create further ones, as a document is loaded once.
class LoadLoopTest : public ::testing::Test, protected Loading {};

TEST_F(LoadLoopTest, NodesCoverTheLogAndTheEndNodeClosesIt) {
    std::string bytes = "H forum\nM 1 first\nbody one\n\nx\nM 2 second\nbody two\n";
    EXPECT_EQ(load({h.dir.write("a.log", bytes)}), 0);

    std::vector<const TitleNode*> nodes = nodesOf(doc);
    ASSERT_EQ(kindsOf(doc), (std::vector<int>{kKindForumHeading, kKindForumMessage,
                                              kKindForumMessage, kKindEnd}));
    EXPECT_EQ(doc.itemCount, 4);
    EXPECT_EQ(doc.loadState, 2);
    // The end node was made from the spare, so none is left.
    EXPECT_EQ(doc.spareNode, nullptr);
    EXPECT_EQ(doc.lineCount, 7);
    const std::int32_t size = static_cast<std::int32_t>(bytes.size());
    // The sizes add up as 8 for the heading, 10 + 9 + 1 + 2 for the first message and 11 + 9 for
    // the second: starts at 0, 8 and 30, and 50 at the end.
    const std::vector<std::int32_t> starts = {0, 8, 30, size};
    // Lines count from 1, and the end node stands one past the seventh.
    const std::vector<std::int32_t> lines = {1, 2, 6, 8};
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        EXPECT_EQ(nodes[i]->seqNo, static_cast<std::int32_t>(i + 1));
        EXPECT_EQ(nodes[i]->startOffset, starts[i]) << i;
        EXPECT_EQ(nodes[i]->startLine, lines[i]) << i;
        // Each node ends where the next begins, so no byte lies between two nodes. The end node
        // starts and ends at the file size and therefore has no text.
        EXPECT_EQ(nodes[i]->endOffset, i + 1 < nodes.size() ? starts[i + 1] : size) << i;
    }
    EXPECT_EQ(toUtf8(titleOf(*nodes[3])), "　　　　　　　　　　<<　データの終わり　>>");
    // The end node is its own section instead of belonging to the last heading.
    EXPECT_EQ(nodes[3]->section, nodes[3]);
    EXPECT_EQ(itemText(nodes[1]),
              (std::vector<std::string>{"M 1 first\n", "body one\n", "\n", "x\n"}));
    EXPECT_EQ(itemText(nodes[3]), std::vector<std::string>{});
}

// The empty line and "x" are too short to be offered but still count: "first" takes 6 bytes, the
// next two 1 and 2, so "second" starts at byte 9 with line number 3. These line numbers count from
// 0, unlike a node's startLine.
TEST_F(LoadLoopTest, OffersLinesWithTheirPositionsAndThePreviousOne) {
    EXPECT_EQ(loadLines({"first", "", "x", "second", "third"}), 0);

    const std::vector<test::OfferedLine>& offered = h.log.offered;
    ASSERT_EQ(h.log.lines(), (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_EQ(offered[0].lineStart, 0);
    EXPECT_EQ(offered[0].lineNo, 0);
    EXPECT_EQ(offered[0].nextLineStart, 6);
    EXPECT_EQ(offered[0].prevLine, "");
    // Lines too short to recognise never become the previous line.
    EXPECT_EQ(offered[1].lineStart, 9);
    EXPECT_EQ(offered[1].lineNo, 3);
    EXPECT_EQ(offered[1].prevLine, "first");
    EXPECT_EQ(offered[1].prevLineStart, 0);
    EXPECT_EQ(offered[2].prevLine, "second");
    EXPECT_EQ(offered[2].prevLineStart, 9);
}

TEST_F(LoadLoopTest, SkipToPromptDropsLinesUpToThePromptAndPromptsReachTheRecognizerRaw) {
    EXPECT_EQ(loadLines({"M 1 message", "SKIP", "M 2 hidden", "body", " \b", "after", "next> more",
                         "SKIP", "M 3 hidden", "next>", "M 4 shown", " \b"}),
              0);

    // The prompt that ends a skip is dropped with the skipped lines, so " \b" and "next>" are
    // missing after each SKIP. Prompts met outside a skip are offered with their line feed, while
    // ordinary lines lose it.
    EXPECT_EQ(h.log.lines(),
              (std::vector<std::string>{"M 1 message", "SKIP", "after", "next> more\n", "SKIP",
                                        "M 4 shown", " \b\n"}));
    EXPECT_EQ(kindsOf(doc), (std::vector<int>{kKindForumMessage, kKindForumMessage, kKindEnd}));
    EXPECT_FALSE(doc.skipToPrompt);
}

// An item never holds more lines than the item text store shows: past 9999 lines the last
// node is repeated where the next line starts.
TEST_F(LoadLoopTest, LongItemsAreSplitEvery9999Lines) {
    // The item holds 9999 lines per node: 19998 fill two nodes exactly, and one line more needs a
    // third.
    struct Case {
        int lines;  // the header line included
        int entries;
    };
    for (const Case& c : {Case{9999, 1}, Case{10000, 2}, Case{19998, 2}, Case{19999, 3}}) {
        SCOPED_TRACE(c.lines);
        Loading fresh;
        std::vector<std::string> lines = {"H room", "ID ABC01234", "M 7 long message"};
        // The heading and the ID line stand before the item, hence two more lines than the case
        // names.
        lines.resize(static_cast<std::size_t>(c.lines) + 2, "body line");
        ASSERT_EQ(fresh.loadLines(lines), 0);

        std::vector<const TitleNode*> items;
        for (const TitleNode* n : nodesOf(fresh.doc))
            if (n->kind == kKindForumMessage) items.push_back(n);
        ASSERT_EQ(static_cast<int>(items.size()), c.entries);
        // Starts at the second entry, since the first holds the message header, which is not 10
        // bytes long like a body line.
        for (std::size_t i = 1; i < items.size(); ++i) {
            EXPECT_EQ(items[i]->startLine, items[0]->startLine + 9999 * static_cast<int>(i));
            // All but the last entry are full. With 19999 lines the third holds 19999 - 9999 * 2 =
            // 1 line, or 10 bytes.
            int held = i + 1 < items.size() ? 9999 : c.lines - 9999 * (c.entries - 1);
            EXPECT_EQ(items[i]->endOffset - items[i]->startOffset, held * 10);
            EXPECT_STREQ(items[i]->title, "long message");
            EXPECT_EQ(items[i]->msgNo, 7);
            EXPECT_EQ(std::string(items[i]->senderId, 8), "ABC01234");
            // A continued item must stay under the same heading with the same flags, or it would
            // show up as a message of its own.
            EXPECT_EQ(items[i]->parent, items[0]->parent);
            EXPECT_EQ(items[i]->section, items[0]->section);
            EXPECT_EQ(items[i]->flags, items[0]->flags);
        }
    }
}

// The item runs to 10005 lines, past the limit, but PEND leaves a pending start inside it, and no
// second node is made.
TEST_F(LoadLoopTest, NoSplitWhileAScreenHeadingIsPending) {
    std::vector<std::string> lines = {"M 1 long", "PEND"};
    lines.resize(10005, "body line");
    EXPECT_EQ(loadLines(lines), 0);
    EXPECT_EQ(kindsOf(doc), (std::vector<int>{kKindForumMessage, kKindEnd}));
}

// The heading and two messages use up the allowance of 3; the end node is not charged to it. It
// starts at 8 + 6 + 6 = 20.
TEST_F(LoadLoopTest, StopsWhenTheAllowanceIsUsedUp) {
    EXPECT_EQ(loadLines({"H forum", "M 1 a", "M 2 b", "M 3 c", "M 4 d"}, 3), 0);
    EXPECT_EQ(kindsOf(doc), (std::vector<int>{kKindForumHeading, kKindForumMessage,
                                              kKindForumMessage, kKindEnd}));
    EXPECT_EQ(doc.lastNode->startOffset, 20);  // where the unread "M 3 c" begins
}

// A result of -1 ends the load, but loadLog still returns 0 and closes the list. The end node
// starts at byte 6, where the STOP line begins.
TEST_F(LoadLoopTest, AFatalRecognizerResultStopsAndKeepsWhatWasFound) {
    EXPECT_EQ(loadLines({"M 1 a", "STOP", "M 2 never"}), 0);
    EXPECT_EQ(h.log.lines(), (std::vector<std::string>{"M 1 a", "STOP"}));
    EXPECT_EQ(kindsOf(doc), (std::vector<int>{kKindForumMessage, kKindEnd}));
    EXPECT_EQ(doc.lastNode->startOffset, 6);
    EXPECT_EQ(doc.loadState, 2);
}

TEST_F(LoadLoopTest, ProgressEvery201LinesWithTheFileSizeInTheCaption) {
    // 402 lines of 6 bytes are the 2412 bytes in the caption, and 402 is twice the interval of
    // 201.
    std::vector<std::string> lines(402, "M 1 x");
    EXPECT_EQ(loadLines(lines), 0);
    EXPECT_EQ(h.ui.messages().front().text, "ﾛｸﾞﾌｧｲﾙ読み込み中(    2412Byte)");
    EXPECT_EQ(h.ui.advances(), 3);  // lines 201 and 402, then the close
    EXPECT_FALSE(h.ui.progress().isOpen());
}

TEST_F(LoadLoopTest, CancelStopsTheLoadAndReportsIt) {
    std::vector<std::string> lines(1000, "M 1 x");
    h.ui.cancelAtAdvance(1);
    EXPECT_EQ(loadLines(lines), 1);
    EXPECT_EQ(doc.itemCount, 202);  // 201 items read before the cancel was seen, and the end
    EXPECT_EQ(doc.lastNode->kind, kKindEnd);
    EXPECT_FALSE(h.ui.progress().isOpen());
}

// The log has two lines, far fewer than 201, so the cancel is only noticed if progress also
// advances within a long line.
TEST_F(LoadLoopTest, CancelDuringAnEndlessLineIsSeen) {
    h.ui.cancelAtAdvance(2);
    EXPECT_EQ(load({h.dir.write("endless.log", "M 1 x\n" + std::string(1 << 20, 'a'))}), 1);
}

TEST_F(LoadLoopTest, AnEmptyLogGetsNoNodesAtAll) {
    // Covers no bytes, lines too short to be offered, and lines the recognizer turns down. In none
    // of them is an end node made, so firstNode stays null, and the spare is gone as well.
    for (std::string bytes : {"", "\n\n", "nothing to see\nhere\n"}) {
        Loading fresh;
        EXPECT_EQ(fresh.load({fresh.h.dir.write("empty.log", bytes)}), 0);
        EXPECT_EQ(fresh.doc.firstNode, nullptr);
        EXPECT_EQ(fresh.doc.itemCount, 0);
        EXPECT_EQ(fresh.doc.spareNode, nullptr);
        EXPECT_NE(fresh.doc.loadState, 2);
    }
}

TEST_F(LoadLoopTest, AListOfFilesIsOneDocumentWithADiscardedStretchAtEachBoundary) {
    std::string a = h.writeLines("a.log", {"ID AAA00001", "H forum a", "M 1 a1", "M 2 a2"});
    std::string b = h.writeLines("b.log", {"M 5 b1", "tail of b"});
    std::string c = h.writeLines("c.log", {"H forum c", "M 9 c1"});
    EXPECT_EQ(load({a, b, c}), 0);

    std::vector<const TitleNode*> nodes = nodesOf(doc);
    ASSERT_EQ(kindsOf(doc),
              (std::vector<int>{kKindForumHeading, kKindForumMessage, kKindForumMessage,
                                kKindDiscarded, kKindForumMessage, kKindDiscarded,
                                kKindForumHeading, kKindForumMessage, kKindEnd}));
    std::vector<int> fileIndexes;
    for (const TitleNode* n : nodes) fileIndexes.push_back(n->fileIndex);
    EXPECT_EQ(fileIndexes, (std::vector<int>{1, 1, 1, 1, 2, 2, 3, 3, 3}));
    EXPECT_EQ(h.log.resets, 2);
    // Nine nodes less the two discarded stretches, which carry no number and do not count.
    EXPECT_EQ(doc.itemCount, 7);
    EXPECT_EQ(doc.currentFile, 3);
    EXPECT_STREQ(doc.filePath, c.c_str());

    const TitleNode* firstStretch = nodes[3];
    EXPECT_EQ(firstStretch->seqNo, 0);
    EXPECT_EQ(firstStretch->flags, NodeFlag::Unnumbered | NodeFlag::Deleted);
    // The stretch begins where the file's last item ends, here at the end of the file, so that
    // item keeps its whole text.
    EXPECT_EQ(firstStretch->startOffset, nodes[2]->endOffset);
    EXPECT_EQ(nodes[2]->endOffset, static_cast<std::int32_t>(h.dir.read("a.log").size()));
    // Each file counts its own lines and starts without the sender of the one before.
    EXPECT_EQ(nodes[4]->startLine, 1);
    EXPECT_EQ(std::string(nodes[1]->senderId, 8), "AAA00001");
    EXPECT_EQ(std::string(nodes[4]->senderId, 2), "ID");
    EXPECT_EQ(nodes[5]->startOffset, static_cast<std::int32_t>(h.dir.read("b.log").size()));
    // File 1 was opened by the fixture, so only the stamps of the files loadLog opened are
    // checked.
    for (int file : {2, 3}) EXPECT_GT(doc.fileStamp[static_cast<std::size_t>(file)], 0);

    // Items of an earlier file are read back from their own file.
    EXPECT_EQ(itemText(nodes[4]), (std::vector<std::string>{"M 5 b1\n", "tail of b\n"}));
    EXPECT_EQ(itemText(nodes[2]), (std::vector<std::string>{"M 2 a2\n"}));
}

// The missing file keeps its place in the list, so the third file still has index 3. The two
// boundaries around it leave a single discarded stretch.
TEST_F(LoadLoopTest, AFileOfTheListThatCannotBeOpenedIsReportedAndPassedOver) {
    std::string a = h.writeLines("a.log", {"M 1 a1"});
    std::string missing = h.dir.file("missing.log");
    std::string c = h.writeLines("c.log", {"M 2 c1"});
    EXPECT_EQ(load({a, missing, c}), 0);

    EXPECT_EQ(h.ui.errors(), std::vector<std::string>{toUtf8(missing) + "ﾌｧｲﾙがｵｰﾌﾟﾝできません\n" +
                                                      std::strerror(ENOENT)});
    std::vector<int> fileIndexes;
    for (const TitleNode* n : nodesOf(doc)) fileIndexes.push_back(n->fileIndex);
    EXPECT_EQ(fileIndexes, (std::vector<int>{1, 1, 3, 3}));
}

// After the failed open the document must point back to file 1, or the end node and later reads
// would refer to a file that was never read.
TEST_F(LoadLoopTest, WhenTheLastFilesCannotBeOpenedTheLoadEndsInTheLastOneRead) {
    std::string a = h.writeLines("a.log", {"M 1 a1", "more"});
    EXPECT_EQ(load({a, h.dir.file("gone.log")}), 0);
    EXPECT_EQ(doc.currentFile, 1);
    EXPECT_EQ(doc.lastNode->kind, kKindEnd);
    EXPECT_EQ(doc.lastNode->fileIndex, 1);
    EXPECT_EQ(itemText(doc.firstNode), (std::vector<std::string>{"M 1 a1\n", "more\n"}));
}

// EOF makes the recognizer return -2, which drops the rest of this file and goes on with the next,
// whereas -1 ends the whole load.
TEST_F(LoadLoopTest, TheEndOfTheFileMetWhileLookingAheadEndsOnlyThatFile) {
    std::string a = h.writeLines("a.log", {"M 1 a1", "EOF", "never offered"});
    std::string b = h.writeLines("b.log", {"M 2 b1"});
    EXPECT_EQ(load({a, b}), 0);
    EXPECT_EQ(h.log.lines(), (std::vector<std::string>{"M 1 a1", "EOF", "M 2 b1"}));
}

TEST_F(LoadLoopTest, OutOfNodesStopsWithTheEndNodeFromTheSpare) {
    // Must come before the load, which takes its first node from the pool. The spare uses one
    // place of the block, so the items fill the rest and, with the end node, make exactly one
    // block.
    doc.nodePool.setBlockLimit(1);
    std::vector<std::string> lines(300, "M 1 x");
    EXPECT_EQ(loadLines(lines), 0);
    EXPECT_EQ(doc.itemCount, static_cast<std::int32_t>(NodePool::kNodesPerBlock));
    EXPECT_EQ(doc.lastNode->kind, kKindEnd);
    EXPECT_EQ(h.ui.errors(), std::vector<std::string>{"メモリ獲得に失敗"});
    EXPECT_TRUE(doc.errorFlags & kErrorNoMemory);
}

TEST_F(LoadLoopTest, AFullListGivesItsLastNumberToTheEndNode) {
    // Five lines more than the list can number. The end node needs the last number, so kMaxItems -
    // 1 messages are kept, and it starts where the first message left out begins.
    std::vector<std::string> lines(static_cast<std::size_t>(kMaxItems) + 5, "M 1 x");
    EXPECT_EQ(loadLines(lines), 0);
    EXPECT_EQ(doc.itemCount, kMaxItems);
    EXPECT_EQ(doc.lastNode->kind, kKindEnd);
    EXPECT_EQ(doc.lastNode->seqNo, kMaxItems);
    EXPECT_EQ(doc.lastNode->prev->seqNo, kMaxItems - 1);
    EXPECT_EQ(doc.lastNode->prev->endOffset, doc.lastNode->startOffset);
    EXPECT_EQ(doc.lastNode->startOffset, 6 * (kMaxItems - 1));
}

// Whatever the bytes, the load ends, and the nodes it made lie in order inside the file and
// read back.
TEST_F(LoadLoopTest, BadBytesNeverStopTheLoad) {
    std::mt19937 random(7);
    std::string noise(std::size_t{256} * 1024, '\0');
    for (char& c : noise) c = static_cast<char>(random());
    std::string shaped;
    // No piece has a line feed, so they form one endless line. Every third one is 80 bytes long
    // and ends in a lone lead byte.
    for (int i = 0; i < 2000; ++i)
        shaped += i % 3 ? "M 1 \x81\x81\x81" : std::string(79, 'x') + "\x82";
    const std::vector<std::string> logs = {
        noise,
        shaped,
        std::string(10000, '\x81'),
        "M 1 first\nM 2 cut in the middle of \x82",
        std::string(5000, '\0') + "M 1 after nothing\n" + std::string(5000, '\x1A'),
        "M 1 x\r\r\r" + std::string(300, '\b') + "\n",
    };
    for (const std::string& bytes : logs) {
        Loading fresh;
        std::string path = fresh.h.dir.write("bad.log", bytes);
        // A fresh document per log, and a result of 0 for each: damaged bytes are no failure.
        EXPECT_EQ(fresh.load({path}), 0);
        std::int32_t offset = 0;
        for (const TitleNode* n : nodesOf(fresh.doc)) {
            // Starts may be equal but never go back, and none lies past the end of the file.
            EXPECT_GE(n->startOffset, offset);
            EXPECT_LE(n->startOffset, static_cast<std::int32_t>(bytes.size()));
            offset = n->startOffset;
            // The lines are not compared; the read itself has to come back from each node.
            fresh.itemText(n);
        }
        // A log without a recognized line has no nodes, and then lastNode is null.
        if (fresh.doc.lastNode) {
            EXPECT_EQ(fresh.doc.lastNode->kind, kKindEnd);
        }
    }
}

}  // namespace
}  // namespace kelm
