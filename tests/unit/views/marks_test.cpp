/*
 * Checks the commands that set and clear selection, deletion, tag and read marks on a small list
 * of title rows. A test builds a BuiltLog from rows, queues Yes or No in its recording user
 * interface, runs a command, and then compares the returned MarkResult, the node flags, the
 * questions and errors shown, and often the document's counters. Deletion and tag commands work on
 * the selection where there is a fitting one; otherwise setting takes the current item and
 * cancelling takes all marks. The node after the last given row is the end of the list, so log[n]
 * is valid for n rows.
 */
#include "views/marks.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "built_log.h"

namespace kelm {
namespace {

using test::BuiltLog;
using test::expectCountersMatch;
using test::LogRow;
using Strings = std::vector<std::string>;

constexpr std::uint16_t kSel = NodeFlag::Selected;
constexpr std::uint16_t kDel = NodeFlag::Deleted;
constexpr std::uint16_t kTag = NodeFlag::Tagged;
constexpr std::uint16_t kRead = NodeFlag::Read;

// True when at least one of the given bits is set, so a combined mask does not ask for all of
// them.
bool has(const TitleNode& node, std::uint16_t flag) {
    return (node.flags & flag) != 0;
}

constexpr LogRow heading(std::uint16_t flags = 0) {
    return {.kind = kKindRoomHeading, .title = u8"会議室", .flags = flags};
}
constexpr LogRow message(std::int32_t no, std::uint16_t flags = 0) {
    return {.kind = kKindForumMessage, .msgNo = no, .flags = flags};
}
constexpr LogRow separator() {
    return {.kind = kKindSeparator};
}
constexpr LogRow emptyMessage(std::int32_t no) {
    return {.kind = kKindForumMessage, .msgNo = no, .empty = true};
}

// A room with three messages, the second without text, then a separator and a fourth.
std::unique_ptr<BuiltLog> roomLog() {
    // Uses new because make_unique cannot forward a braced list of rows. The end item becomes row
    // 6, after the six rows given here.
    return std::unique_ptr<BuiltLog>(
        new BuiltLog{heading(), message(1), emptyMessage(2), message(3), separator(), message(5)});
}

// Of the two values used here, 3 keeps the selection after a command has worked on it and 1 drops
// it. Tests that leave the settings alone also expect it to be dropped.
void keepSelection(Settings& settings, bool keep) {
    settings.SakujyoMode = static_cast<std::int16_t>(keep ? 3 : 1);
}

TEST(SelectTest, TogglesTheCurrentItemButNeverTheEndAndLeavesASeparator) {
    struct Case {
        std::size_t row;
        MarkResult result;
        bool selected;
    };
    // Row 1 is a message, row 0 the heading, row 4 the separator and row 6 the end. The separator
    // reports Done although it gets no mark, so the result alone does not tell whether something
    // was selected.
    for (Case c : {Case{1, MarkResult::Done, true}, Case{0, MarkResult::Done, true},
                   Case{4, MarkResult::Done, false}, Case{6, MarkResult::Nothing, false}}) {
        // Built anew for each case, so that a mark left by one case cannot change the counters of
        // the next.
        std::unique_ptr<BuiltLog> log = roomLog();
        log->doc.view.current = &(*log)[c.row];
        EXPECT_EQ(selectCurrent(log->doc), c.result) << "row " << c.row;
        EXPECT_EQ(has((*log)[c.row], kSel), c.selected) << "row " << c.row;
        expectCountersMatch(log->doc);
        if (c.selected) {
            EXPECT_EQ(selectCurrent(log->doc), MarkResult::Done);
            EXPECT_FALSE(has((*log)[c.row], kSel)) << "select toggles";
        }
    }
}

TEST(SelectTest, SelectAllAndInvertTakeOnlyListedItemsWithText) {
    BuiltLog log{heading(), message(1), emptyMessage(2), message(3), separator(), message(5)};
    log[3].seqNo = 0;  // hidden by the display mode
    EXPECT_EQ(selectAll(log.doc), MarkResult::Done);
    // Rows 0, 1 and 5 are taken. Row 2 has no text, row 3 is hidden, row 4 is a separator and row
    // 6 is the end.
    const std::vector<bool> all = {true, true, false, false, false, true, false};
    for (std::size_t i = 0; i < all.size(); ++i) EXPECT_EQ(has(log[i], kSel), all[i]) << i;
    expectCountersMatch(log.doc);

    // The flag is cleared by hand, so the counter has to be lowered with it; otherwise the
    // inversion would start from a count that does not match the marks.
    log[5].flags &= ~kSel;
    --log.doc.selectedCount;
    EXPECT_EQ(invertSelection(log.doc), MarkResult::Done);
    // Before the call rows 0 and 1 were selected and row 5 was not, so the three swap. Rows 2, 3,
    // 4 and 6 were unselected too, yet inverting does not select them.
    const std::vector<bool> inverted = {false, false, false, false, false, true, false};
    for (std::size_t i = 0; i < inverted.size(); ++i) {
        EXPECT_EQ(has(log[i], kSel), inverted[i]) << i;
    }
    expectCountersMatch(log.doc);
}

// Done is returned after No as well as after Yes, so only the counter shows whether the selection
// went.
TEST(SelectTest, CancelSelectionAsksWithTheCountAndIsDoneEitherWay) {
    BuiltLog log{heading(), message(1, kSel), message(2), message(3, kSel)};
    log.ui.answer(false);
    EXPECT_EQ(cancelSelection(log.doc), MarkResult::Done);
    EXPECT_EQ(log.doc.selectedCount, 2);
    log.ui.answer(true);
    EXPECT_EQ(cancelSelection(log.doc), MarkResult::Done);
    EXPECT_EQ(log.doc.selectedCount, 0);
    expectCountersMatch(log.doc);
    // The parentheses matter: Strings(2, text) holds two equal entries, one for each question,
    // while braces list the entries one by one.
    EXPECT_EQ(log.ui.questions(), Strings(2, "2件の選択を取り消しますか"));

    // With nothing left to cancel, the command reports an error and returns Nothing.
    EXPECT_EQ(cancelSelection(log.doc), MarkResult::Nothing);
    EXPECT_EQ(log.ui.errors(), Strings{"取り消しができません"});
}

// Nothing is selected here, so deleteItems falls back to the current item, which it toggles
// without asking. CurrentOnly tells this path apart from Done, the result for a selection.
TEST(DeleteTest, OnTheCurrentItemToggles) {
    BuiltLog log{heading(), message(1), separator(), message(3)};
    log.doc.view.current = &log[1];
    EXPECT_EQ(deleteItems(log.doc, log.settings), MarkResult::CurrentOnly);
    EXPECT_TRUE(has(log[1], kDel));
    EXPECT_EQ(deleteItems(log.doc, log.settings), MarkResult::CurrentOnly);
    EXPECT_FALSE(has(log[1], kDel));

    log.doc.view.current = &log[2];
    EXPECT_EQ(deleteItems(log.doc, log.settings), MarkResult::CurrentOnly);
    EXPECT_FALSE(has(log[2], kDel)) << "a separator is never marked";
    // Row 4 is the end item, which gives Nothing, while the separator above still gives
    // CurrentOnly.
    log.doc.view.current = &log[4];
    EXPECT_EQ(deleteItems(log.doc, log.settings), MarkResult::Nothing);
    EXPECT_FALSE(has(log[4], kDel));
    expectCountersMatch(log.doc);
    EXPECT_TRUE(log.ui.messages().empty());
}

// Row 2 is already deleted but still counts in the question, which names the 3 selected rows.
// Marking it again must not count it twice: deletedCount goes from 1 to 3, not to 4, and
// expectCountersMatch would notice the difference.
TEST(DeleteTest, TheSelectionAfterAQuestionKeepingItWhenAsked) {
    for (bool keep : {false, true}) {
        BuiltLog log{heading(), message(1, kSel), message(2, kSel | kDel), message(3),
                     message(4, kSel)};
        keepSelection(log.settings, keep);
        log.ui.answer(false);
        EXPECT_EQ(deleteItems(log.doc, log.settings), MarkResult::Nothing);
        // After No the only deletion is the one row 2 was built with.
        EXPECT_EQ(log.doc.deletedCount, 1);

        log.ui.answer(true);
        EXPECT_EQ(deleteItems(log.doc, log.settings), MarkResult::Done);
        EXPECT_EQ(log.ui.questions(), Strings(2, "3件を削除指定しますか"));
        for (std::size_t i : {1, 2, 4}) {
            EXPECT_TRUE(has(log[i], kDel)) << i;
            EXPECT_EQ(has(log[i], kSel), keep) << i;
        }
        EXPECT_FALSE(has(log[3], kDel));
        expectCountersMatch(log.doc);
    }
}

// With the unread memory on, a heading followed by a live item of its section stays.
TEST(DeleteTest, TheUnreadMemoryKeepsAHeadingWithALiveItem) {
    // The first following item that is not itself selected decides. With row 1 deleted, the
    // heading goes although row 2 is live; with row 1 selected, the search passes on to the live
    // row 2 and the heading stays. With both selected the section has nothing left to keep it.
    struct Case {
        const char* name;
        std::uint8_t unreadMode;
        std::uint16_t headingFlags;
        std::uint16_t firstItemFlags;
        std::uint16_t secondItemFlags;
        bool headingDeleted;
    };
    const Case cases[] = {
        {"current, memory off", 0, 0, 0, 0, true},
        {"current, live item after it", 1, 0, 0, 0, false},
        {"current, deleted item after it", 1, 0, kDel, 0, true},
        {"selection, live item after it", 1, kSel, 0, 0, false},
        {"selection, its first item selected too", 1, kSel, kSel, 0, false},
        {"selection, every item selected", 1, kSel, kSel, kSel, true},
        {"selection, next unselected item deleted", 1, kSel, kDel, 0, true},
        {"selection, memory off", 0, kSel, 0, 0, true},
    };
    for (const Case& c : cases) {
        // The second heading at row 3 closes the section, so the live message at row 4 must not
        // keep the first heading. The cursor is not moved: the cases without a selection rely on
        // the log starting at row 0.
        BuiltLog log{heading(c.headingFlags), message(1, c.firstItemFlags),
                     message(2, c.secondItemFlags), heading(), message(1)};
        log.doc.unreadMode = c.unreadMode;
        // Only a selection leads to a question; the cases on the current item need no answer.
        if (log.doc.selectedCount > 0) log.ui.answer(true);
        deleteItems(log.doc, log.settings);
        EXPECT_EQ(has(log[0], kDel), c.headingDeleted) << c.name;
        // A heading that is kept loses its selection all the same.
        EXPECT_FALSE(has(log[0], kSel)) << c.name;
        expectCountersMatch(log.doc);
    }
}

// Runs through both forms in turn. Rows 1 to 3 are selected and deleted, and row 4 is deleted
// only. The first cancel takes the three selected deletions; after that the kept selection holds
// no deletion, so the next cancels turn to all that remain, which is row 4.
TEST(CancelDeletionTest, TheSelectedDeletionsWhenThereAreAnyElseAll) {
    BuiltLog log{heading(), message(1), message(2), message(3), message(4, kDel)};
    keepSelection(log.settings, true);
    // Selected through the command rather than by builder flags, so the counter follows from
    // selectCurrent itself.
    for (std::size_t i : {1, 2, 3}) {
        log.doc.view.current = &log[i];
        selectCurrent(log.doc);
    }
    log.ui.answer(true);
    EXPECT_EQ(deleteItems(log.doc, log.settings), MarkResult::Done);
    // The three rows just deleted and row 4, which was built with its mark.
    EXPECT_EQ(log.doc.deletedCount, 4);
    EXPECT_EQ(log.doc.selectedCount, 3);

    log.ui.answer(true);
    EXPECT_EQ(cancelDeletion(log.doc, log.settings), MarkResult::Done);
    for (std::size_t i : {1, 2, 3}) {
        EXPECT_FALSE(has(log[i], kDel)) << i;
        EXPECT_TRUE(has(log[i], kSel)) << "the selection is kept: " << i;
    }
    EXPECT_TRUE(has(log[4], kDel));

    // The three rows are still selected at this point, yet the question names one item, the
    // deletion of row 4.
    log.ui.answer(false);
    EXPECT_EQ(cancelDeletion(log.doc, log.settings), MarkResult::Done);
    EXPECT_TRUE(has(log[4], kDel)) << "No changes nothing";
    log.ui.answer(true);
    EXPECT_EQ(cancelDeletion(log.doc, log.settings), MarkResult::Done);
    EXPECT_FALSE(has(log[4], kDel));
    // The outer parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(log.ui.questions(),
              (Strings{"3件を削除指定しますか", "3件の削除指定を取り消しますか",
                       "1件の削除指定を取り消しますか", "1件の削除指定を取り消しますか"}));
    expectCountersMatch(log.doc);

    EXPECT_EQ(cancelDeletion(log.doc, log.settings), MarkResult::Nothing);
    EXPECT_EQ(log.ui.errors(), Strings{"取り消しができません"});
}

// Row 1 is both selected and deleted, so it alone is taken and loses both marks. Row 2 is deleted
// but not selected and stays as it is.
TEST(CancelDeletionTest, TheSelectedFormDropsTheSelectionUnlessKept) {
    BuiltLog log{heading(), message(1, kSel | kDel), message(2, kDel)};
    log.ui.answer(true);
    cancelDeletion(log.doc, log.settings);
    EXPECT_FALSE(has(log[1], kDel));
    EXPECT_FALSE(has(log[1], kSel));
    EXPECT_TRUE(has(log[2], kDel));
    expectCountersMatch(log.doc);
}

// A stretch of text that belongs to no item is deleted by the loader without being counted;
// cancelling the user's deletions must neither revive it nor leave a counted mark behind.
TEST(CancelDeletionTest, LeavesDiscardedStretchesAlone) {
    // Row 1 gets its Deleted flag while the log is built, yet deletedCount stays 0. A discarded
    // stretch is therefore the case where flag and counter differ on purpose.
    BuiltLog log{heading(), {.kind = kKindDiscarded}, message(1), message(2)};
    ASSERT_TRUE(has(log[1], kDel));
    ASSERT_EQ(log.doc.deletedCount, 0);
    log.doc.view.current = &log[3];
    deleteItems(log.doc, log.settings);

    log.ui.answer(true);
    EXPECT_EQ(cancelDeletion(log.doc, log.settings), MarkResult::Done);
    EXPECT_FALSE(has(log[3], kDel));
    EXPECT_TRUE(has(log[1], kDel));
    // The count went from 0 to 1 with row 3 and back. Clearing row 1 as well would have brought it
    // to -1 or left the flag and counter rules at odds.
    EXPECT_EQ(log.doc.deletedCount, 0);
    EXPECT_EQ(log.ui.questions(), Strings{"1件の削除指定を取り消しますか"});
}

TEST(TagTest, TheCurrentItemTogglesAndMarksItsFile) {
    BuiltLog log{heading(), message(1), separator(), message(3)};
    // Emptied first, so that a set entry can only come from the command under test. The rows
    // belong to file 1 unless a test changes their fileIndex.
    log.doc.fileFlags.fill(0);
    log.doc.view.current = &log[1];
    EXPECT_EQ(setTags(log.doc, log.settings), MarkResult::CurrentOnly);
    EXPECT_TRUE(has(log[1], kTag));
    EXPECT_EQ(log.doc.fileFlags[1], kFileSaveState);
    EXPECT_EQ(setTags(log.doc, log.settings), MarkResult::CurrentOnly);
    EXPECT_FALSE(has(log[1], kTag));

    // Row 2 is the separator and row 4 the end. Unlike deleteItems, which returns CurrentOnly for
    // a separator, setTags refuses both with an error.
    for (std::size_t row : {2, 4}) {
        log.doc.view.current = &log[row];
        EXPECT_EQ(setTags(log.doc, log.settings), MarkResult::Nothing) << row;
        EXPECT_FALSE(has(log[row], kTag)) << row;
    }
    EXPECT_EQ(log.ui.errors(), Strings(2, "ﾀｸﾞ設定ができません"));
    expectCountersMatch(log.doc);
}

// Tagging a selection sets the mark and does not toggle it: row 2 is tagged beforehand, counts
// among the 2 items asked about and is still tagged afterwards.
TEST(TagTest, TheSelectionAfterAQuestion) {
    for (bool keep : {false, true}) {
        BuiltLog log{heading(), message(1, kSel), message(2, kSel | kTag), message(3)};
        keepSelection(log.settings, keep);
        log.ui.answer(false);
        EXPECT_EQ(setTags(log.doc, log.settings), MarkResult::Nothing);
        EXPECT_FALSE(has(log[1], kTag));
        log.ui.answer(true);
        EXPECT_EQ(setTags(log.doc, log.settings), MarkResult::Done);
        EXPECT_EQ(log.ui.questions(), Strings(2, "2件をタグ設定しますか"));
        EXPECT_TRUE(has(log[1], kTag));
        EXPECT_TRUE(has(log[2], kTag));
        EXPECT_FALSE(has(log[3], kTag));
        EXPECT_EQ(has(log[1], kSel), keep);
        expectCountersMatch(log.doc);
    }
}

// The first cancel finds one tag among the selected rows 1 and 3, removes it and deselects only
// row 1. Row 3 stays selected but has no tag, so the next cancels fall back to all tags, here the
// one on row 2.
TEST(TagTest, CancelTagsTakesTheSelectedTagsElseAll) {
    BuiltLog log{heading(), message(1, kTag | kSel), message(2, kTag), message(3, kSel)};
    log.ui.answer(true);
    EXPECT_EQ(cancelTags(log.doc, log.settings), MarkResult::Done);
    EXPECT_FALSE(has(log[1], kTag));
    EXPECT_FALSE(has(log[1], kSel));
    EXPECT_TRUE(has(log[2], kTag));
    EXPECT_TRUE(has(log[3], kSel)) << "a selected item without a tag is not concerned";

    log.ui.answer(false);
    // No also returns Done here; the tag still being there shows that nothing happened.
    EXPECT_EQ(cancelTags(log.doc, log.settings), MarkResult::Done);
    EXPECT_TRUE(has(log[2], kTag));
    log.ui.answer(true);
    cancelTags(log.doc, log.settings);
    EXPECT_FALSE(has(log[2], kTag));
    EXPECT_EQ(log.ui.questions(),
              (Strings{"1件のタグ設定を取り消しますか", "1件のタグ設定を取り消しますか",
                       "1件のタグ設定を取り消しますか"}));
    EXPECT_EQ(cancelTags(log.doc, log.settings), MarkResult::Nothing);
    EXPECT_EQ(log.ui.errors(), Strings{"取り消しができません"});
    expectCountersMatch(log.doc);
}

// In a list of logs the file last read need not be the item's: the item's own file must be
// the one whose reading state is saved.
TEST(TagTest, MarksTheFileOfTheItemNotTheFileLastRead) {
    // The first setTags takes the selected row 2 and, with the settings untouched, drops the
    // selection. Only because of that does the second call work on the current row 3.
    BuiltLog log{heading(), message(1), message(2, kSel), message(3)};
    log[2].fileIndex = 2;
    log[3].fileIndex = 3;
    log.doc.fileCount = 3;
    log.doc.fileFlags.fill(0);
    // Differs from the files of both tagged rows, so marking by currentFile would show up in entry
    // 1.
    log.doc.currentFile = 1;
    log.ui.answer(true);
    setTags(log.doc, log.settings);
    log.doc.view.current = &log[3];
    setTags(log.doc, log.settings);
    EXPECT_EQ(log.doc.fileFlags[1], 0);
    EXPECT_EQ(log.doc.fileFlags[2], kFileSaveState);
    EXPECT_EQ(log.doc.fileFlags[3], kFileSaveState);
}

TEST(ReadTest, UpToHereAndFromHereTouchOnlyListedItems) {
    BuiltLog log{heading(), message(1), message(2), heading(kRead), message(1), message(2)};
    log[1].seqNo = 0;  // hidden by the display mode
    log.doc.fileFlags.fill(0);
    // The cursor is on row 4, which is included in the range, and row 5 lies beyond it.
    log.doc.view.current = &log[4];
    log.ui.answer(false);
    EXPECT_EQ(readUpToHere(log.doc), MarkResult::Nothing);
    EXPECT_FALSE(has(log[4], kRead));
    log.ui.answer(true);
    EXPECT_EQ(readUpToHere(log.doc), MarkResult::Done);
    // Row 2 and the current row 4 become read. Row 3 is a heading that was read from the start,
    // the heading at row 0 is not marked, and row 1 is hidden.
    const std::vector<bool> read = {false, false, true, true, true, false};
    for (std::size_t i = 0; i < read.size(); ++i) EXPECT_EQ(has(log[i], kRead), read[i]) << i;
    EXPECT_EQ(log.doc.fileFlags[1], kFileSaveState);

    log.doc.view.current = &log[2];
    log.ui.answer(true);
    EXPECT_EQ(unreadFromHere(log.doc), MarkResult::Done);
    // Starting from row 2, the marks of rows 2 and 4 go, while the heading at row 3 inside the
    // range keeps its own.
    const std::vector<bool> unread = {false, false, false, true, false, false};
    for (std::size_t i = 0; i < unread.size(); ++i) {
        EXPECT_EQ(has(log[i], kRead), unread[i]) << "headings keep their mark: " << i;
    }
    log.ui.answer(false);
    EXPECT_EQ(unreadFromHere(log.doc), MarkResult::Nothing);
    EXPECT_EQ(log.ui.questions(),
              (Strings{"ここまでを既読としますか", "ここまでを既読としますか",
                       "以降の既読を取消しますか", "以降の既読を取消しますか"}));
}

TEST(ReadTest, InvertReadLeavesHeadingsAndTheEnd) {
    BuiltLog log{heading(), message(1)};
    log.doc.fileFlags.fill(0);
    // Row 0 is the heading and row 2 the end. Refusing them must leave the file's entry at 0 as
    // well, since no reading state has changed.
    for (std::size_t row : {0, 2}) {
        log.doc.view.current = &log[row];
        EXPECT_EQ(invertRead(log.doc), MarkResult::Nothing) << row;
        EXPECT_FALSE(has(log[row], kRead));
    }
    EXPECT_EQ(log.doc.fileFlags[1], 0);
    log.doc.view.current = &log[1];
    EXPECT_EQ(invertRead(log.doc), MarkResult::Done);
    EXPECT_TRUE(has(log[1], kRead));
    EXPECT_EQ(log.doc.fileFlags[1], kFileSaveState);
    EXPECT_EQ(invertRead(log.doc), MarkResult::Done);
    EXPECT_FALSE(has(log[1], kRead));
}

}  // namespace
}  // namespace kelm
