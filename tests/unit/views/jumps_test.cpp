/*
 * Checks the jumps that move the current item through a log: to an unread item, a heading, a tag,
 * a commented message or a thread start, and back to the item before. The jump tests build small
 * logs whose nodes are addressed by row index, with the end node behind the last row, then set the
 * current item and compare what the jump returns with what is current afterwards. A jump returns
 * the node it moved to, or null when the current item stays. Nodes with the sequence number 0 are
 * hidden and passed over, which the tests use to take a target away or give it back.
 */
#include "views/jumps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "built_log.h"

namespace kelm {
namespace {

using test::BuiltLog;
using test::LogRow;
using Strings = std::vector<std::string>;

constexpr std::uint16_t kRead = NodeFlag::Read;
constexpr std::uint16_t kTag = NodeFlag::Tagged;

constexpr LogRow room(std::u8string_view title = u8"会議室", std::uint16_t flags = 0) {
    return {.kind = kKindRoomHeading, .title = title, .flags = flags};
}
constexpr LogRow message(std::int32_t no, std::int32_t commentTo = 0, std::uint16_t flags = 0) {
    return {.kind = kKindForumMessage, .msgNo = no, .commentTo = commentTo, .flags = flags};
}
constexpr LogRow mail(std::int32_t no) {
    return {.kind = kKindMailEntry, .msgNo = no};
}
constexpr LogRow separator() {
    return {.kind = kKindSeparator};
}
constexpr LogRow emptyMessage(std::int32_t no) {
    return {.kind = kKindForumMessage, .msgNo = no, .empty = true};
}

// Asks isJumpTarget about bare nodes, one table row per sort of item and one column per mode. Mode
// 0 takes messages and headings, mode 1 messages, mode 2 unread messages, mode 3 unread messages
// and headings. The first item and the end node are targets in all four, even read and empty, so
// that a walk has somewhere to stop.
TEST(JumpTargetTest, FollowsTheJumpMode) {
    struct Case {
        const char* name;
        std::int16_t kind;
        std::int32_t seqNo;
        bool empty;
        std::uint16_t flags;
        std::vector<bool> targetByMode;  // jump modes 0..3
    };
    const Case cases[] = {
        {"first item", kKindRoomHeading, 1, true, kRead, {true, true, true, true}},
        {"end node", kKindEnd, 9, true, kRead, {true, true, true, true}},
        {"separator", kKindSeparator, 4, false, 0, {false, false, false, false}},
        {"empty message", kKindForumMessage, 4, true, 0, {false, false, false, false}},
        {"heading", kKindRoomHeading, 4, false, 0, {true, false, false, true}},
        {"read heading", kKindRoomHeading, 4, false, kRead, {true, false, false, false}},
        {"message", kKindForumMessage, 4, false, 0, {true, true, true, true}},
        {"read message", kKindForumMessage, 4, false, kRead, {true, true, false, false}},
    };
    for (const Case& c : cases) {
        TitleNode node{};
        node.kind = c.kind;
        node.seqNo = c.seqNo;
        node.flags = c.flags;
        node.startOffset = 10;
        // Equal offsets make a node without text: 10 to 10 here, against 10 to 50.
        node.endOffset = c.empty ? 10 : 50;
        for (std::int16_t mode = 0; mode < 4; ++mode) {
            EXPECT_EQ(isJumpTarget(node, mode), c.targetByMode[mode])
                << c.name << ", mode " << mode;
        }
    }
}

TEST(JumpTargetTest, WalksPassHiddenNodesAndStopAtTheEnds) {
    BuiltLog log{room(),          message(1), message(2, 0, kRead), separator(),
                 emptyMessage(4), message(5), room(u8"別室"),       message(1, 0, kRead)};
    log[5].seqNo = 0;  // hidden
    // Behind row 1 come a read message, a separator, an empty message, a hidden one, a heading and
    // a read message, so the walk runs to the end node at index 8.
    EXPECT_EQ(nextTarget(&log[1], kJumpUnreadMessages), &log[8]) << "nothing unread follows";
    EXPECT_EQ(nextTarget(&log[1], kJumpAll), &log[2]);
    EXPECT_EQ(nextTarget(&log[2], kJumpAll), &log[6]);
    EXPECT_EQ(nextTarget(&log[8], kJumpAll), &log[8]);
    EXPECT_EQ(previousTarget(&log[7], kJumpUnreadMessages), &log[1]);
    EXPECT_EQ(previousTarget(&log[7], kJumpUnreadItems), &log[6]);
    EXPECT_EQ(previousTarget(&log[1], kJumpMessages), &log[0]) << "the first item ends a walk";
    EXPECT_EQ(previousTarget(&log[0], kJumpMessages), &log[0]);
}

// 次の未読項目へ steps by mode 2 unless the jump mode is 3.
TEST(UnreadJumpTest, UsesModeTwoUnlessTheJumpModeIsThree) {
    struct Case {
        std::int16_t jumpMode;
        std::size_t from;
        bool forward;
        std::size_t to;  // 99: the cursor stays
    };
    // From row 1 the unread heading at row 3 stops only kJumpUnreadItems; kJumpAll and
    // kJumpMessages go on to the unread message at row 5. From there a forward jump still moves,
    // to the end node at 6, and from the end node it stays.
    const Case cases[] = {
        {kJumpAll, 1, true, 5},         {kJumpMessages, 1, true, 5},
        {kJumpUnreadItems, 1, true, 3}, {kJumpUnreadItems, 5, false, 3},
        {kJumpAll, 5, false, 1},        {kJumpAll, 6, true, 99},
        {kJumpAll, 0, false, 99},       {kJumpAll, 5, true, 6},
    };
    for (const Case& c : cases) {
        BuiltLog log{room(),         message(1),           message(2, 0, kRead),
                     room(u8"別室"), message(1, 0, kRead), message(2)};
        log.doc.view.jumpMode = c.jumpMode;
        log.doc.view.current = &log[c.from];
        TitleNode* moved = c.forward ? jumpToNextUnread(log.doc) : jumpToPreviousUnread(log.doc);
        TitleNode* expected = c.to == 99 ? &log[c.from] : &log[c.to];
        EXPECT_EQ(moved, c.to == 99 ? nullptr : expected) << c.jumpMode << " from " << c.from;
        EXPECT_EQ(log.doc.view.current, expected) << c.jumpMode << " from " << c.from;
        // The mode used for the step must not leak into the stored jump mode.
        EXPECT_EQ(log.doc.view.jumpMode, c.jumpMode);
        EXPECT_TRUE(log.ui.messages().empty()) << "unread jumps are silent";
    }
}

TEST(ImmediatelyPreviousTest, TwiceReturnsToWhereItStarted) {
    BuiltLog log{room(), message(1), message(2)};
    EXPECT_EQ(jumpToImmediatelyPrevious(log.doc), nullptr) << "no previous item yet";
    log.doc.view.current = &log[2];
    log.doc.view.previous = &log[1];
    EXPECT_EQ(jumpToImmediatelyPrevious(log.doc), &log[1]);
    // The jump swaps the current and the previous item, which is why a second call goes back.
    EXPECT_EQ(log.doc.view.previous, &log[2]);
    EXPECT_EQ(jumpToImmediatelyPrevious(log.doc), &log[2]);
    EXPECT_EQ(log.doc.view.previous, &log[1]);

    log[1].seqNo = 0;  // hidden by a mode change since
    EXPECT_EQ(jumpToImmediatelyPrevious(log.doc), nullptr);
    EXPECT_EQ(log.doc.view.current, &log[2]);
}

TEST(ParentTitleJumpTest, StepsAtLeastOnceToTheNearestHeading) {
    BuiltLog log{message(1), room(),         message(1), separator(),
                 message(3), room(u8"別室"), message(1)};
    struct Case {
        std::size_t from;
        bool forward;
        std::size_t to;
    };
    // Without a further heading the walk ends at the first or the last node: from heading 1 back
    // to message 0, from heading 5 on to the end node 7. Standing on a heading does not count as
    // arriving, so 1 goes on to 5.
    for (Case c : {Case{4, false, 1}, Case{1, false, 0}, Case{0, false, 0}, Case{2, true, 5},
                   Case{1, true, 5}, Case{5, true, 7}, Case{7, true, 7}}) {
        log.doc.view.current = &log[c.from];
        TitleNode* moved =
            c.forward ? jumpToNextParentTitle(log.doc) : jumpToPreviousParentTitle(log.doc);
        EXPECT_EQ(log.doc.view.current, &log[c.to]) << c.from << (c.forward ? " on" : " back");
        EXPECT_EQ(moved, c.from == c.to ? nullptr : &log[c.to]);
    }
    EXPECT_TRUE(log.ui.messages().empty());
}

TEST(TagJumpTest, TheNearestListedTagOrAMessage) {
    BuiltLog log{room(),     message(1, 0, kTag), message(2, 0, kTag),
                 message(3), message(4, 0, kTag), message(5)};
    log[4].seqNo = 0;  // a hidden tag is passed over
    log.doc.view.current = &log[3];
    EXPECT_EQ(jumpToPreviousTag(log.doc), &log[2]);
    EXPECT_EQ(jumpToPreviousTag(log.doc), &log[1]);
    EXPECT_EQ(jumpToPreviousTag(log.doc), nullptr);
    EXPECT_EQ(jumpToNextTag(log.doc), &log[2]);
    EXPECT_EQ(jumpToNextTag(log.doc), nullptr);
    EXPECT_EQ(log.doc.view.current, &log[2]);
    // Two of the five jumps fail, one in each direction, and each of these reports once.
    EXPECT_EQ(log.ui.errors(), Strings(2, "ﾀｸﾞが見つかりません"));

    BuiltLog untagged{room(), message(1)};
    EXPECT_EQ(jumpToNextTag(untagged.doc), nullptr);
    EXPECT_EQ(untagged.ui.errors(), Strings{"ﾀｸﾞが見つかりません"});
}

TEST(CommentSourceTest, LooksBackThroughTheSameKindUnderTheSameHeading) {
    struct Case {
        const char* name;
        std::size_t from;
    };
    // Message 6 names number 1, which exists only under the first heading, and message 7 has a
    // commentTo of 0, which stands for no comment.
    BuiltLog log{room(),        message(1),    message(2, 1), separator(),
                 message(3, 2), message(4, 9), message(5),
                 room(),  // the room visited again
                 message(6, 1), message(7, 0)};
    log[2].seqNo = 0;  // hidden: message 3 does not find it
    const Case cases[] = {
        {"the commented item hidden", 4},
        {"a number not in the log", 5},
        {"no comment", 9},
        {"in another visit", 8},
    };
    for (const Case& c : cases) {
        log.doc.view.current = &log[c.from];
        EXPECT_EQ(jumpToCommentSource(log.doc), nullptr) << c.name;
        EXPECT_EQ(log.doc.view.current, &log[c.from]) << c.name;
    }
    EXPECT_EQ(log.ui.errors(), Strings(4, "コメント元はありません"));

    // Lists the node again; 3 is its place in the log counted from one.
    log[2].seqNo = 3;
    log.doc.view.current = &log[4];
    EXPECT_EQ(jumpToCommentSource(log.doc), &log[2]) << "past the separator";
    EXPECT_EQ(jumpToCommentSource(log.doc), &log[1]);
}

// The comment tree gathers a room's visits under its first heading: there the source of a
// reply captured in a later visit is found.
TEST(CommentSourceTest, FindsAnotherVisitOnlyUnderOneHeading) {
    BuiltLog log{room(), message(1), room(), message(2, 1)};
    log.doc.view.current = &log[3];
    EXPECT_EQ(jumpToCommentSource(log.doc), nullptr);

    // The arrangement's order: the second heading empty at the end, the reply under the first.
    TitleNode& first = log[0];
    TitleNode& again = log[2];
    TitleNode& reply = log[3];
    // The end node is tied to the second heading first, while reply.next still points to it; that
    // link is overwritten below. The finished chain runs 0, 1, 3, 2, end.
    again.next = reply.next;
    reply.next->prev = &again;
    log[1].next = &reply;
    reply.prev = &log[1];
    reply.next = &again;
    again.prev = &reply;
    // Relinking the neighbours leaves the parent as it was, so the reply is put under the first
    // heading separately.
    reply.parent = &first;
    EXPECT_EQ(jumpToCommentSource(log.doc), &log[1]);
}

// The ID mode hides the headings; the section still bounds the walk.
TEST(CommentSourceTest, StopsAtAnItemOfAnotherSectionWhenHeadingsAreHidden) {
    BuiltLog log{room(), message(1), room(), message(2, 1)};
    // Only the sequence numbers change; the messages keep their parents, which still differ and
    // end the walk before message 1.
    log[0].seqNo = 0;
    log[2].seqNo = 0;
    log.doc.view.current = &log[3];
    EXPECT_EQ(jumpToCommentSource(log.doc), nullptr);
    EXPECT_EQ(log.doc.view.current, &log[3]);
}

TEST(CommentSourceTest, StopsAtAnItemOfAnotherKind) {
    BuiltLog log{room(), message(1), mail(2), message(3, 1)};
    // Gives the mail the same heading as the reply, so that its kind alone can end the walk.
    log[2].parent = log[3].parent;
    log.doc.view.current = &log[3];
    EXPECT_EQ(jumpToCommentSource(log.doc), nullptr);
    EXPECT_EQ(log.ui.errors(), Strings{"コメント元はありません"});
}

TEST(ParentCommentTest, CrossesHeadingsButStopsAtAnotherKind) {
    BuiltLog log{{.kind = kKindMailHeading},
                 mail(1),
                 room(),
                 message(1),
                 message(2),
                 separator(),
                 message(3),
                 room(u8"別室"),
                 message(4),
                 message(5)};
    // A depth of 0 marks a thread start. Messages 2, 3 and 5 are replies, so going back from row 6
    // the walk passes the separator and row 4 and stops at row 3.
    log[4].depth = 1;
    log[6].depth = 2;
    log[8].seqNo = 0;  // a hidden thread start
    log[9].depth = 1;
    log.doc.view.current = &log[6];
    EXPECT_EQ(jumpToPreviousParentComment(log.doc), &log[3]);
    EXPECT_EQ(jumpToPreviousParentComment(log.doc), nullptr) << "the mail ends the walk";
    log.doc.view.current = &log[4];
    // Behind row 4 lie only a separator, replies, a heading and the hidden thread start, so the
    // walk runs out and the current item stays put for the next call.
    EXPECT_EQ(jumpToNextParentComment(log.doc), nullptr) << "past the end";
    log[8].seqNo = 9;
    EXPECT_EQ(jumpToNextParentComment(log.doc), &log[8]) << "across a heading";
    EXPECT_EQ(log.ui.errors(), Strings(2, "親コメントはありません"));
}

// Nothing to stand on: no jump may fail on an empty document.
TEST(JumpRobustnessTest, AnEmptyDocumentGoesNowhere) {
    BuiltLog log{};
    log.doc.view.current = nullptr;
    // The braced list deduces a single function pointer type, so a jump can join it only with the
    // same signature.
    for (auto jump :
         {jumpToImmediatelyPrevious, jumpToPreviousUnread, jumpToNextUnread,
          jumpToPreviousParentTitle, jumpToNextParentTitle, jumpToPreviousTag, jumpToNextTag,
          jumpToCommentSource, jumpToPreviousParentComment, jumpToNextParentComment}) {
        EXPECT_EQ(jump(log.doc), nullptr);
    }
}

}  // namespace
}  // namespace kelm
