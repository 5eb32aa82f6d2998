/*
 * Checks how a loaded log is regrouped into the comment tree and how it is put back. A test
 * describes the log as a list of rows, ArrangedLog builds the nodes from them, and enter() runs
 * the mode switch on its document and settings. Results are read in two ways: listedTitles() gives
 * the displayed order as "kind:number:title" strings, while log[i] still reaches the node built
 * from row i, wherever the arrangement has moved it. Indices into log therefore count rows as
 * written in the test, not places in the list.
 */
#include "views/comment_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "arranged_log.h"
#include "text/encoding.h"
#include "views/messages.h"
#include "views/renumber.h"

namespace kelm {
namespace {

using test::ArrangedLog;
using test::ArrangedRow;
using test::cp932;
using test::forumLine;
using test::roomTitle;

using Strings = std::vector<std::string>;

// Built on the first call and kept for the rest of the run, so the reference handed to
// enterCommentTree() stays valid.
const TreeGlyphs& glyphs() {
    static const TreeGlyphs g = builtInTreeGlyphs();
    return g;
}

ArrangedRow room(int number, std::u8string_view description = u8"雑談", std::int16_t file = 1) {
    return {.kind = kKindRoomHeading, .title = roomTitle(number, description), .file = file};
}

// A commentTo of 0 makes the message a thread of its own; any other value is the number of the
// message it answers.
ArrangedRow message(std::int32_t no, std::int32_t commentTo = 0, std::string id = "SENDER01",
                    std::int16_t file = 1) {
    return {.msgNo = no, .commentTo = commentTo, .senderId = std::move(id), .file = file};
}

// The 0 stands where a message would have its number; a heading row sets none.
std::string heading(int number, std::u8string_view description = u8"雑談") {
    return "139:0:" + toUtf8(roomTitle(number, description));
}

// Expected entry of a message after arrangement: glyphs, number padded to three digits, then the
// title. For example, the prefix "┃┗" with number 2 gives "4:2:┃┗002 題名2". The prefix is copied
// byte by byte because a char8_t view does not convert to std::string.
std::string tree(std::u8string_view prefix, std::int32_t no) {
    const std::string p(reinterpret_cast<const char*>(prefix.data()), prefix.size());
    char number[8];
    std::snprintf(number, sizeof number, "%03d", static_cast<int>(no));
    return "4:" + std::to_string(no) + ":" + p + number + " 題名" + std::to_string(no);
}

// Expected entry of a message that keeps the title line it was loaded with, without glyphs.
std::string plain(std::int32_t no) {
    return "4:" + std::to_string(no) + ":" + toUtf8(forumLine(no, "SENDER01", u8"題名"));
}

// Returns the item that is current in the tree, or null when the call left the tree or found
// nothing to arrange.
TitleNode* enter(ArrangedLog& log, TreeEntry entry = TreeEntry::Menu) {
    return enterCommentTree(log.doc, log.settings, glyphs(), entry);
}

// Rows 0, 3 and 8 are headings of room 5, and the differing description of row 3 does not make it
// another room. The six messages end up sorted by number under row 0. The emptied headings stay in
// the list in both passes; only their Deleted flag and the document's count depend on NotSaveMode.
TEST(CommentTree, ARoomVisitedThreeTimesIsGatheredUnderItsFirstHeading) {
    for (const bool deleteVisits : {true, false}) {
        SCOPED_TRACE(deleteVisits);
        Settings settings;
        settings.NotSaveMode = deleteVisits ? 1 : 0;
        ArrangedLog log({room(5), message(3), message(4), room(5, u8"別の説明"), message(1),
                         message(2), room(6), message(10), room(5), message(5), message(6)},
                        settings);

        ASSERT_NE(enter(log), nullptr);

        EXPECT_EQ(log.doc.displayMode, 1);
        // The second heading directly follows the gathered tree, while the third keeps its place
        // after room 6.
        EXPECT_EQ(log.listedTitles(),
                  (Strings{heading(5), tree(u8"┣", 1), tree(u8"┣", 2), tree(u8"┣", 3),
                           tree(u8"┣", 4), tree(u8"┣", 5), tree(u8"┗", 6), heading(5, u8"別の説明"),
                           heading(6), tree(u8"┗", 10), heading(5)}));
        for (std::size_t visit : {3u, 8u})
            EXPECT_EQ((log[visit].flags & NodeFlag::Deleted) != 0, deleteVisits);
        EXPECT_EQ(log[0].flags & NodeFlag::Deleted, 0);
        EXPECT_EQ(log.doc.deletedCount, deleteVisits ? 2 : 0);
        for (std::size_t i : {1u, 2u, 4u, 5u, 9u, 10u}) EXPECT_EQ(log[i].parent, &log[0]);
        test::expectWellFormed(log.doc);
    }
}

// Message 2 occurs in both visits, as rows 2 and 4. The first copy takes the place in the tree;
// the later one is flagged Deleted and listed behind the tree, before the emptied heading.
TEST(CommentTree, ASecondCopyFollowsTheTreeDeletedWithItsPlainTitle) {
    ArrangedLog log({room(1), message(1), message(2, 1), room(1), message(2, 1), message(3)});

    enter(log);

    EXPECT_EQ(log.listedTitles(), (Strings{heading(1), tree(u8"┣", 1), tree(u8"┃┗", 2),
                                           tree(u8"┗", 3), plain(2), heading(1)}));
    TitleNode& copy = log[4];
    EXPECT_NE(copy.flags & NodeFlag::Deleted, 0);
    EXPECT_EQ(copy.count, 0);
    // Its title was never replaced by a tree title, so there is nothing saved to restore.
    EXPECT_EQ(copy.savedTitle[0], '\0');
    EXPECT_EQ(log[2].flags & NodeFlag::Deleted, 0);
    EXPECT_EQ(log.doc.deletedCount, 2);  // the copy and the second visit's heading
    test::expectWellFormed(log.doc);
}

TEST(CommentTree, RepliesFollowTheirParentsAndSiblingsKeepNumberOrder) {
    // 6 answers a message the log lacks; 7 answers 6.
    ArrangedLog log({room(1), message(1), message(2, 1), message(3, 1), message(4, 2), message(5),
                     message(6, 99), message(7, 6)});

    enter(log);

    // A column shows ┃ while the ancestor at that level has a later sibling, and a blank once it
    // has none. Message 4 gets "┃┃┗" because 5 follows 1 and 3 follows 2, whereas 7 gets a blank
    // because 6 is the last thread.
    EXPECT_EQ(log.listedTitles(),
              (Strings{heading(1), tree(u8"┣", 1), tree(u8"┃┣", 2), tree(u8"┃┃┗", 4),
                       tree(u8"┃┗", 3), tree(u8"┣", 5), tree(u8"┗", 6), tree(u8"　┗", 7)}));
    // Only direct replies count: 2 and 3, but not 4, which answers 2.
    EXPECT_EQ(log[1].count, 2);
    EXPECT_EQ(log[4].depth, 2);
    // With message 99 absent, 6 becomes a thread of its own, and its own reply 7 still hangs below
    // it.
    EXPECT_EQ(log[6].depth, 0);
    EXPECT_EQ(log[7].depth, 1);
    EXPECT_EQ(log[6].count, 1);
}

// The messages form a single chain, so message n has depth n - 1 and is the last reply of its
// parent, which makes the indent all blanks. The number of levels drawn depends on TitleMoji: 30
// for 80 and 70 for 160. Deeper messages keep the indent of the last drawn level and show ╋
// instead of ┗.
TEST(CommentTree, AThreadDeeperThanTheLimitShowsTheLimitGlyph) {
    struct Case {
        std::int16_t titleMoji;
        int limit;
    };
    for (const Case c : {Case{80, 30}, Case{160, 70}}) {
        SCOPED_TRACE(c.titleMoji);
        Settings settings;
        settings.TitleMoji = c.titleMoji;
        std::vector<ArrangedRow> rows{room(1), message(1)};
        for (int no = 2; no <= 75; ++no) rows.push_back(message(no, no - 1));
        ArrangedLog log(rows, settings);

        enter(log);

        std::string indent;
        // Each blank is two bytes in cp932, so a limit of 30 gives 58 bytes of indent and a
        // 60-byte prefix.
        for (int i = 0; i < c.limit - 1; ++i) indent += cp932(u8"　");
        const std::string limited = indent + cp932(u8"╋");
        const std::string last = indent + cp932(u8"┗");
        for (int depth = c.limit - 1; depth < 75; ++depth) {
            // Row 0 is the heading, which shifts the message of a given depth to index depth + 1.
            const TitleNode& node = log[static_cast<std::size_t>(depth) + 1];
            EXPECT_EQ(node.depth, depth);
            const std::string title(node.title);
            const std::string& prefix = depth == c.limit - 1 ? last : limited;
            EXPECT_EQ(title.substr(0, prefix.size()), prefix) << depth;
            EXPECT_LE(title.size(), static_cast<std::size_t>(c.titleMoji));
        }
    }
}

TEST(CommentTree, ChoosingTheModeTwiceReturnsToTheListAsLoaded) {
    const std::string separator = cp932(kSeparatorTitle);
    const std::vector<ArrangedRow> rows{
        room(1),
        message(1),
        message(2, 1),
        {.kind = kKindSeparator, .title = separator},
        message(4, 2),
        message(5),
        {.kind = kKindMailHeading, .title = cp932(u8"<<　電子メール　>>")},
        {.kind = kKindMailEntry, .msgNo = 2, .title = "2 mail"},
        {.kind = kKindMailEntry, .msgNo = 1, .title = "1 mail"},
        {.kind = kKindNewsHeading, .title = cp932(u8"<<　ニュース　>>")},
        {.kind = kKindNewsEntry, .msgNo = 7, .title = "news"},
    };
    ArrangedLog log(rows);
    // Never arranged, so it supplies the loaded order and titles that the second switch must bring
    // back.
    const ArrangedLog fresh(rows);

    ASSERT_NE(enter(log), nullptr);
    // Null here means the tree was left, not that arranging failed; the empty error list at the
    // end confirms it.
    EXPECT_EQ(enter(log), nullptr);

    EXPECT_EQ(log.doc.displayMode, 6);
    EXPECT_EQ(log.listedTitles(), fresh.listedTitles());
    // Nodes hidden by the tree must be linked in again, not only the messages that were moved.
    EXPECT_EQ(log.listed().size(), log.all().size());
    for (const TitleNode* n : log.all()) EXPECT_EQ(n->savedTitle[0], '\0');
    EXPECT_EQ(log.doc.arrangeCursor, log.doc.firstNode);
    test::expectWellFormed(log.doc);
    EXPECT_TRUE(log.ui.errors().empty());
}

// A forum message without a room heading before it is not enough to build a tree. The list and
// mode stay as loaded, and only the menu entry reports the reason; opening a log stays silent.
TEST(CommentTree, WithoutRoomsOrClassedHeadingsThereIsNothingToArrange) {
    for (const TreeEntry entry : {TreeEntry::Menu, TreeEntry::Open}) {
        ArrangedLog log({{.kind = kKindNewsHeading, .title = "news"},
                         {.kind = kKindNewsEntry, .msgNo = 1, .title = "one"},
                         {.kind = kKindForumMessage, .msgNo = 2}});
        const std::vector<std::string> before = log.listedTitles();

        EXPECT_EQ(enter(log, entry), nullptr);

        EXPECT_EQ(log.doc.displayMode, 6);
        EXPECT_EQ(log.listedTitles(), before);
        const Strings expected =
            entry == TreeEntry::Menu ? Strings{"ｺﾒﾝﾄ機能の対象となるﾃﾞｰﾀがありません"} : Strings{};
        EXPECT_EQ(log.ui.errors(), expected);
        test::expectWellFormed(log.doc);
    }
}

// With StartMode 3 the news nodes stay listed ahead of the room instead of being hidden by the
// tree.
TEST(CommentTree, ShowingAllKeepsTheUnarrangedNodesListed) {
    Settings settings;
    settings.StartMode = 3;
    ArrangedLog log({{.kind = kKindNewsHeading, .title = "news"},
                     {.kind = kKindNewsEntry, .msgNo = 1, .title = "one"},
                     room(1),
                     message(2),
                     message(1)},
                    settings);

    enter(log);

    EXPECT_EQ(log.listed().size(), log.all().size());
    EXPECT_EQ(log.listedTitles(),
              (Strings{"131:0:news", "5:1:one", heading(1), tree(u8"┣", 1), tree(u8"┗", 2)}));
}

TEST(CommentTree, TheFormerCurrentItemStaysCurrentOrGivesWayToTheNearestListedOne) {
    const std::vector<ArrangedRow> rows{
        room(1),
        message(1),
        {.kind = kKindSeparator, .title = "sep"},
        message(3),
        {.kind = kKindNewsHeading, .title = "news"},
        {.kind = kKindNewsEntry, .msgNo = 1, .title = "one"},
        room(2),
        message(1),
    };
    struct Case {
        std::size_t current;
        std::size_t expected;
    };
    // A message stays; the separator gives way to the message before it; the news entry, not
    // listed in the tree, to the last item of the room before it.
    for (const Case c : {Case{3, 3}, Case{2, 1}, Case{5, 3}, Case{7, 7}}) {
        SCOPED_TRACE(c.current);
        ArrangedLog log(rows);
        log.doc.view.current = &log[c.current];

        EXPECT_EQ(enter(log), &log[c.expected]);
        const std::vector<TitleNode*> nodes = log.all();
        EXPECT_NE(std::find(nodes.begin(), nodes.end(), log.doc.view.current), nodes.end());
    }
}

// Both modes gather the mail under the first heading. With bit 2 of NotSaveMode the entries run 3,
// 2, 1, the notice follows them, and the second mail 3 counts as a duplicate. Without that bit the
// loaded order stays, and neither the duplicate nor the emptied heading is deleted, although bit 1
// is set.
TEST(CommentTree, MailIsSortedNewestFirstOnlyWithTheMailOption) {
    const std::vector<ArrangedRow> rows{
        {.kind = kKindMailHeading, .title = "mail:1"},
        {.kind = kKindMailEntry, .msgNo = 1, .title = "one"},
        {.kind = kKindMailPost, .title = "notice"},
        {.kind = kKindMailEntry, .msgNo = 3, .title = "three"},
        {.kind = kKindMailHeading, .title = "mail:2"},
        {.kind = kKindMailEntry, .msgNo = 2, .title = "two"},
        {.kind = kKindMailEntry, .msgNo = 3, .title = "three again"},
    };
    struct Case {
        std::int16_t notSaveMode;
        Strings expected;
    };
    const Case cases[] = {
        {3,
         {"129:0:mail:1", "3:3:three", "3:2:two", "3:1:one", "27:0:notice", "3:3:three again",
          "129:0:mail:2"}},
        {1,
         {"129:0:mail:1", "3:1:one", "27:0:notice", "3:3:three", "3:2:two", "3:3:three again",
          "129:0:mail:2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notSaveMode);
        Settings settings;
        settings.NotSaveMode = c.notSaveMode;
        ArrangedLog log(rows, settings);

        enter(log);

        EXPECT_EQ(log.listedTitles(), c.expected);
        const bool sorted = (c.notSaveMode & 2) != 0;
        // Row 6 is the repeated mail 3 and row 4 the second heading.
        EXPECT_EQ((log[6].flags & NodeFlag::Deleted) != 0, sorted);
        EXPECT_EQ((log[4].flags & NodeFlag::Deleted) != 0, sorted);
        test::expectWellFormed(log.doc);
    }
}

}  // namespace
}  // namespace kelm
