/*
 * Checks the content screen: loading an item, scrolling, painting, marking items as read,
 * automatic display, and returning to the titles. A test drives ContentView with keys, scroll
 * events, clicks and timers, then looks at the shared ViewState and at the requests logged by the
 * content, title and window hosts. take() empties such a log, so each check sees only what came
 * after the previous one. Moving to another item with the page keys changes only view().current;
 * the text follows at the next load(), which follow() performs as the title screen would.
 */
#include "views/content_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "document/display_mode.h"
#include "views/content_line.h"
#include "views/virtual_keys.h"
#include "window_fixture.h"

namespace kelm {
namespace {

using test::LogRow;
using test::WindowFixture;

// Text lines after the title line, numbered from 2, so that an item has n lines in all.
std::u8string bodyOf(int n) {
    std::u8string text;
    for (int i = 2; i <= n; ++i) {
        if (!text.empty()) text += u8"\n";
        // to_string() yields char, and its digits have the same bytes in UTF-8, so the cast is
        // enough.
        text += reinterpret_cast<const char8_t*>(std::to_string(i).c_str());
    }
    return text;
}

// "shown enabled 0..maximum at position", or "none".
std::string barText(const ScrollBarState& bar) {
    if (!bar.shown) return "none";
    return std::string(bar.enabled ? "enabled" : "disabled") + " 0.." +
           std::to_string(bar.maximum) + " at " + std::to_string(bar.position);
}

// The counts include the title line: kTen holds nine text lines, numbered 2 to 10.
const std::u8string kSix = bodyOf(6);
const std::u8string kTen = bodyOf(10);
const std::u8string kThree = bodyOf(3);

// Three items of 10, 3 and 6 lines, the content screen 80 columns wide and `rows` rows high
// (and half a row more), the blank column shown.
class ContentFixture : public WindowFixture {
public:
    explicit ContentFixture(int rows = 4, std::vector<LogRow> rowsOfLog =
                                              {
                                                  {.title = u8"十行", .text = kTen},
                                                  {.title = u8"三行", .text = kThree},
                                                  {.title = u8"六行", .text = kSix},
                                              })
        : WindowFixture(rowsOfLog) {
        // The file has to be open before load(), which is left to the tests so that they can
        // change settings first.
        EXPECT_EQ(log.doc.reader.open(log.doc.filePath), 0);
        log.doc.view.blankColumnOn = 1;
        resize(rows);
    }

    ContentView& content() { return window.content(); }
    ViewState& view() { return log.doc.view; }

    // 640 pixels are 80 columns of 8. The extra 8 pixels leave half a row at the bottom, so
    // resize(0) still has something to paint on.
    void resize(int rows) { content().setSize(640, rows * 16 + 8); }
    // Shows the current item in the switch layout's content screen.
    void showContent() {
        view().layout = 2;
        view().shownPane = 1;
        view().activePane = 1;
        // The requests of this first load are dropped, so a test sees only those its own steps
        // cause.
        content().load();
        contentHost.take();
        windowHost.take();
    }
    // Reloads as the title screen's paint does when the cursor has moved.
    void follow() {
        if (view().contentItem != view().current) content().load();
    }
    // Covers the whole screen including the half row, up to y = 71 for four rows.
    void paintAll() { content().paint(0, 0, 639, view().contentRows * 16 + 7); }
};

// The highest top is the line count less the whole rows: 10 - 4 = 6, and 0 when the text fits. For
// a text that fits, Vscroll2 decides the bar: 1 leaves it enabled with an empty range, 2 disables
// it with a range of 0..1, and 0 shows none.
TEST(ContentViewTest, LoadSetsTheTextsLinesAndScrollRanges) {
    struct Case {
        std::size_t item;
        int vscroll;
        int lineCount;
        int topMax;
        std::string bar;
    };
    const Case cases[] = {
        {0, 1, 10, 6, "enabled 0..6 at 0"},
        {1, 1, 3, 0, "enabled 0..0 at 0"},
        {1, 2, 3, 0, "disabled 0..1 at 0"},
        {1, 0, 3, 0, "none"},
    };
    for (const Case& c : cases) {
        ContentFixture f;
        f.log.settings.Vscroll2 = static_cast<std::int16_t>(c.vscroll);
        f.view().current = &f.log[c.item];
        f.content().load();
        EXPECT_EQ(f.view().contentItem, &f.log[c.item]);
        EXPECT_TRUE(f.view().contentLoaded);
        EXPECT_EQ(f.view().contentLineCount, c.lineCount);
        EXPECT_EQ(f.view().contentTopMax, c.topMax);
        EXPECT_EQ(f.view().contentColumnMax, 1);  // 81 columns on a screen of 80
        EXPECT_EQ(barText(f.content().verticalBar()), c.bar) << c.item << " " << c.vscroll;
        EXPECT_EQ(f.contentHost.take(), (std::vector<std::string>{"bars", "all"}));
    }
}

// Only the key's requests appear; loading the item already shown neither returns to the top nor
// repaints.
TEST(ContentViewTest, LoadingTheShownItemAgainKeepsItsPosition) {
    ContentFixture f;
    f.showContent();
    f.content().keyDown(kVkDown);
    f.content().load();
    EXPECT_EQ(f.view().contentTop, 1);
    EXPECT_EQ(f.contentHost.take(), (std::vector<std::string>{"scroll 1", "bars"}));
}

// The line count is -1 rather than 0, and a paint plan for such an item names no line to draw.
TEST(ContentViewTest, AnItemWithoutTextHasNoLines) {
    ContentFixture f(4, {{.title = u8"空", .empty = true}, {}});
    f.log.settings.Vscroll2 = 2;
    f.content().load();
    EXPECT_EQ(f.view().contentLineCount, -1);
    EXPECT_EQ(f.view().contentTopMax, 0);
    EXPECT_EQ(barText(f.content().verticalBar()), "disabled 0..1 at 0");
    EXPECT_FALSE(f.content().paint(0, 0, 639, 71).lastLine >= 0);
}

// The steps run in order on one fixture, each starting from the position the one before left.
// Steps that cannot move, such as Up at the top or a second Right at column 1, make no request at
// all.
TEST(ContentViewTest, KeysScrollTheText) {
    struct Step {
        int key;
        int top;
        int column;
        std::vector<std::string> requests;
    };
    // From top 5 a page down scrolls the full four lines to 9, past the maximum of 6. End goes to
    // 6 exactly, and the second page up is cut to the two lines that remain.
    const std::vector<Step> steps = {
        {kVkUp, 0, 0, {}},
        {kVkDown, 1, 0, {"scroll 1", "bars"}},
        {kVkNext, 5, 0, {"scroll 4", "bars"}},
        // A page may go beyond the last page, leaving blank rows below the text.
        {kVkNext, 9, 0, {"scroll 4", "bars"}},
        {kVkDown, 9, 0, {}},
        {kVkHome, 0, 0, {"scroll -9", "bars"}},
        {kVkEnd, 6, 0, {"scroll 6", "bars"}},
        {kVkPrior, 2, 0, {"scroll -4", "bars"}},
        {kVkPrior, 0, 0, {"scroll -2", "bars"}},
        {kVkRight, 0, 1, {"columns 1", "bars"}},
        {kVkRight, 0, 1, {}},
        {kVkLeft, 0, 0, {"columns -1", "bars"}},
    };
    ContentFixture f;
    f.showContent();
    for (const Step& s : steps) {
        f.content().keyDown(s.key);
        EXPECT_EQ(f.view().contentTop, s.top) << s.key;
        EXPECT_EQ(f.view().contentColumn, s.column) << s.key;
        EXPECT_EQ(f.contentHost.take(), s.requests) << s.key;
        EXPECT_EQ(f.view().current, &f.log[0]) << s.key;
    }
}

// Half of four rows is two lines. On a single row half would round to 0 and the key would do
// nothing, so the step is at least 1.
TEST(ContentViewTest, HalfPagesWithPageMode) {
    ContentFixture f;
    f.log.settings.PageMode = 1;
    f.showContent();
    f.content().keyDown(kVkNext);
    EXPECT_EQ(f.view().contentTop, 2);
    f.resize(1);  // half of one row is no row: a page is still one line
    f.content().keyDown(kVkNext);
    EXPECT_EQ(f.view().contentTop, 3);
}

TEST(ContentViewTest, ScrollingFromTheTopRepaintsTheParentLineInTheSwitchLayout) {
    ContentFixture f;
    f.showContent();
    f.content().keyDown(kVkDown);
    EXPECT_EQ(f.windowHost.take(), (std::vector<std::string>{"parent", "status"}));
    f.content().keyDown(kVkDown);
    EXPECT_EQ(f.windowHost.take(), (std::vector<std::string>{"status"}));
    f.content().keyDown(kVkHome);
    EXPECT_EQ(f.windowHost.take(), (std::vector<std::string>{"parent", "status"}));
}

TEST(ContentViewTest, PagingBeyondTheTextMovesToTheNeighbouringItems) {
    ContentFixture f;
    f.showContent();
    // The next item is reached only from the last page, so the text is first brought to top 6.
    // From a smaller top the key would just scroll.
    f.content().keyDown(kVkEnd);
    f.content().keyDown(kVkNext);
    EXPECT_EQ(f.view().current, &f.log[1]) << "page down on the last page";
    f.follow();
    EXPECT_EQ(f.view().contentItem, &f.log[1]);
    EXPECT_EQ(f.view().contentTop, 0);
    EXPECT_EQ(f.view().contentLineCount, 3);

    // Three lines fit on the screen, so this item's first page is also its last and one key leaves
    // it. The item before is shown from its top, not from its end.
    f.content().keyDown(kVkPrior);
    EXPECT_EQ(f.view().current, &f.log[0]) << "page up on the first page";
    f.follow();
    EXPECT_EQ(f.view().contentItem, &f.log[0]);
    EXPECT_EQ(f.view().contentTop, 0);
}

TEST(ContentViewTest, TheItemBecomesReadWhenItsLastLineComesIntoTheRowBelowTheLastWholeRow) {
    // Ten lines on four whole rows: from the top of 5 on the tenth line is in the half row.
    struct Case {
        int top;
        bool read;
    };
    for (const Case c : {Case{0, false}, Case{4, false}, Case{5, true}, Case{6, true}}) {
        ContentFixture f;
        f.showContent();
        f.content().scrollVertical({ScrollKind::Thumb, c.top});
        // Cleared so that a flag found afterwards can only come from the paint.
        f.log.doc.fileFlags[1] = 0;  // as after the reading state was written
        f.titleHost.take();
        f.paintAll();
        const std::vector<std::string> titleRequests = f.titleHost.take();
        EXPECT_EQ(std::count(titleRequests.begin(), titleRequests.end(), "all"), c.read ? 1 : 0)
            << "the title screen shows the read mark";
        // contentTop counts from 0 and contentFirstShown from 1.
        EXPECT_EQ(f.view().contentFirstShown, c.top + 1);
        EXPECT_EQ((f.log[0].flags & NodeFlag::Read) != 0, c.read) << c.top;
        EXPECT_EQ(f.log.doc.fileFlags[1] & kFileSaveState, c.read ? kFileSaveState : 0) << c.top;
    }
}

// The state to be saved belongs to file 1, which holds the item. Flagging currentFile instead
// would mark file 2 and leave the change in file 1 unnoted.
TEST(ContentViewTest, ReadingMarksTheItemsOwnFile) {
    // In a list of logs the file read last may be another one than the shown item's.
    ContentFixture f;
    f.showContent();
    f.log.doc.currentFile = 2;
    f.log.doc.fileFlags[1] = 0;
    f.content().keyDown(kVkEnd);
    f.paintAll();
    EXPECT_NE(f.log[0].flags & NodeFlag::Read, 0);
    EXPECT_EQ(f.log.doc.fileFlags[1], kFileSaveState);
    EXPECT_EQ(f.log.doc.fileFlags[2], 0);
}

// The first item's lines all fit on the screen and the second has none, so one paint is enough for
// both. The heading is painted the same way but does not get the flag.
TEST(ContentViewTest, ShortAndEmptyItemsAreReadAtOnceButHeadingsNever) {
    ContentFixture f(4, {{.title = u8"短い", .text = u8"本文"},
                         {.title = u8"空", .empty = true},
                         {.kind = kKindForumHeading, .title = u8"見出し"}});
    for (std::size_t i = 0; i < 3; ++i) {
        f.view().current = &f.log[i];
        f.content().load();
        f.paintAll();
    }
    EXPECT_NE(f.log[0].flags & NodeFlag::Read, 0);
    EXPECT_NE(f.log[1].flags & NodeFlag::Read, 0);
    EXPECT_EQ(f.log[2].flags & NodeFlag::Read, 0);
}

// With top 1, y = 16 falls on the line with index 2 and x = 20 in column 2. The last line and
// column are one beyond those at y = 40 and x = 100, which would be 3 and 12.
TEST(ContentViewTest, PaintCoversTheUpdateRectangle) {
    ContentFixture f;
    f.showContent();
    f.content().keyDown(kVkDown);
    ContentPaint plan = f.content().paint(20, 16, 100, 40);
    EXPECT_TRUE(plan.draw);
    EXPECT_EQ(plan.background, kColorContentFocused);
    EXPECT_EQ(plan.firstLine, 2);
    EXPECT_EQ(plan.lastLine, 4);
    EXPECT_EQ(plan.firstColumn, 2);
    EXPECT_EQ(plan.lastColumn, 13);
    f.view().activePane = 0;
    EXPECT_EQ(f.content().paint(0, 0, 639, 71).background, kColorContentUnfocused);
    // While the splitter is dragged the plan tells the caller not to draw.
    f.view().splitterDrag = 1;
    EXPECT_FALSE(f.content().paint(0, 0, 639, 71).draw);
}

TEST(ContentViewTest, NothingIsPaintedBeforeTheFirstLoad) {
    ContentFixture f;
    EXPECT_FALSE(f.content().paint(0, 0, 639, 71).draw);
}

// The delay follows the lines that can be seen, the smaller of row count and line count, halved
// and rounded up: three lines give two units. The timer is the last request of the load, hence
// back().
TEST(ContentViewTest, AutomaticDisplayArmsOneUnitPerTwoLinesOnScreen) {
    struct Case {
        std::size_t item;
        int rows;
        bool shift;
        std::string timer;
    };
    const Case cases[] = {
        {0, 4, false, "timer 4 2000"},  // 4 rows of 10 lines: 2 units of 1 s
        {1, 4, false, "timer 4 2000"},  // 3 lines
        {2, 0, false, "timer 4 3000"},  // no rows: the 6 lines count
        {0, 4, true, "timer 4 400"},    // Shift: units of 0.2 s
    };
    for (const Case& c : cases) {
        ContentFixture f(c.rows);
        f.windowHost.shift = c.shift;
        f.log.doc.displayMode = kModeAutoRunning;
        f.view().current = &f.log[c.item];
        f.content().load();
        const std::vector<std::string> requests = f.contentHost.take();
        EXPECT_EQ(requests.back(), c.timer) << c.item << " " << c.rows;
    }
}

// Without a timer the display would stand still, so the failure is reported to the user.
TEST(ContentViewTest, NoTimerForTheAutomaticDisplayIsSaid) {
    ContentFixture f;
    f.contentHost.timersAvailable = false;
    f.log.doc.displayMode = kModeAutoRunning;
    f.content().load();
    EXPECT_EQ(f.log.ui.errors(), (std::vector<std::string>{"タイマの獲得に失敗しました"}));
}

// Six lines on four rows leave a highest top of 2. Two ticks scroll one line each and arm one unit
// for it; the third finds the end of the text and moves to the next item.
TEST(ContentViewTest, AutomaticDisplayTicksScrollThenMoveOn) {
    ContentFixture f(4, {{.title = u8"六行", .text = kSix}, {.title = u8"三行", .text = kThree}});
    f.showContent();
    f.log.doc.displayMode = kModeAutoRunning;
    f.content().timerFired(kAutoDisplayTimer);
    EXPECT_EQ(f.contentHost.take(), (std::vector<std::string>{"timer 4 1000", "scroll 1", "bars"}));
    f.content().timerFired(kAutoDisplayTimer);
    EXPECT_EQ(f.view().contentTop, 2);
    f.contentHost.take();
    f.content().timerFired(kAutoDisplayTimer);
    EXPECT_EQ(f.view().current, &f.log[1]);
}

TEST(ContentViewTest, AutomaticDisplayByPages) {
    ContentFixture f;
    f.log.settings.PageMode2 = 1;
    f.showContent();
    f.log.doc.displayMode = kModeAutoRunning;
    f.content().timerFired(kAutoDisplayTimer);
    // Six lines below the screen, capped at the page of four: two units.
    EXPECT_EQ(f.contentHost.take(), (std::vector<std::string>{"timer 4 2000", "scroll 4", "bars"}));
}

// Running and paused both count as automatic display. Even Escape is ignored, so the shown item
// and position stay as they were.
TEST(ContentViewTest, KeysAndScrollBarsDoNothingWhileAutomaticDisplayRuns) {
    for (std::uint8_t mode : {kModeAutoRunning, kModeAutoPaused}) {
        ContentFixture f;
        f.showContent();
        f.log.doc.displayMode = mode;
        for (int key : {kVkDown, kVkNext, kVkEnd, kVkRight, kVkEscape}) f.content().keyDown(key);
        f.content().scrollVertical({ScrollKind::Bottom});
        f.content().scrollHorizontal({ScrollKind::Bottom});
        EXPECT_EQ(f.view().contentTop, 0);
        EXPECT_EQ(f.view().contentColumn, 0);
        EXPECT_EQ(f.view().current, &f.log[0]);
        EXPECT_TRUE(f.contentHost.take().empty());
    }
}

TEST(ContentViewTest, ReturningToTheTitlesInTheSwitchLayout) {
    struct Case {
        int scrollUp;
        int titleTop;
    };
    // The third item, out of view of two title rows, comes to the top; with a margin of one
    // above it, it is placed again: 3 - 2 / 2 - 1 - 1.
    for (const Case c : {Case{0, 2}, Case{1, 0}}) {
        ContentFixture f;
        f.log.settings.ScrollUp = static_cast<std::int16_t>(c.scrollUp);
        f.view().titleRows = 2;
        f.view().titleTopMax = 2;
        // Set before showContent(), so that the third item is both the loaded and the current one
        // when the titles return.
        f.view().current = &f.log[2];
        f.showContent();
        f.content().keyDown(kVkEscape);
        EXPECT_EQ(f.view().shownPane, 0);
        EXPECT_EQ(f.view().titleTop, c.titleTop) << c.scrollUp;
        EXPECT_EQ(f.view().current, &f.log[2]);
    }
}

// Return moves to the next item and loads its text at once, without follow(). With ten title rows
// nothing scrolls, so only the rows of the old and the new item are repainted.
TEST(ContentViewTest, ReturningMovesOnToTheNextItemWithReturnMode) {
    ContentFixture f;
    f.log.settings.ReturnMode = 1;
    f.view().titleRows = 10;
    f.showContent();
    f.titleHost.take();
    f.content().keyDown(kVkReturn);
    EXPECT_EQ(f.view().current, &f.log[1]);
    EXPECT_EQ(f.view().previous, &f.log[0]);
    EXPECT_EQ(f.view().contentItem, &f.log[1]);
    EXPECT_EQ(f.titleHost.take(), (std::vector<std::string>{"rows 0-1"}));
    // The last item stays.
    f.view().current = &f.log[2];
    // The content screen has to be shown again before a second return.
    f.showContent();
    f.content().keyDown(kVkReturn);
    EXPECT_EQ(f.view().current, &f.log[2]);
}

// The table is looked up by pane, event and modifier value, here 2 in both the entry and the
// click. Keys and commands are handed to the window as requests, whereas the focus move is carried
// out on the view itself.
TEST(ContentViewTest, ClicksGoThroughTheContentScreensMouseTable) {
    struct Case {
        const char* name;
        MouseAction action;
        std::vector<std::string> windowRequests;
        int activePane;
    };
    const Case cases[] = {
        {"a key for the window that takes keys", {MouseAction::Kind::Key, kVkNext}, {"key 34"}, 0},
        {"a frame command", {MouseAction::Kind::Command, 3003}, {"command 3003"}, 0},
        {"a user command with its code",
         {MouseAction::Kind::Command, 1007, 90},
         {"command 1007 code 90"},
         0},
        {"focus move", {MouseAction::Kind::ViewKey, kViewKeyFocusMove}, {}, 1},
        {"nothing bound", {}, {}, 0},
    };
    for (const Case& c : cases) {
        ContentFixture f;
        f.content().load();
        // Starts from the title screen, so that a focus move shows as a change to 1.
        f.view().activePane = 0;
        f.mouseTable.actions[{kContentPane, MouseEvent::RightDoubleClick, 2}] = c.action;
        f.windowHost.take();
        f.content().mouseDoubleClick(MouseButton::Right, 10, 10, 2);
        std::vector<std::string> requests = f.windowHost.take();
        if (c.activePane == 1) requests.clear();  // the focus requests are the window's
        EXPECT_EQ(requests, c.windowRequests) << c.name;
        EXPECT_EQ(f.view().activePane, c.activePane) << c.name;
    }
}

TEST(ContentViewTest, TheSwitchScreenEntryActsAsEnter) {
    ContentFixture f;
    f.mouseTable.actions[{kContentPane, MouseEvent::LeftClick, 0}] = {MouseAction::Kind::ViewKey,
                                                                      kViewKeySwitchScreen};
    f.showContent();
    f.content().mouseDown(MouseButton::Left, 10, 10, 0);
    EXPECT_EQ(f.view().shownPane, 0);
    EXPECT_EQ(f.view().activePane, 0);
}

// While the display runs, the left button switches between paused and running, and the right
// button stops it and restores savedDisplayMode. The key bound to the left click must not be sent
// by these presses, which the final count checks.
TEST(ContentViewTest, ClicksPauseAndStopTheAutomaticDisplay) {
    ContentFixture f;
    f.mouseTable.actions[{kContentPane, MouseEvent::LeftClick, 0}] = {MouseAction::Kind::Key,
                                                                      kVkNext};
    f.showContent();
    f.view().savedDisplayMode = kModeNormal;
    f.log.doc.displayMode = kModeAutoRunning;
    f.content().mouseDown(MouseButton::Left, 10, 10, 0);
    EXPECT_EQ(f.log.doc.displayMode, kModeAutoPaused);
    f.content().mouseDown(MouseButton::Left, 10, 10, 0);
    EXPECT_EQ(f.log.doc.displayMode, kModeAutoRunning);
    f.content().mouseDown(MouseButton::Right, 10, 10, 0);
    EXPECT_EQ(f.log.doc.displayMode, kModeNormal);
    const std::vector<std::string> requests = f.windowHost.take();
    EXPECT_EQ(std::count(requests.begin(), requests.end(), "key 34"), 0);
}

}  // namespace
}  // namespace kelm
