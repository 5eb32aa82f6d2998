/*
 * Checks the two modes that narrow a log to one sender: one lists only what that sender wrote, the
 * other the whole threads the sender took part in. Each test arranges its own log from the shared
 * rows, puts the current item on a row and enters the mode, which takes the sender from there and
 * hands the ID back through a string. The tests then compare the listed nodes and the display mode
 * or, on a refusal, check that nothing changed.
 */
#include "views/id_mode.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "arranged_log.h"
#include "text/encoding.h"
#include "views/comment_tree.h"

namespace kelm {
namespace {

using test::ArrangedLog;
using test::ArrangedRow;
using test::roomTitle;

using Strings = std::vector<std::string>;

const TreeGlyphs kGlyphs = builtInTreeGlyphs();

ArrangedRow room(int number) {
    return {.kind = kKindRoomHeading, .senderId = "", .title = roomTitle(number)};
}

// The kind is left to the row's default, which numbers() prints as 4.
ArrangedRow by(std::string id, std::int32_t no, std::int32_t commentTo = 0) {
    return {.msgNo = no, .commentTo = commentTo, .senderId = std::move(id)};
}

// Writes each listed node as kind:number, so that a message and a news entry with equal numbers
// stay apart; the end node is left out.
Strings numbers(const ArrangedLog& log) {
    Strings out;
    for (const TitleNode* n : log.listed())
        if (n->kind != kKindEnd)
            out.push_back(std::to_string(n->kind) + ":" + std::to_string(n->msgNo));
    return out;
}

// The tests address nodes by row index, so a row put in between would shift log[5] and log[7]. The
// comment links make the threads 1-2-3, 4-5 and 6-8, and the last row's ID begins with AAA so that
// a mere prefix match would show up as 5:10.
const std::vector<ArrangedRow> kRows{
    room(1),
    by("AAA", 1),
    by("BBB", 2, 1),
    by("CCC", 3, 2),
    by("BBB", 4),
    by("AAA", 5, 4),
    by("CCC", 6),
    {.kind = kKindSeparator, .senderId = "AAA", .title = "gap"},
    by("BBB", 8, 6),
    {.kind = kKindNewsHeading, .senderId = "", .title = "news"},
    {.kind = kKindNewsEntry, .msgNo = 9, .senderId = "AAA", .title = "by AAA"},
    {.kind = kKindNewsEntry, .msgNo = 10, .senderId = "AAAAAAAA", .title = "longer ID"},
};

TEST(IdMode, ListsWhatTheCurrentItemsSenderWrote) {
    ArrangedLog log(kRows);
    log.doc.view.current = &log[5];
    std::string id;

    EXPECT_EQ(enterIdMode(log.doc, log.settings, id), 1);

    EXPECT_EQ(id, "AAA");
    EXPECT_EQ(log.doc.displayMode, 2);
    // The separator carries the ID but no text.
    EXPECT_EQ(numbers(log), (Strings{"4:1", "4:5", "5:9"}));
    EXPECT_EQ(log.doc.arrangeCursor, &log[1]);
    test::expectWellFormed(log.doc);
}

TEST(IdMode, LeavesATreeFirstSoThatTitlesArePlain) {
    ArrangedLog log(kRows);
    ASSERT_NE(enterCommentTree(log.doc, log.settings, kGlyphs, TreeEntry::Menu), nullptr);
    // Set after the tree is entered, so that BBB is the sender whatever item the tree left
    // current.
    log.doc.view.current = &log[2];
    std::string id;

    EXPECT_EQ(enterIdMode(log.doc, log.settings, id), 1);

    EXPECT_EQ(numbers(log), (Strings{"4:2", "4:4", "4:8"}));
    for (const TitleNode* n : log.listed()) EXPECT_EQ(n->savedTitle[0], '\0');
}

TEST(IdMode, AnItemWithoutTextIsNoSenderToListBy) {
    ArrangedLog log(kRows);
    log.doc.view.current = &log[7];
    std::string id = "kept";

    EXPECT_EQ(enterIdMode(log.doc, log.settings, id), 0);

    EXPECT_EQ(id, "kept");
    EXPECT_EQ(log.doc.displayMode, 6);
    EXPECT_EQ(log.listed().size(), log.all().size());
}

TEST(CommentAndId, ListsEveryThreadTheSenderTookPartInWhole) {
    ArrangedLog log(kRows);
    log.doc.view.current = &log[5];
    std::string id;

    EXPECT_EQ(enterCommentAndId(log.doc, log.settings, kGlyphs, id), 1);

    EXPECT_EQ(id, "AAA");
    EXPECT_EQ(log.doc.displayMode, 3);
    // Threads 1-2-3 and 4-5 with the other senders' replies; 6-8 has no message of AAA; the
    // news entry is AAA's own.
    EXPECT_EQ(numbers(log), (Strings{"4:1", "4:2", "4:3", "4:4", "4:5", "5:9"}));
    EXPECT_EQ(log.doc.view.current, &log[5]);
    // A nonzero sequence number means that the current item is still listed.
    EXPECT_NE(log[5].seqNo, 0);
    test::expectWellFormed(log.doc);
}

TEST(CommentAndId, AnItemWithoutIdOrTextChangesNothing) {
    struct Case {
        std::size_t current;
        bool clearId;
    };
    // Row 7 has an ID but no text, row 1 is a message whose ID is wiped below, so each half of the
    // condition is refused by itself.
    for (const Case c : {Case{7, false}, Case{1, true}}) {
        SCOPED_TRACE(c.current);
        ArrangedLog log(kRows);
        log.doc.view.current = &log[c.current];
        if (c.clearId) std::memset(log[c.current].senderId, 0, sizeof log[c.current].senderId);
        std::string id;

        EXPECT_EQ(enterCommentAndId(log.doc, log.settings, kGlyphs, id), 0);

        EXPECT_EQ(log.ui.errors(), Strings{"IDがないので無効です"});
        EXPECT_EQ(log.doc.displayMode, 6);
        EXPECT_EQ(log.listed().size(), log.all().size());
    }
}

}  // namespace
}  // namespace kelm
