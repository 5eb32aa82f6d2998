/*
 * Tests of moving the cursor by one step through the title list, and of what happens at either end
 * of it. A test builds a small log, sets the title screen up with showTitles, puts the cursor on a
 * node and calls stepItem or applyTopEndRule. The outcome is read from the returned value, from
 * the changed view state and, where a message matters, from log.ui. Indexes into the log count
 * rows from 0, and the index just past the last row is the end node, on which a step can land.
 */
#include "views/step_item.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "built_log.h"
#include "views/jumps.h"
#include "views/list_steps.h"

namespace kelm {
namespace {

using test::BuiltLog;
using test::LogRow;
using Strings = std::vector<std::string>;

constexpr std::uint16_t kRead = NodeFlag::Read;

constexpr LogRow room(std::uint16_t flags = 0) {
    return {.kind = kKindRoomHeading, .title = u8"会議室", .flags = flags};
}
constexpr LogRow message(std::uint16_t flags = 0) {
    return {.kind = kKindForumMessage, .flags = flags};
}
constexpr LogRow separator() {
    return {.kind = kKindSeparator};
}
// A message without text, which a jump to unread messages passes over although it carries no Read
// flag.
constexpr LogRow emptyMessage() {
    return {.kind = kKindForumMessage, .empty = true};
}

// The title screen as its metrics leave it: rows lines on screen, the first at top.
void showTitles(LogDocument& doc, std::int32_t top, std::int16_t rows) {
    doc.view.titleTop = top;
    doc.view.titleRows = rows;
    // seqNo counts from 1 and the end node has one too, so the largest top puts the end line on
    // the last screen row. Thirty rows give the end node seqNo 31, and with ten rows on screen the
    // largest top is 21. A list shorter than the screen would give a negative top, hence the max.
    doc.view.titleTopMax = std::max(0, endItem(doc)->seqNo - rows);
}

TEST(StepItemTest, ByJumpModeTwoSkipsToTheEndNodeThenSaysLast) {
    // Behind row 1 there is no unread message with text: rows 2 and 6 are read, row 4 is empty,
    // and the heading at row 5 is unread but not a message. The step therefore runs through to the
    // end node at index 7.
    BuiltLog log{room(),         message(), message(kRead), separator(),
                 emptyMessage(), room(),    message(kRead)};
    showTitles(log.doc, 0, 20);
    log.doc.view.jumpMode = kJumpUnreadMessages;
    log.doc.view.current = &log[1];
    StepResult step = stepItem(log.doc, log.settings, StepDirection::Next, true);
    EXPECT_TRUE(step.moved);
    EXPECT_EQ(log.doc.view.current, &log[7]);
    EXPECT_EQ(log.doc.view.previous, &log[1]);

    // This step starts on the end node, so nothing can move, and only now is the end reported.
    step = stepItem(log.doc, log.settings, StepDirection::Next, true);
    EXPECT_FALSE(step.moved);
    EXPECT_EQ(step.end, ListEnd::Last);
    EXPECT_EQ(step.topEnd, TopEndAction::None);
    EXPECT_EQ(log.doc.view.current, &log[7]);
    EXPECT_EQ(log.ui.errors(), Strings{"最終です"});
}

TEST(StepItemTest, OneItemFromTheContentScreenUnlessReturnModeAsksForTheJumpMode) {
    struct Case {
        bool byJumpMode;
        std::int16_t returnMode;
        StepDirection direction;
        std::size_t to;
    };
    // From row 2 a plain Next takes the separator at row 3, while the jump mode passes it and the
    // empty message and reaches row 5. Backwards, the plain step takes the read message at row 1
    // and the jump goes on to row 0. ReturnMode 1 gives the jump targets although byJumpMode is
    // false.
    const Case cases[] = {
        {false, 0, StepDirection::Next, 3},    {true, 0, StepDirection::Next, 5},
        {false, 1, StepDirection::Next, 5},    {false, 0, StepDirection::Previous, 1},
        {true, 0, StepDirection::Previous, 0}, {false, 1, StepDirection::Previous, 0},
    };
    for (const Case& c : cases) {
        BuiltLog log{room(), message(kRead), message(), separator(), emptyMessage(), message()};
        showTitles(log.doc, 0, 20);
        log.doc.view.jumpMode = kJumpUnreadMessages;
        log.settings.ReturnMode = c.returnMode;
        log.doc.view.current = &log[2];
        stepItem(log.doc, log.settings, c.direction, c.byJumpMode);
        EXPECT_EQ(log.doc.view.current, &log[c.to])
            << c.byJumpMode << c.returnMode << static_cast<int>(c.direction);
    }
}

// A one-item step from the last message does not go on to the end node, unlike a step by jump
// mode; it reports the end and leaves the cursor alone.
TEST(StepItemTest, TheLastItemCountsAsTheEndToo) {
    BuiltLog log{room(), message(), message()};
    showTitles(log.doc, 0, 20);
    log.doc.view.current = &log[2];
    const StepResult step = stepItem(log.doc, log.settings, StepDirection::Next, false);
    EXPECT_EQ(step.end, ListEnd::Last);
    EXPECT_EQ(log.doc.view.current, &log[2]);
}

// 先頭最終時ﾀｲﾄﾙに戻る before 先頭最終時ｴﾗｰﾒｯｾｰｼﾞ有り; the automatic display stops first.
TEST(TopEndRuleTest, FollowsTheOptionsInOrder) {
    struct Case {
        const char* name;
        StepDirection direction;
        std::int16_t topendMode;
        std::int16_t topEndMode2;
        std::uint8_t displayMode;
        TopEndAction action;
        Strings messages;
        std::int16_t shownPane;
    };
    // Display mode 7 changes the outcome only at the end, where it wins over TopendMode 1 and
    // gives no message. At the first item it acts like mode 6, and so does mode 8 at the end.
    const Case cases[] = {
        {"message at the first",
         StepDirection::Previous,
         0,
         1,
         6,
         TopEndAction::None,
         {"先頭です"},
         1},
        {"message at the end", StepDirection::Next, 0, 1, 6, TopEndAction::None, {"最終です"}, 1},
        {"nothing", StepDirection::Previous, 0, 0, 6, TopEndAction::None, {}, 1},
        {"back to titles", StepDirection::Previous, 1, 1, 6, TopEndAction::FocusTitles, {}, 0},
        {"back to titles at the end",
         StepDirection::Next,
         1,
         1,
         6,
         TopEndAction::FocusTitles,
         {},
         0},
        {"automatic display", StepDirection::Next, 1, 1, 7, TopEndAction::StopAutoDisplay, {}, 1},
        {"paused display", StepDirection::Next, 0, 1, 8, TopEndAction::None, {"最終です"}, 1},
        {"automatic display at the first",
         StepDirection::Previous,
         0,
         1,
         7,
         TopEndAction::None,
         {"先頭です"},
         1},
    };
    for (const Case& c : cases) {
        BuiltLog log{room(), message(), message()};
        showTitles(log.doc, 0, 2);
        log.doc.view.layout = 2;
        log.doc.view.shownPane = 1;
        log.doc.displayMode = c.displayMode;
        log.settings.TopendMode = c.topendMode;
        log.settings.TopEndMode2 = c.topEndMode2;
        // Next has to start on the end node at index 3, because a jump-mode step from the last
        // message would still move there.
        log.doc.view.current = &log[c.direction == StepDirection::Next ? 3 : 0];
        const StepResult step = stepItem(log.doc, log.settings, c.direction, true);
        EXPECT_EQ(step.topEnd, c.action) << c.name;
        EXPECT_FALSE(step.moved) << c.name;
        EXPECT_EQ(log.ui.errors(), c.messages) << c.name;
        EXPECT_EQ(log.doc.view.shownPane, c.shownPane) << c.name;
    }
}

TEST(TopEndRuleTest, BackToTitlesBringsTheCurrentItemIntoView) {
    BuiltLog log{room(), message(), message(), message(), message(), message()};
    showTitles(log.doc, 0, 2);
    log.doc.view.layout = 2;
    log.doc.view.shownPane = 1;
    log.settings.TopendMode = 1;
    log.doc.view.current = &log[6];
    // The end node has seqNo 7 and two rows fit, so the largest top is 5, which shows seqNo 6 and
    // 7.
    EXPECT_EQ(applyTopEndRule(log.doc, log.settings, ListEnd::Last), TopEndAction::FocusTitles);
    EXPECT_EQ(log.doc.view.shownPane, 0);
    EXPECT_EQ(log.doc.view.titleTop, 5) << "not beyond the largest top";
}

// Thirty titles, ten rows on screen: where the title screen stands after a step.
TEST(StepItemTest, PositionsTheTitleScreen) {
    struct Case {
        const char* name;
        StepDirection direction;
        std::size_t from;
        std::int32_t top;
        // Margins in rows: a step landing within this many rows of the upper or lower screen edge
        // scrolls by one, unless the top is already at its limit.
        std::int16_t scrollUp;
        std::int16_t scrollDown;
        std::size_t readFrom, readTo;  // rows marked read, so that the walk goes far
        bool switchShowsContent;
        std::size_t to;
        std::int32_t newTop;
        std::int32_t scrolledBy;
        bool repaintAll;
        bool reload;
    };
    // The screen row of an item is its index minus the top. When the whole screen is repainted,
    // Next puts the target on the last row (item 20 gives top 20 - 9 = 11) and Previous on the
    // first (item 4 gives top 4). In the last case item 9 lies just above top 10, yet the
    // direction decides: the top becomes 9 - 9 = 0 instead of scrolling by one.
    const Case cases[] = {
        {"inside", StepDirection::Next, 4, 0, 0, 0, 0, 0, false, 5, 0, 0, false, false},
        {"inside, switch layout", StepDirection::Next, 4, 0, 0, 0, 0, 0, true, 5, 0, 0, false,
         true},
        {"one below", StepDirection::Next, 9, 0, 0, 0, 0, 0, false, 10, 1, 0, true, true},
        {"down margin", StepDirection::Next, 7, 0, 0, 2, 0, 0, false, 8, 1, 1, false, false},
        {"down margin at the end", StepDirection::Next, 28, 21, 0, 2, 0, 0, false, 29, 21, 0, false,
         false},
        {"one above", StepDirection::Previous, 10, 10, 0, 0, 0, 0, false, 9, 9, -1, false, false},
        {"up margin", StepDirection::Previous, 13, 10, 3, 0, 0, 0, false, 12, 9, -1, false, false},
        {"up margin at the top", StepDirection::Previous, 2, 0, 3, 0, 0, 0, false, 1, 0, 0, false,
         false},
        {"far up", StepDirection::Previous, 24, 20, 0, 0, 5, 23, false, 4, 4, 0, true, true},
        {"far down", StepDirection::Next, 2, 0, 0, 0, 3, 19, false, 20, 11, 0, true, true},
        {"next into the row above", StepDirection::Next, 8, 10, 0, 0, 0, 0, false, 9, 0, 0, true,
         false},
    };
    for (const Case& c : cases) {
        std::vector<LogRow> rows(30, message());
        rows[0] = room();
        // A readTo of 0 means no read rows. Without that test the range 0 to 0 would turn the
        // heading in row 0 into a read message.
        for (std::size_t r = c.readFrom; r <= c.readTo && c.readTo != 0; ++r)
            rows[r] = message(kRead);
        BuiltLog log(rows);
        showTitles(log.doc, c.top, 10);
        ASSERT_EQ(log.doc.view.titleTopMax, 21);
        log.settings.ScrollUp = c.scrollUp;
        log.settings.ScrollDown = c.scrollDown;
        log.doc.view.layout = c.switchShowsContent ? 2 : 0;
        // With layout 2 and pane 1 shown, even a step that leaves the title screen in place asks
        // for the content to be reloaded.
        log.doc.view.shownPane = c.switchShowsContent ? 1 : 0;
        log.doc.view.jumpMode = kJumpUnreadMessages;
        log.doc.view.current = &log[c.from];

        const StepResult step = stepItem(log.doc, log.settings, c.direction, true);
        EXPECT_TRUE(step.moved) << c.name;
        EXPECT_EQ(log.doc.view.current, &log[c.to]) << c.name;
        EXPECT_EQ(log.doc.view.titleTop, c.newTop) << c.name;
        EXPECT_EQ(step.scrolledBy, c.scrolledBy) << c.name;
        EXPECT_EQ(step.repaintAll, c.repaintAll) << c.name;
        EXPECT_EQ(step.reloadContent, c.reload) << c.name;
    }
}

}  // namespace
}  // namespace kelm
