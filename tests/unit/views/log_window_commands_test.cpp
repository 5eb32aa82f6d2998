// The log window's Edit, Jump and Display commands: the operation each one runs and what the
// window does afterwards (bring the item into view, load it, repaint, lay out, menus).

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "document/display_mode.h"
#include "output/item_output.h"
#include "platform/posix_temporary_files.h"
#include "support/recording_launcher.h"
#include "text/encoding.h"
#include "unit/output/output_doubles.h"
#include "views/parent_title_line.h"
#include "views/window_commands.h"
#include "window_fixture.h"

namespace kelm {
namespace {

using test::cp932;
using test::hasRequest;
using test::hasRequestStarting;
using test::LogRow;
using test::WindowFixture;
using Strings = std::vector<std::string>;

// Sends command codes to the log window and checks what each one changes in the document and which
// requests it leaves with the recording hosts. CommandFixture starts every test from a loaded item
// and emptied request lists, so what is found afterwards comes from the test's own steps. Answers
// to dialogs and questions are queued before the command that asks for them, since the command
// runs to its end within the call. Items are compared by their row numbers in the log. Search
// strings and titles offered by dialogs are in CP932, while error messages are compared in UTF-8.
std::string utf8(std::u8string_view text) {
    return {reinterpret_cast<const char*>(text.data()), text.size()};
}

LogRow heading(std::u8string_view title) {
    return {.kind = kKindForumHeading, .title = title, .text = u8"案内"};
}
LogRow message(std::u8string_view title, std::uint16_t flags = 0) {
    return {.kind = kKindForumMessage, .title = title, .text = u8"本文", .flags = flags};
}

// Two rooms of six messages each in a horizontal split showing five titles; the cursor on
// the first message.
std::vector<LogRow> twoRooms() {
    // The rows come out as heading 0, messages 1 to 6, heading 7 and messages 8 to 13. The tests
    // name these numbers directly, so adding or moving a row changes their expected results.
    std::vector<LogRow> rows{heading(u8"会議室一")};
    for (int i = 0; i < 6; ++i) rows.push_back(message(u8"一の発言"));
    rows.push_back(heading(u8"会議室二"));
    for (int i = 0; i < 6; ++i) rows.push_back(message(u8"二の発言"));
    // Rows 3 and 10 are the only ones containing ガイド, one in each room, so a search has exactly
    // one hit before the second heading and one after it.
    rows[3].title = u8"ガイドの件";
    rows[10].title = u8"ガイド再び";
    return rows;
}

// Adds to the window fixture an open reader, a loaded current item and the lookup of row numbers.
// The constructor opens the reader first, because loading the item needs it, and sizes the window
// so that the visible title rows are known.
class CommandFixture : public WindowFixture {
public:
    explicit CommandFixture(const std::vector<LogRow>& rows = twoRooms()) : WindowFixture(rows) {
        EXPECT_EQ(log.doc.reader.open(log.doc.filePath), 0);
        log.doc.view.current = &log[1];
        window.setClientSize(640, 480);  // titles 0-82: five rows
        window.loadCurrentIntoContent();
        paintParentTitleLine(log.doc);
        // Preparation makes requests of its own; without this, tests that expect an empty list
        // would fail before their command had done anything.
        takeAll();
    }

    void takeAll() {
        windowHost.take();
        titleHost.take();
        contentHost.take();
    }
    int currentIndex() const { return indexOf(log.doc.view.current); }
    // Returns -1 for a node that is not in the log, a value no test expects, so a stray pointer
    // shows up as a failed comparison rather than as a plausible row.
    int indexOf(const TitleNode* node) const {
        auto found = std::find(log.nodes.begin(), log.nodes.end(), node);
        return found == log.nodes.end() ? -1 : static_cast<int>(found - log.nodes.begin());
    }
};

// One command run with row 1 current. activePane decides between stepping on and staying, and
// titlesRepainted is compared in both directions, so an unneeded full repaint fails as well as a
// missing one.
struct MarkCase {
    const char* name;
    int code;
    std::int16_t activePane;
    std::uint16_t flag;  // what the current item carries afterwards
    int currentAfter;
    bool titlesRepainted;  // everything rather than the two rows of the cursor
};

// Staying on the item does not by itself mean a full repaint: selecting in the content screen
// leaves the list alone, while deleting or tagging there repaints all of it. Selecting everything
// touches every row, so it repaints the list even from the title screen and does not step on.
const MarkCase kMarks[] = {
    // In the title screen the cursor goes on to the next title.
    {"selectInTitles", kCmdSelect, 0, NodeFlag::Selected, 2, false},
    {"selectInContent", kCmdSelect, 1, NodeFlag::Selected, 1, false},
    {"invertReadInTitles", kCmdInvertRead, 0, NodeFlag::Read, 2, false},
    {"deleteInTitles", kCmdDelete, 0, NodeFlag::Deleted, 2, false},
    {"deleteInContent", kCmdDelete, 1, NodeFlag::Deleted, 1, true},
    {"tagInTitles", kCmdSetTag, 0, NodeFlag::Tagged, 2, false},
    {"tagInContent", kCmdSetTag, 1, NodeFlag::Tagged, 1, true},
    {"selectAll", kCmdSelectAll, 0, NodeFlag::Selected, 1, true},
};

class LogWindowMarkCommands : public ::testing::TestWithParam<MarkCase> {};

TEST_P(LogWindowMarkCommands, RepaintTheListOrStepOn) {
    const MarkCase& c = GetParam();
    CommandFixture f;
    f.log.doc.view.activePane = c.activePane;
    EXPECT_TRUE(f.window.command(c.code));
    // Looks at row 1 by number, since the cursor may already have moved to row 2. The mask lets
    // other flags on the item be set.
    EXPECT_NE(f.log[1].flags & c.flag, 0);
    EXPECT_EQ(f.currentIndex(), c.currentAfter);
    EXPECT_EQ(hasRequest(f.titleHost.take(), "all"), c.titlesRepainted);
    EXPECT_FALSE(hasRequest(f.windowHost.take(), "menus"));
}

// The name field becomes part of the test's name, so it must be unique in the table and consist of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, LogWindowMarkCommands, ::testing::ValuesIn(kMarks),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LogWindowCommands, SelectionDeletedAfterTheQuestionRepaintsTheList) {
    CommandFixture f;
    f.log[2].flags |= NodeFlag::Selected;
    f.log[3].flags |= NodeFlag::Selected;
    // The flags are set directly, without the command that would count them, so the count has to
    // be brought into line by hand.
    f.log.doc.selectedCount = 2;
    f.log.ui.answer(true);
    EXPECT_TRUE(f.window.command(kCmdDelete));
    EXPECT_NE(f.log[3].flags & NodeFlag::Deleted, 0);
    // Deleting a selection leaves the cursor on row 1, unlike deleting the current item alone in
    // the title screen, which steps on.
    EXPECT_EQ(f.currentIndex(), 1);
    EXPECT_TRUE(hasRequest(f.titleHost.take(), "all"));
}

TEST(LogWindowCommands, JumpsBringTheItemIntoViewInTheirDirection) {
    struct Case {
        int code;
        int from;
        int to;
        std::int32_t titleTop;
    };
    // With five visible rows, going forward to 7 gives a top of 7 - 4 = 3, and going back to 7
    // gives 7 itself. The return to the previous item puts 12 on the middle row, with a top of 12
    // - 2 = 10.
    const Case cases[] = {
        // Forward: the new item on the last row; backward: on the first.
        {kCmdNextParentTitle, 1, 7, 3},
        {kCmdPreviousParentTitle, 13, 7, 7},
        {kCmdImmediatelyPrevious, 1, 12, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        CommandFixture f;
        f.log.doc.view.current = &f.log[c.from];
        f.log.doc.view.previous = &f.log[12];
        // Shows rows 0 to 4 or 9 to 13, so the starting item is in view and the target is not. A
        // target already in view would not test the scrolling.
        f.log.doc.view.titleTop = c.from < 5 ? 0 : 9;
        EXPECT_TRUE(f.window.command(c.code));
        EXPECT_EQ(f.currentIndex(), c.to);
        // Whichever jump it was, the item left behind becomes the previous one. In the last case
        // the two change places: 12 becomes current and 1 previous.
        EXPECT_EQ(f.indexOf(f.log.doc.view.previous), c.from);
        EXPECT_EQ(f.log.doc.view.titleTop, c.titleTop);
        EXPECT_TRUE(hasRequest(f.titleHost.take(), "all"));
        EXPECT_TRUE(hasRequest(f.windowHost.take(), "parent"));
    }
}

TEST(LogWindowCommands, JumpThatFindsNothingLeavesTheView) {
    CommandFixture f;
    // No row is tagged. The command still counts as taken; the failure appears only as an error
    // message, with no repaint of the titles.
    EXPECT_TRUE(f.window.command(kCmdNextTag));
    EXPECT_EQ(f.currentIndex(), 1);
    EXPECT_EQ(f.log.ui.errors(), Strings{utf8(u8"ﾀｸﾞが見つかりません")});
    EXPECT_EQ(f.titleHost.take(), Strings{});
}

TEST(LogWindowCommands, SearchDialogJumpsAndRemembersTheString) {
    CommandFixture f;
    // One answer is queued for three searches: the two that follow reuse the remembered string and
    // do not ask again.
    f.findDialogs.answer(FindButton::Next, cp932(u8"ガイド"));
    EXPECT_TRUE(f.window.command(kCmdFind));
    EXPECT_EQ(f.currentIndex(), 3);
    EXPECT_EQ(f.searchHistory.entries, Strings{cp932(u8"ガイド")});
    // 次検索 goes on without the dialog; 前検索 comes back.
    EXPECT_TRUE(f.window.command(kCmdFindNext));
    EXPECT_EQ(f.currentIndex(), 10);
    EXPECT_TRUE(f.window.command(kCmdFindPrevious));
    EXPECT_EQ(f.currentIndex(), 3);
    // Repeated searches record the item they leave just as other jumps do, so the way back from 10
    // makes 10 the previous item.
    EXPECT_EQ(f.indexOf(f.log.doc.view.previous), 10);
}

TEST(LogWindowCommands, SearchDialogStartsWithTheSelectedText) {
    CommandFixture f;
    // The range from 0 to 4 covers 一の, as each of the two characters takes two bytes in CP932.
    f.selection = {1, 1, 0, 4, f.log.doc.view.contentItem, false};
    f.findDialogs.answer(FindButton::Cancel, "");
    EXPECT_TRUE(f.window.command(kCmdFind));
    // The request is recorded although the dialog is cancelled, which lets the test see the text
    // it was opened with while the cursor stays put.
    ASSERT_EQ(f.findDialogs.jumpRequests().size(), 1u);
    EXPECT_EQ(f.findDialogs.jumpRequests()[0].text, cp932(u8"一の"));
    EXPECT_EQ(f.currentIndex(), 1);
}

TEST(LogWindowCommands, FailedSearchLeavesTheShownItemsTextInPlace) {
    CommandFixture f;
    // Copied into a string of its own, so the comparison after the command does not depend on what
    // the search did with itemText.
    const std::string shown(f.log.doc.itemText.line(0));
    // なし occurs in no title and no text of the log, so the narrowing finds nothing and the mode
    // must stay normal.
    f.findDialogs.answer(FindButton::Ok, cp932(u8"なし"),
                         SearchOptions{.narrowType = NarrowType::Or});
    EXPECT_TRUE(f.window.command(kCmdSearchMode));
    EXPECT_EQ(f.log.doc.displayMode, kModeNormal);
    EXPECT_EQ(f.log.doc.itemText.line(0), shown);
}

TEST(LogWindowCommands, HeadingListChoiceBecomesCurrent) {
    CommandFixture f;
    // The answer counts headings from 0, not rows: choice 1 is the second heading, which is row 7.
    f.headingDialog.answer(1);
    EXPECT_TRUE(f.window.command(kCmdHeadingList));
    EXPECT_EQ(f.currentIndex(), 7);
    ASSERT_EQ(f.headingDialog.offered().size(), 1u);
    EXPECT_EQ(f.headingDialog.offered()[0], (Strings{cp932(u8"会議室一"), cp932(u8"会議室二")}));

    f.headingDialog.answer(test::ScriptedHeadingDialog::kCancel);
    // The first choice moved the cursor and left requests behind; they are dropped so that the
    // empty list below speaks for the cancelled dialog alone.
    f.takeAll();
    EXPECT_TRUE(f.window.command(kCmdHeadingList));
    EXPECT_EQ(f.currentIndex(), 7);
    EXPECT_EQ(f.titleHost.take(), Strings{});
}

TEST(LogWindowCommands, ModesLayTheWindowOutAgain) {
    CommandFixture f;
    f.log[4].flags |= NodeFlag::Tagged;
    // Kept in step with the flag set directly above, as the marking command is not used here.
    f.log.doc.taggedCount = 1;
    EXPECT_TRUE(f.window.command(kCmdTagNarrowing));
    EXPECT_EQ(f.log.doc.displayMode, kModeTagNarrowing);
    // Row 1 is not tagged and so drops out of the narrowed list; the cursor moves to row 4, the
    // only one left.
    EXPECT_EQ(f.currentIndex(), 4);
    EXPECT_TRUE(hasRequestStarting(f.windowHost.take(), "place"));

    EXPECT_TRUE(f.window.command(kCmdNormalMode));
    EXPECT_EQ(f.log.doc.displayMode, kModeNormal);
    EXPECT_TRUE(hasRequestStarting(f.windowHost.take(), "place"));
    // Already in normal mode: nothing to do.
    EXPECT_TRUE(f.window.command(kCmdNormalMode));
    // The take above has already removed the first change's layout request, so a match here could
    // only come from the second, repeated command.
    EXPECT_FALSE(hasRequestStarting(f.windowHost.take(), "place"));
}

TEST(LogWindowCommands, NarrowingMakesTheFirstHitCurrent) {
    CommandFixture f;
    f.findDialogs.answer(FindButton::Ok, cp932(u8"ガイド"));
    EXPECT_TRUE(f.window.command(kCmdSearchMode));
    EXPECT_EQ(f.log.doc.displayMode, kModeSearch);
    EXPECT_EQ(f.currentIndex(), 3);
    // The hit is also loaded into the content screen, so the cursor and the shown text stay on the
    // same item.
    EXPECT_EQ(f.log.doc.view.contentItem, &f.log[3]);
    EXPECT_TRUE(hasRequestStarting(f.windowHost.take(), "place"));
}

TEST(LogWindowCommands, ParentLineAndLayoutSwitchesRelayOutWithTheMenus) {
    CommandFixture f;
    EXPECT_TRUE(f.window.command(kCmdParentLine));
    EXPECT_EQ(f.log.doc.view.parentLineOn, 1);
    Strings requests = f.windowHost.take();
    // Stops the test before requests[0] is read from an empty list.
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests[0], "menus");
    // The border follows Line, so the line's height moves it down.
    EXPECT_TRUE(
        hasRequest(requests, "place parent 0,0 640x17 title 0,17 640x83 content 0,103 640x377"));

    EXPECT_TRUE(f.window.command(kCmdVerticalSplit));
    requests = f.windowHost.take();
    EXPECT_TRUE(hasRequest(requests, "cursor vertical"));
    EXPECT_TRUE(hasRequest(requests, "menus"));
    EXPECT_TRUE(f.window.command(kCmdSwitchScreens));
    requests = f.windowHost.take();
    EXPECT_TRUE(hasRequest(requests, "cursor none"));
    EXPECT_TRUE(hasRequest(requests, "show title"));
    EXPECT_EQ(f.log.doc.view.layout, kLayoutSwitch);
    EXPECT_TRUE(f.window.command(kCmdHorizontalSplit));
    EXPECT_TRUE(hasRequest(f.windowHost.take(), "cursor horizontal"));
}

TEST(LogWindowCommands, JumpModeChangesOnlyTheMenus) {
    CommandFixture f;
    // The four command codes follow one another, so adding the mode to the first gives the code
    // for that mode.
    for (int mode = 3; mode >= 0; --mode) {
        EXPECT_TRUE(f.window.command(kCmdJumpAll + mode));
        EXPECT_EQ(f.log.doc.view.jumpMode, mode);
        EXPECT_EQ(f.windowHost.take(), Strings{"menus"});
        EXPECT_EQ(f.titleHost.take(), Strings{});
    }
}

TEST(LogWindowCommands, SwitchLayoutShowingTheContentLoadsTheNewItem) {
    CommandFixture f;
    f.log.doc.view.layout = kLayoutSwitch;
    f.log.doc.view.shownPane = 1;
    // The layout fields were written directly, so the window has to be laid out again before it
    // matches them.
    f.window.relayout();
    EXPECT_TRUE(f.window.command(kCmdNextParentTitle));
    // The titles are hidden here, so the jump must load row 7 at once; moving the cursor alone
    // would leave the old text on the screen.
    EXPECT_EQ(f.log.doc.view.contentItem, &f.log[7]);
}

TEST(LogWindowCommands, HomeAndEndGoToTheActiveScreen) {
    CommandFixture f;
    EXPECT_TRUE(f.window.command(kCmdLastLine));
    EXPECT_EQ(f.currentIndex(), 13);
    EXPECT_TRUE(f.window.command(kCmdFirstLine));
    EXPECT_EQ(f.currentIndex(), 0);
}

TEST(LogWindowCommands, NextItemStepsByTheJumpMode) {
    CommandFixture f;
    f.log.doc.view.jumpMode = 1;  // messages only: over the heading
    // Row 6 is the last message of the first room, so both steps have to cross the heading at row
    // 7.
    f.log.doc.view.current = &f.log[6];
    EXPECT_TRUE(f.window.command(kCmdNextItem));
    EXPECT_EQ(f.currentIndex(), 8);
    EXPECT_TRUE(f.window.command(kCmdPreviousItem));
    EXPECT_EQ(f.currentIndex(), 6);
}

TEST(LogWindowCommands, OnlyTheWindowsOwnCodesAreTaken) {
    CommandFixture f;
    for (int code : {1008, 5001, 2019, 3019, 4017, 6001}) {
        // False leaves a code to the caller; it is printed on failure because the loop's cases
        // look alike otherwise.
        EXPECT_FALSE(f.window.command(code)) << code;
    }
    // Operations still to come do nothing yet.
    EXPECT_TRUE(f.window.command(kCmdPost));
    EXPECT_EQ(f.currentIndex(), 1);
    EXPECT_EQ(f.titleHost.take(), Strings{});
}

TEST(LogWindowCommands, MenusWaitWhileTheAutomaticDisplayRuns) {
    CommandFixture f;
    for (std::uint8_t mode : {kModeAutoRunning, kModeAutoPaused}) {
        // Both modes use the same fixture, so the second round also depends on the first having
        // left the log unchanged.
        f.log.doc.displayMode = mode;
        // The window still reports the command as taken while doing nothing, so callers cannot
        // tell from the result that it was held back.
        EXPECT_TRUE(f.window.command(kCmdSelect));
        EXPECT_TRUE(f.window.command(kCmdHorizontalSplit + 2));
        EXPECT_EQ(f.log[1].flags & NodeFlag::Selected, 0);
        EXPECT_EQ(f.log.doc.view.layout, kLayoutHorizontal);
        EXPECT_EQ(f.windowHost.take(), Strings{});
    }
}

// 複写 and 切り出し through the window reach the output layer with the window's document;
// a cut of the current item alone steps on in the title screen, as 削除 does.
TEST(LogWindowOutputCommands, CopyAndCutWriteTheCurrentItem) {
    CommandFixture f;
    EnvironmentTables environment;
    test::ScriptedOutputDialogs dialogs;
    test::RecordingLauncher launcher;
    test::RecordingTextPrinter printer;
    PosixTemporaryFiles temporaryFiles{f.log.dir.path()};
    ItemOutput output({f.log.settings, environment, dialogs, launcher, printer, temporaryFiles});
    EXPECT_TRUE(f.window.command(kCmdCopy));  // no output layer: nothing happens
    EXPECT_EQ(f.currentIndex(), 1);
    f.dialogs.output = &output;
    const std::string out = f.log.dir.file("out.txt");
    // The item is written as its title and then its text, each closed with CR LF, in CP932.
    const std::string text = cp932(u8"一の発言\r\n本文\r\n");
    dialogs.choose(out);
    EXPECT_TRUE(f.window.command(kCmdCopy));
    EXPECT_EQ(f.log.dir.read("out.txt"), text);
    EXPECT_EQ(f.currentIndex(), 1);
    // The cut steps on only when the title screen is the active one, so it is made active before
    // the cut.
    f.window.setActivePane(kTitlePane);
    // The output file is chosen afresh for each command, so the same path is queued a second time.
    dialogs.choose(out);
    EXPECT_TRUE(f.window.command(kCmdCut));
    // The cut writes after what the copy left in the file, so the same item stands there twice.
    EXPECT_EQ(f.log.dir.read("out.txt"), text + text);
    EXPECT_NE(f.log[1].flags & NodeFlag::Deleted, 0);
    EXPECT_EQ(f.currentIndex(), 2);
}

}  // namespace
}  // namespace kelm
