/*
 * Tests of narrowing the title list to its tagged nodes. Each test builds a log, may hide nodes or
 * enter the comment tree first, and then calls enterTagNarrowing. The checks look at the linked
 * list through listedRows, at the cursor and at the display mode, which becomes 5 on success. The
 * end node stays listed behind the tags and gets a number like them.
 */
#include "views/tag_narrowing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "built_log.h"
#include "document/environment_tables.h"
#include "views/comment_tree.h"

namespace kelm {
namespace {

using test::BuiltLog;
using test::LogRow;
using Strings = std::vector<std::string>;

constexpr std::uint16_t kTag = NodeFlag::Tagged;

constexpr LogRow room() {
    return {.kind = kKindRoomHeading, .title = u8"会議室"};
}
constexpr LogRow message(std::int32_t no, std::uint16_t flags = 0, std::int32_t commentTo = 0) {
    return {.kind = kKindForumMessage, .msgNo = no, .commentTo = commentTo, .flags = flags};
}

// The rows of the listed nodes in list order, the end node included.
std::vector<std::size_t> listedRows(BuiltLog& log) {
    std::vector<std::size_t> rows;
    for (const TitleNode* n = log.doc.firstNode; n != nullptr; n = n->next) {
        // A hidden node stays linked and is known only by its seqNo of 0, so walking the links
        // alone would count it as listed.
        if (n->seqNo == 0) continue;
        for (std::size_t i = 0; i < log.nodes.size(); ++i) {
            if (log.nodes[i] == n) rows.push_back(i);
        }
    }
    return rows;
}

// Looks at hidden nodes as well, so a leftover flag on a node that is not listed is found too.
bool anyArranged(const LogDocument& doc) {
    for (const TitleNode* n = doc.firstNode; n != nullptr; n = n->next) {
        if (n->flags & NodeFlag::Arranged) return true;
    }
    return false;
}

TEST(TagNarrowingTest, WithoutTagsSaysSoAndKeepsTheList) {
    BuiltLog log{room(), message(1), message(2)};
    log.doc.view.current = &log[2];
    EXPECT_FALSE(enterTagNarrowing(log.doc, log.settings));
    EXPECT_EQ(log.ui.errors(), Strings{"ﾀｸﾞが見つかりません"});
    EXPECT_EQ(log.doc.displayMode, 6);
    EXPECT_EQ(listedRows(log), (std::vector<std::size_t>{0, 1, 2, 3}));
    EXPECT_EQ(log.doc.view.current, &log[2]);
}

TEST(TagNarrowingTest, ListsTheTagsAndTakesTheNearestAtOrBeforeTheCursor) {
    struct Case {
        std::size_t from;
        std::size_t to;
    };
    // Tags are in rows 2 and 5, and row 7 is the end node. A cursor on row 4 falls back to row 2;
    // one on row 1 has no tag at or before it and takes the first tag instead.
    for (Case c : {Case{4, 2}, Case{5, 5}, Case{1, 2}, Case{7, 5}, Case{6, 5}}) {
        BuiltLog log{room(),     message(1),       message(2, kTag), message(3),
                     message(4), message(5, kTag), message(6)};
        log.doc.view.current = &log[c.from];
        EXPECT_TRUE(enterTagNarrowing(log.doc, log.settings));
        EXPECT_EQ(log.doc.displayMode, 5);
        EXPECT_EQ(listedRows(log), (std::vector<std::size_t>{2, 5, 7}));
        EXPECT_EQ(log[2].seqNo, 1);
        EXPECT_EQ(log[7].seqNo, 3);
        EXPECT_EQ(log.doc.arrangeCursor, &log[2]);
        EXPECT_EQ(log.doc.view.current, &log[c.to]) << "from row " << c.from;
        EXPECT_FALSE(anyArranged(log.doc));
    }
}

// Narrowing works on the present display list: tags the mode hides stay hidden.
TEST(TagNarrowingTest, TagsHiddenByTheModeStayHiddenAndTheCursorGoesToTheEnd) {
    BuiltLog log{room(), message(1, kTag), message(2), message(3, kTag)};
    log[1].seqNo = 0;
    log[3].seqNo = 0;
    log.doc.displayMode = 2;
    log.doc.view.current = &log[2];
    EXPECT_TRUE(enterTagNarrowing(log.doc, log.settings));
    // Only the end node is left, yet the call above still returns true.
    EXPECT_EQ(listedRows(log), (std::vector<std::size_t>{4}));
    EXPECT_EQ(log.doc.view.current, &log[4]);
    EXPECT_EQ(log[4].seqNo, 1);
}

TEST(TagNarrowingTest, AHiddenNodeFlaggedBeforeDoesNotComeBack) {
    BuiltLog log{room(), message(1), message(2, kTag)};
    log[1].seqNo = 0;
    // The flag is set by hand on a hidden node; narrowing must not mistake it for a node of its
    // own selection.
    log[1].flags |= NodeFlag::Arranged;
    EXPECT_TRUE(enterTagNarrowing(log.doc, log.settings));
    EXPECT_EQ(listedRows(log), (std::vector<std::size_t>{2, 3}));
}

TEST(TagNarrowingTest, AnyCommentTreeIsFirstPutBackInNormalOrder) {
    BuiltLog log{room(),           message(3), message(1, kTag),
                 message(2, 0, 1), room(),     message(4, kTag, 3)};
    log.doc.view.current = &log[5];
    // The tree must really be in place first, with changed titles and the plain ones kept in
    // savedTitle, or the checks after narrowing would prove nothing.
    ASSERT_NE(enterCommentTree(log.doc, log.settings, builtInTreeGlyphs(), TreeEntry::Menu),
              nullptr);
    ASSERT_EQ(log.doc.displayMode, 1);
    ASSERT_STRNE(log[2].savedTitle, "");

    EXPECT_TRUE(enterTagNarrowing(log.doc, log.settings));
    EXPECT_EQ(log.doc.displayMode, 5);
    EXPECT_EQ(listedRows(log), (std::vector<std::size_t>{2, 5, 6}));
    EXPECT_EQ(log.doc.view.current, &log[5]);
    EXPECT_EQ(std::string(log[2].title), test::cp932(u8"題名")) << "the plain title is back";
    EXPECT_FALSE(anyArranged(log.doc));
}

}  // namespace
}  // namespace kelm
