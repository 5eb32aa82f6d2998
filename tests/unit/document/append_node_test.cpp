/*
 * Checks how titled nodes are appended to a document's linked list while log files are loaded. The
 * fixture owns one document, one loader state and one settings object, and its helpers pass all
 * three to the append functions. A test places the loader at a line, appends headings or items,
 * then reads back the list links, the node fields and the loader's counters. State carries over
 * between appends within a test, so the order of calls decides which section an item joins and
 * where the previous node ends.
 */
#include "document/append_node.h"

#include <gtest/gtest.h>

#include <string>

#include "document/loader_state.h"
#include "document/settings.h"
#include "document_harness.h"

namespace kelm {
namespace {

class AppendNodeTest : public ::testing::Test {
protected:
    // File index 1 is what the tests later read back through fileIndex and fileFlags[1].
    AppendNodeTest() { doc.currentFile = 1; }

    // Moves the loader to the line that the next append starts at.
    void at(std::int32_t offset, std::int32_t lineNo) {
        loader.lineStart = offset;
        loader.lineNo = lineNo;
    }

    int heading(int kind, std::string_view title = "heading") {
        return appendHeading(doc, loader, settings, kind, title);
    }
    int item(int kind, std::string_view title = "item") {
        return appendItem(doc, loader, settings, kind, title);
    }

    // Must stay declared before doc: members initialise in declaration order, and doc is a
    // reference into this harness.
    test::DocumentHarness h;
    LogDocument& doc = h.doc;
    LoaderState loader;
    Settings settings;
};

TEST_F(AppendNodeTest, AnItemBeforeAnyHeadingIsItsOwnSection) {
    at(120, 7);
    ASSERT_EQ(item(kKindForumMessage, "first"), 1);

    TitleNode* node = doc.lastNode;
    EXPECT_EQ(doc.firstNode, node);
    EXPECT_EQ(doc.arrangeCursor, node);
    EXPECT_EQ(node->parent, node);
    EXPECT_EQ(node->section, node);
    // Sequence numbers start at 1, so the first node has number 1 when itemCount becomes 1.
    EXPECT_EQ(node->seqNo, 1);
    EXPECT_EQ(doc.itemCount, 1);
    EXPECT_EQ(node->startOffset, 120);
    // lineNo counts the lines before the node, while startLine is one-based: 7 gives 8.
    EXPECT_EQ(node->startLine, 8);
    EXPECT_EQ(node->fileIndex, 1);
    // The end stays 0 until a later append supplies it.
    EXPECT_EQ(node->endOffset, 0);
    EXPECT_STREQ(node->title, "first");
    // The explicit length of 3 brings the terminating NUL into the comparison.
    EXPECT_EQ(std::string(node->senderId, 3), std::string("ID\0", 3));
    EXPECT_EQ(doc.fileFlags[1] & kFileSaveState, kFileSaveState);
}

TEST_F(AppendNodeTest, ItemsGoUnderTheirHeadingAndEachEndsWhereTheNextStarts) {
    at(0, 0);
    heading(kKindMailHeading);
    at(40, 3);
    item(kKindMailEntry, "one");
    at(95, 6);
    item(kKindMailEntry, "two");
    // Appending the end node at 160 also closes item "two", which began at 95.
    at(160, 9);
    ASSERT_EQ(heading(kKindEnd, "end"), 1);

    TitleNode* head = doc.firstNode;
    TitleNode* one = head->next;
    TitleNode* two = one->next;
    TitleNode* end = two->next;
    ASSERT_EQ(end, doc.lastNode);
    EXPECT_EQ(end->prev, two);
    EXPECT_EQ(one->prev, head);
    EXPECT_EQ(head->prev, nullptr);
    EXPECT_EQ(end->next, nullptr);

    EXPECT_EQ(head->parent, head);
    EXPECT_EQ(one->parent, head);
    EXPECT_EQ(two->section, head);
    EXPECT_EQ(head->endOffset, 40);
    EXPECT_EQ(one->endOffset, 95);
    EXPECT_EQ(two->endOffset, 160);
    EXPECT_EQ(end->startOffset, 160);
    // Nothing follows to close the end node, so its end is set at once to its own start.
    EXPECT_EQ(end->endOffset, 160);
    EXPECT_EQ(end->seqNo, 4);
}

TEST_F(AppendNodeTest, TheEndNodeDoesNotMarkItsFileForSaving) {
    heading(kKindEnd, "end");
    EXPECT_EQ(doc.fileFlags[1], 0);
}

TEST_F(AppendNodeTest, SeparatorsNeedSepaModeBit0) {
    heading(kKindForumHeading);
    // Binary 10 leaves bit 0 clear, so the separator is refused with 0 and the list stays as it
    // was.
    settings.SepaMode = 2;
    EXPECT_EQ(item(kKindSeparator, ""), 0);
    EXPECT_EQ(doc.itemCount, 1);
    EXPECT_EQ(doc.lastNode, doc.firstNode);

    settings.SepaMode = 1;
    EXPECT_EQ(item(kKindSeparator, ""), 1);
    EXPECT_EQ(doc.lastNode->kind, kKindSeparator);
    EXPECT_EQ(doc.lastNode->parent, doc.firstNode);
    EXPECT_EQ(doc.itemCount, 2);
}

TEST_F(AppendNodeTest, ADiscardedStretchIsNeverFirstAndTakesNoNumber) {
    // On an empty list the call returns 0 and links nothing.
    EXPECT_EQ(appendHeadingOnce(doc, loader, settings, kKindDiscarded, "x"), 0);
    EXPECT_EQ(doc.firstNode, nullptr);

    heading(kKindForumHeading);
    ASSERT_EQ(appendHeadingOnce(doc, loader, settings, kKindDiscarded, "x"), 1);
    TitleNode* discarded = doc.lastNode;
    EXPECT_EQ(discarded->flags, NodeFlag::Unnumbered | NodeFlag::Deleted);
    EXPECT_EQ(discarded->seqNo, 0);
    EXPECT_STREQ(discarded->title, "");
    // The node is linked in, yet the count stays at 1 because it is unnumbered.
    EXPECT_EQ(doc.itemCount, 1);

    // The stretch is no section of its own for what follows.
    item(kKindForumMessage);
    EXPECT_EQ(doc.lastNode->parent, doc.firstNode);
}

std::string repeated(std::u8string_view text, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += test::cp932(text);
    return out;
}

// The stored length counts CP932 bytes, not characters. The name becomes the test's suffix, so it
// must be unique and made of characters GoogleTest accepts.
struct TitleCase {
    const char* name;
    std::string title;
    std::size_t stored;
};

class TitleCutTest : public AppendNodeTest, public ::testing::WithParamInterface<TitleCase> {};

TEST_P(TitleCutTest, TitleKeeps79BytesWithoutSplittingACharacter) {
    const TitleCase& c = GetParam();
    item(kKindForumMessage, c.title);
    EXPECT_EQ(std::string(doc.lastNode->title), c.title.substr(0, c.stored));
}

// The limit is 79 bytes, and a double-byte character crossing it is dropped whole. After 78 single
// bytes a pair would fill bytes 79 and 80, so 78 are kept; after 77 the first pair ends exactly at
// 79 and stays. Forty pairs make 80 bytes, of which 39 pairs, or 78 bytes, fit.
INSTANTIATE_TEST_SUITE_P(
    Titles, TitleCutTest,
    ::testing::Values(TitleCase{"short", "short title", 11},
                      TitleCase{"exactly79", std::string(79, 'a'), 79},
                      TitleCase{"long", std::string(100, 'a'), 79},
                      TitleCase{"loneLeadAt79", std::string(78, 'a') + "\x88", 78},
                      TitleCase{"pairAt79", std::string(78, 'a') + test::cp932(u8"あ"), 78},
                      TitleCase{"pairEndingAt79", std::string(77, 'a') + test::cp932(u8"あい"), 79},
                      TitleCase{"fortyDoubleBytes", repeated(u8"あ", 40), 78},
                      TitleCase{"oddAlignment", "a" + repeated(u8"あ", 39), 79}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppendNodeTest, TheNoRepeatFormSkipsAHeadingTheLastNodeAlreadyIs) {
    EXPECT_EQ(appendHeadingOnce(doc, loader, settings, kKindMailHeading, "mail"), 1);
    EXPECT_EQ(appendHeadingOnce(doc, loader, settings, kKindMailHeading, "mail"), 0);
    EXPECT_EQ(doc.itemCount, 1);

    // The same heading is accepted again once the current file differs from the last node's.
    doc.currentFile = 2;
    EXPECT_EQ(appendHeadingOnce(doc, loader, settings, kKindMailHeading, "mail"), 1);
    // With an item now last, the heading no longer repeats the last node, which brings the total
    // to four.
    item(kKindMailEntry);
    EXPECT_EQ(appendHeadingOnce(doc, loader, settings, kKindMailHeading, "mail"), 1);
    EXPECT_EQ(doc.itemCount, 4);
}

TEST_F(AppendNodeTest, TheSectionCacheServesARunAndIsDroppedByTheNextHeading) {
    heading(kKindRoomHeading, "room 1");
    TitleNode* room1 = doc.lastNode;
    EXPECT_EQ(loader.sectionNo, 0);
    item(kKindForumMessage);
    EXPECT_EQ(loader.sectionCache, room1);
    item(kKindForumMessage);
    EXPECT_EQ(doc.lastNode->parent, room1);

    heading(kKindRoomHeading, "room 2");
    TitleNode* room2 = doc.lastNode;
    EXPECT_EQ(loader.sectionCache, nullptr);
    // sectionNo is the zero-based position of the heading: room 2 is the fourth node, after room 1
    // and two items, hence 3.
    EXPECT_EQ(loader.sectionNo, 3);
    item(kKindForumMessage);
    item(kKindForumMessage);
    EXPECT_EQ(doc.lastNode->parent, room2);
    EXPECT_EQ(loader.sectionCache, room2);

    // A stale cache entry is not taken for another section number.
    loader.sectionCache = room1;
    item(kKindForumMessage);
    EXPECT_EQ(doc.lastNode->parent, room2);
    EXPECT_EQ(loader.sectionCache, room2);
}

TEST_F(AppendNodeTest, AnItemAppendedAsItsOwnSectionGathersTheItemsAfterIt) {
    heading(kKindInfoServiceHeading);
    // Going in through heading() makes the entry a section, so the page hangs under it and not
    // under the earlier service heading.
    heading(kKindRegistryEntry, "registry entry");
    TitleNode* entry = doc.lastNode;
    item(kKindInfoPage);
    EXPECT_EQ(doc.lastNode->parent, entry);
}

TEST_F(AppendNodeTest, TheSenderIdIsCopiedOverItsEightBytes) {
    std::memcpy(loader.senderId, "ABC12345", 8);
    item(kKindForumMessage);
    // Eight characters fill the field with no room for a NUL, so the length must be given.
    EXPECT_EQ(std::string(doc.lastNode->senderId, 8), "ABC12345");
    EXPECT_EQ(doc.lastNode->count, 0);  // the field after the unterminated ID is untouched
}

TEST_F(AppendNodeTest, EveryAppendKeepsTheLoadersBooks) {
    loader.linesSinceNode = 300;
    loader.pendingKind = 4;
    loader.pendingStart = 77;
    loader.pendingNo = 5;
    loader.nodeAllowance = 1;
    item(kKindForumMessage);
    EXPECT_EQ(loader.linesSinceNode, 1);
    EXPECT_EQ(loader.pendingKind, 0);
    EXPECT_EQ(loader.pendingStart, 0);
    EXPECT_EQ(loader.pendingNo, 0);
    EXPECT_EQ(loader.nodeAllowance, 0);
    // The allowance went from 1 to 0 on the first append and must stop there, not turn negative.
    item(kKindForumMessage);
    EXPECT_EQ(loader.nodeAllowance, 0);
}

TEST_F(AppendNodeTest, HeadingKindsSetTheMailForumContext) {
    struct Case {
        int kind;
        int context;
    };
    const Case cases[] = {{129, 2}, {130, 1}, {139, 1}, {157, 1}, {131, 0}, {132, 0},
                          {133, 0}, {134, 0}, {147, 0}, {148, 0}, {154, 0}, {253, 0}};
    for (const Case& c : cases) {
        // No case expects 7, so a result of 0 proves that the heading wrote the context and did
        // not just leave it alone.
        loader.mailForumContext = 7;
        heading(c.kind);
        EXPECT_EQ(loader.mailForumContext, c.context) << "kind " << c.kind;
    }
    // Neither a billing heading nor an item touches the context, so the 7 survives both.
    loader.mailForumContext = 7;
    heading(kKindBillingHeading);
    item(kKindForumMessage);
    EXPECT_EQ(loader.mailForumContext, 7);
}

TEST_F(AppendNodeTest, PoolExhaustionShowsTheMessageAndKeepsTheList) {
    // One block holds 218 nodes, so the loop uses up the pool and the next append has to fail.
    doc.nodePool.setBlockLimit(1);
    for (std::size_t i = 0; i < NodePool::kNodesPerBlock; ++i)
        ASSERT_EQ(item(kKindForumMessage), 1);
    TitleNode* last = doc.lastNode;

    EXPECT_EQ(item(kKindForumMessage), -1);
    EXPECT_EQ(h.ui.errors(), std::vector<std::string>{"メモリ獲得に失敗"});
    EXPECT_EQ(doc.errorFlags & kErrorNoMemory, kErrorNoMemory);
    EXPECT_EQ(doc.itemCount, 218);
    EXPECT_EQ(doc.lastNode, last);
    // A failed append must leave the tail unlinked, with no half-built node reachable from the
    // list.
    EXPECT_EQ(last->next, nullptr);
}

}  // namespace
}  // namespace kelm
