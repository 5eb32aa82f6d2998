/*
 * Checks what a load takes from the memory that an earlier close wrote. The usual path is
 * loadMarkAndClose, then a change to the log, the memory or the settings, then a second load whose
 * list, flags and offered lines are compared with the first. The offered lines show which way the
 * load went: a restored list has the recognizer read little more than the last item, while a full
 * scan offers every line and merges the marks into the new list. Views have to be taken before the
 * next load, because that replaces the document.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "document/memory_lines.h"
#include "unread_memory_harness.h"

namespace kelm {
namespace {

using test::NodeView;

// With one byte for each line end, the items start at 0, 8, 27 and 47. They get the numbers 1 to
// 4, and the end node is number 5.
const std::vector<std::string> kLines = {"H forum",  "M 1 first", "body one",  "M 2 second",
                                         "body two", "M 3 third", "body three"};

std::string linesText(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// The marks a memory keeps; a discarded stretch is made again with its own.
std::vector<NodeView> masked(std::vector<NodeView> views, int mask) {
    for (NodeView& v : views)
        if (v.kind != kKindDiscarded) v.flags &= mask;
    return views;
}

class MemoryLoadTest : public ::testing::Test, protected test::MemoryLoading {
protected:
    // Loads the log, marks three items and writes its memory; the views as they were.
    std::vector<NodeView> loadMarkAndClose(const std::vector<std::string>& lines) {
        log = h.writeLines("test.log", lines);
        EXPECT_EQ(load({log}), 0);
        markItems();
        std::vector<NodeView> views = test::viewsOf(*doc);
        writeMemory();
        return views;
    }

    // Items 2 to 4 are the three messages of kLines. Selected and Deleted are set along with the
    // marks worth keeping, to show that a merge brings back only Read and Tagged.
    void markItems() {
        mark(2, NodeFlag::Read);
        mark(3, NodeFlag::Tagged | NodeFlag::Selected);
        mark(4, NodeFlag::Read | NodeFlag::Deleted);
    }

    // What a full scan of the log gives, with the same marks kept.
    std::vector<NodeView> scannedWithMarks(int mask) {
        // Turned off so that the memory cannot take part in the scan, and put back before
        // returning because the caller's next load needs it. The marks go by number, so items 2 to
        // 4 must still be the ones marked before.
        std::int16_t mode = h.settings.Tagmode;
        h.settings.Tagmode = 0;
        EXPECT_EQ(load({log}), 0);
        markItems();
        h.settings.Tagmode = mode;
        return masked(test::viewsOf(*doc), mask);
    }

    void replaceMemoryLine(std::size_t index, std::string_view with) {
        std::string memory = memoryOf(log);
        std::size_t at = 0;
        for (std::size_t i = 0; i < index; ++i) at = memory.find('\n', at) + 1;
        std::size_t end = memory.find('\n', at) + 1;
        memory.replace(at, end - at, with);
        h.files.openWriter(namesOf(log).memoryFileName, WriteMode::Create)->write(memory);
    }

    std::string log;
};

// What survives when the log is scanned again and the marks are merged in.
constexpr int kMergedMask = NodeFlag::Read | NodeFlag::Tagged;

class MemoryFormLoadTest : public MemoryLoadTest, public ::testing::WithParamInterface<int> {
protected:
    // Tagmode2 of 0 writes the full form, from which the list can be rebuilt; 1 writes the short
    // form, which leads to a full scan and a merge even if the log has not changed.
    bool fullForm() const { return GetParam() == 0; }
    int mask() const { return fullForm() ? kPersistentFlags : kMergedMask; }
    void SetUp() override { h.settings.Tagmode2 = static_cast<std::int16_t>(GetParam()); }
};

INSTANTIATE_TEST_SUITE_P(Forms, MemoryFormLoadTest, ::testing::Values(0, 1));

TEST_P(MemoryFormLoadTest, MarksAndTitlesComeBack) {
    std::vector<NodeView> closed = loadMarkAndClose(kLines);

    ASSERT_EQ(load({log}), 0);

    EXPECT_EQ(test::viewsOf(*doc), masked(closed, mask()));
    EXPECT_EQ(doc->taggedCount, 1);
    // The heading, three messages and the end node.
    EXPECT_EQ(doc->itemCount, 5);
    EXPECT_EQ(doc->lineCount, 7);
    EXPECT_EQ(doc->loadState, 2);
    if (fullForm()) {
        // Restored; the log may have ended inside its last item, so that item is read again
        // and the recognizer goes on from the one before.
        EXPECT_EQ(h.log.lines(), (std::vector<std::string>{"M 3 third", "body three"}));
        EXPECT_EQ(recognizer->resumedAfter, std::vector<std::string>{"second"});
        EXPECT_EQ(doc->screen, 4);
    } else {
        // The short form cannot stand in for the list, so all seven lines go through the
        // recognizer.
        EXPECT_EQ(h.log.offered.size(), 7u);
    }
}

// The last item is read again: the old log may have ended inside it.
TEST_P(MemoryFormLoadTest, AGrownLogIsScannedFromItsLastItem) {
    std::vector<std::string> lines = kLines;
    for (int i = 0; i < 4; ++i) lines.push_back("more of three");
    loadMarkAndClose(lines);
    // The five lines before the last item take 8 + 10 + 9 + 11 + 9 bytes, so it starts at 47.
    std::int32_t lastItem =
        static_cast<std::int32_t>(linesText({kLines.begin(), kLines.begin() + 5}).size());
    lines.insert(lines.end(), {"M 4 fourth", "body four", "H other", "M 9 ninth"});
    h.writeLines("test.log", lines);
    // Has to run before the load under test, as both use the same document.
    std::vector<NodeView> scanned = scannedWithMarks(mask());

    ASSERT_EQ(load({log}), 0);

    EXPECT_EQ(test::viewsOf(*doc), scanned);
    if (!fullForm()) return;
    ASSERT_EQ(h.log.lines(),
              (std::vector<std::string>{"M 3 third", "body three", "more of three", "more of three",
                                        "more of three", "more of three", "M 4 fourth", "body four",
                                        "H other", "M 9 ninth"}));
    const test::OfferedLine& first = h.log.offered.front();
    EXPECT_EQ(first.lineStart, lastItem);
    // Five lines come before the item, so the line count must be restored along with the list, and
    // so must the previous line checked below.
    EXPECT_EQ(first.lineNo, 5);
    EXPECT_EQ(first.prevLine, "body two");
}

// The line where the last item began is not what it was: everything is scanned and the
// marks go to the items they belong to (by kind and title, or by place in the short form).
TEST_P(MemoryFormLoadTest, AChangedLogIsScannedAndTheMarksMerged) {
    loadMarkAndClose(kLines);
    std::vector<std::string> lines = kLines;
    // The same length as before, so all offsets still fit and only the text of the line can give
    // the change away.
    lines[5] = "M 3 THIRD";
    h.writeLines("test.log", lines);

    ASSERT_EQ(load({log}), 0);

    EXPECT_EQ(h.log.offered.size(), 7u);
    std::vector<int> flags;
    for (const TitleNode* n : test::nodesOf(*doc)) flags.push_back(n->flags);
    // In the full form the title no longer matches and the item loses its mark; in the short form
    // it is still in fourth place and stays read.
    int thirdFlags = fullForm() ? 0 : NodeFlag::Read;
    EXPECT_EQ(flags, (std::vector<int>{0, NodeFlag::Read, NodeFlag::Tagged, thirdFlags, 0}));
    EXPECT_EQ(doc->taggedCount, 1);
}

TEST_F(MemoryLoadTest, AnItemNewToTheLogTakesNoMarksFromTheItemsAfterIt) {
    loadMarkAndClose(kLines);
    std::vector<std::string> lines = kLines;
    // Moves every message down by one place. Matching by place would give the new item the Read
    // mark of the first message; matching by title must skip it and still find the rest.
    lines.insert(lines.begin() + 1, {"M 9 inserted", "its body"});
    h.writeLines("test.log", lines);

    ASSERT_EQ(load({log}), 0);

    std::vector<int> flags;
    for (const TitleNode* n : test::nodesOf(*doc)) flags.push_back(n->flags);
    EXPECT_EQ(flags, (std::vector<int>{0, 0, NodeFlag::Read, NodeFlag::Tagged, NodeFlag::Read, 0}));
}

TEST_F(MemoryLoadTest, WithoutAResumeLineOrWhileRewrittenTheListIsRestored) {
    for (std::string_view resume : {"", "**\n"}) {
        // In the second round the load in here may already bring back the marks of the first.
        // Setting the same bits again changes nothing in the views.
        std::vector<NodeView> closed = loadMarkAndClose(kLines);
        replaceMemoryLine(1, resume);
        ASSERT_EQ(load({log}), 0);
        // Only the last item is read again.
        EXPECT_EQ(h.log.lines(), (std::vector<std::string>{"M 3 third", "body three"})) << resume;
        EXPECT_EQ(test::viewsOf(*doc), masked(closed, kPersistentFlags)) << resume;
    }
}

TEST_F(MemoryLoadTest, TheMemoryIsLeftAloneWhenIgnoredOrOff) {
    loadMarkAndClose(kLines);
    std::string memory = memoryOf(log);
    for (int pass = 0; pass < 2; ++pass) {
        // The first pass has the memory on but ignored, the second has it off. Both must scan all
        // seven lines and leave the file as it was, byte for byte.
        h.settings.Tagmode = static_cast<std::int16_t>(pass == 0 ? 1 : 0);
        ASSERT_EQ(load({log}, pass == 0), 0);
        EXPECT_EQ(h.log.offered.size(), 7u);
        for (const TitleNode* n : test::nodesOf(*doc)) EXPECT_EQ(n->flags, 0) << n->title;
        EXPECT_EQ(memoryOf(log), memory);
    }
}

TEST_F(MemoryLoadTest, TheOpenerPassesTheIgnoreOption) {
    loadMarkAndClose(kLines);
    OpenContext context = h.context();
    context.ignoreMemory = true;
    OpenResult opened = openLog(context, log);
    ASSERT_EQ(opened.outcome, OpenOutcome::Opened);
    EXPECT_EQ(opened.window->document().taggedCount, 0);
    context.ignoreMemory = false;
    opened = openLog(context, log);
    ASSERT_EQ(opened.outcome, OpenOutcome::Opened);
    EXPECT_EQ(opened.window->document().taggedCount, 1);
}

TEST_F(MemoryLoadTest, GapsBetweenMessagesGetTheirSeparatorsBack) {
    loadMarkAndClose({"H forum", "M 1 a", "M 5 b", "M 6 c"});
    // The memory is not written again between the rounds, so the setting at the time of the load
    // decides about separators, not the one in force at the close.
    for (int sepaMode : {1, 0}) {
        h.settings.SepaMode = static_cast<std::int16_t>(sepaMode);
        ASSERT_EQ(load({log}), 0);
        std::vector<int> kinds = test::kindsOf(*doc);
        if (sepaMode == 1) {
            EXPECT_EQ(kinds, (std::vector<int>{kKindForumHeading, kKindForumMessage, kKindSeparator,
                                               kKindForumMessage, kKindForumMessage, kKindEnd}));
            // Only the step from message 1 to message 5 leaves a gap. The separator takes number 3
            // and no bytes: it starts and ends where the next message starts.
            const TitleNode* separator = test::nodesOf(*doc)[2];
            EXPECT_EQ(separator->seqNo, 3);
            EXPECT_EQ(separator->startOffset, separator->next->startOffset);
            EXPECT_EQ(separator->endOffset, separator->startOffset);
            EXPECT_EQ(separator->parent, doc->firstNode);
            EXPECT_EQ(doc->itemCount, 6);
        } else {
            EXPECT_EQ(kinds.size(), 5u);
        }
    }
}

TEST_F(MemoryLoadTest, EveryFileOfAListComesBackFromItsOwnEntry) {
    // Both logs are called x.log, so with one shared place for memories their entries must be kept
    // apart by more than the file name.
    h.settings.DatFile = h.dir.file("memo/");
    h.files.makeDirectory(h.dir.file("a"));
    h.files.makeDirectory(h.dir.file("b"));
    std::string first = h.writeLines("a/x.log", {"H one", "M 1 a", "M 2 b"});
    std::string second = h.writeLines("b/x.log", {"H two", "M 7 c"});
    ASSERT_EQ(load({first, second}), 0);
    mark(2, NodeFlag::Read);
    // Numbers run on through the whole list, so 5 already lies in the second file.
    mark(5, NodeFlag::Tagged);
    std::vector<NodeView> closed = test::viewsOf(*doc);
    writeMemory();

    // The last item of each file is read again, and the heading an item may have made: the
    // second file, no more than that, is scanned whole.
    ASSERT_EQ(load({first, second}), 0);
    EXPECT_EQ(h.log.lines(), (std::vector<std::string>{"M 2 b", "H two", "M 7 c"}));
    EXPECT_EQ(test::viewsOf(*doc), masked(closed, kPersistentFlags));

    h.writeLines("b/x.log", {"H two", "M 7 c", "M 8 d"});
    ASSERT_EQ(load({first, second}), 0);
    EXPECT_EQ(h.log.lines(), (std::vector<std::string>{"M 2 b", "H two", "M 7 c", "M 8 d"}));
    EXPECT_EQ(test::kindsOf(*doc).size(), 8u);
}

// "**" promises nothing about the log: an entry that reaches beyond it is not restored.
TEST_F(MemoryLoadTest, AnEntryBeyondTheLogIsNotRestored) {
    loadMarkAndClose(kLines);
    replaceMemoryLine(1, "**\n");
    // Now only 18 bytes long, while the entry still has items at 27 and 47.
    h.writeLines("test.log", {"H forum", "M 1 first"});

    ASSERT_EQ(load({log}), 0);

    EXPECT_EQ(h.log.offered.size(), 2u);
    ASSERT_EQ(test::kindsOf(*doc),
              (std::vector<int>{kKindForumHeading, kKindForumMessage, kKindEnd}));
    // The scan finds the first message again, and its mark is merged in by title.
    EXPECT_EQ(doc->firstNode->next->flags, NodeFlag::Read);
    // The end node stands at the end of the shortened log, 8 + 10 bytes in.
    EXPECT_EQ(doc->lastNode->startOffset, 18);
}

TEST_F(MemoryLoadTest, RunningOutOfNodesWhileRestoringStopsTheLoad) {
    std::vector<std::string> lines = {"H forum"};
    for (int i = 1; i <= 300; ++i) lines.push_back("M " + std::to_string(i) + " m");
    loadMarkAndClose(lines);
    // Lowered only now, so that the first load could take as many blocks as the list needs; one
    // block does not hold these 300 messages.
    blockLimit = 1;

    // Running out is not a cancel: the load still returns 0, and the error flag and the message
    // tell of it. A cancel returns 1.
    EXPECT_EQ(load({log}), 0);

    EXPECT_EQ(h.ui.errors(), std::vector<std::string>{"メモリ獲得に失敗"});
    EXPECT_TRUE(doc->errorFlags & kErrorNoMemory);
}

TEST_F(MemoryLoadTest, CancellingWhileRestoringCancelsTheLoad) {
    std::vector<std::string> lines = {"H forum"};
    for (int i = 1; i <= 30; ++i) lines.push_back("M " + std::to_string(i) + " m");
    loadMarkAndClose(lines);
    h.ui.cancelAtAdvance(1);
    EXPECT_EQ(load({log}), 1);
}

// Whatever stands in the entry, the list stays a list: numbered 1, 2, 3..., ended by the end
// node, and no mark the person did not set (a deletion above all) comes from the file.
void expectSoundList(const LogDocument& doc, const std::string& memory) {
    std::int32_t number = 0;
    for (const TitleNode* n = doc.firstNode; n; n = n->next) {
        // A discarded stretch is left out because its flags are made anew and do not come from the
        // memory.
        if (n->kind != kKindDiscarded) {
            EXPECT_FALSE(n->flags & (NodeFlag::Deleted | NodeFlag::Selected)) << memory;
        }
        // An unnumbered node uses up no number, so the next numbered one continues the count.
        if (!(n->flags & NodeFlag::Unnumbered)) {
            EXPECT_EQ(n->seqNo, ++number) << memory;
        }
        if (!n->next) {
            EXPECT_EQ(n->kind, kKindEnd) << memory;
        }
    }
    // The end node is numbered and counted too, as with the 5 for the four items of kLines.
    EXPECT_EQ(doc.itemCount, number) << memory;
}

TEST_F(MemoryLoadTest, BrokenEntriesNeverBreakTheList) {
    log = h.writeLines("test.log", kLines);
    // Each body follows the line that names the log, so it begins where the resume line belongs.
    // Among them are an empty entry, cut-off lines, values of extreme size, a title of a megabyte
    // and a line of nothing but commas.
    std::vector<std::string> bodies = {
        "",
        "@",
        "*zz,\n",
        "7fff\nffff\nfff0\n",
        "82,ffff,1,0,8\n4,ffff,2,8,ffffffff,9,ffff,-ffffffff,ID,ffffffff,ffff,1,x\n",
        "ff,0,4,0,0\n",
        "4,10\n4,10\n4,10\n4,10\n4,10\n4,10\nff\n",
        "82,0,1,0,8,1,0,-1,ID,0,0,0,forum\n" + std::string(1 << 20, 'a'),
        "**\n7f,840,0,ffffff00,10,0,0,-1,,0,0,0,\nff,0,1,ffffff00,0,1,0,-1,ID,0,0,0,\n",
        std::string(300, ',') + "\n",
        "C:\\LOG\\X.LOG\n" + log + "\n4,10,1,0,0\n",
    };
    // The fixed seed gives the same bodies on every run, so a failure can be repeated.
    std::mt19937 random(20240501);
    const std::string alphabet = "0123456789abcdef,-\n@*:/fF";
    for (int i = 0; i < 200; ++i) {
        std::string body;
        std::size_t size = random() % 400;
        // About one byte in eight may be anything; the others come from characters that entries
        // are made of, so that more of the lines get past the first checks of the parser.
        for (std::size_t j = 0; j < size; ++j)
            body += random() % 8 == 0 ? static_cast<char>(random() % 256)
                                      : alphabet[random() % alphabet.size()];
        bodies.push_back(body);
    }
    for (int tagmode2 : {0, 1}) {
        h.settings.Tagmode2 = static_cast<std::int16_t>(tagmode2);
        for (const std::string& body : bodies) {
            // Written directly, with the path of the log as first line, so that the entry is taken
            // as belonging to this log and its body gets read.
            h.files.openWriter(namesOf(log).memoryFileName, WriteMode::Create)
                ->write(log + "\n" + body);
            ASSERT_EQ(load({log}), 0);
            // Shortened because the text is only for the failure message and one body is over a
            // megabyte.
            expectSoundList(*doc, body.substr(0, 80));
        }
    }
}

}  // namespace
}  // namespace kelm
