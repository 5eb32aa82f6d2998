// The automatic display: where it starts, the view it takes and gives back, pausing and
// resuming its timer.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "document/display_mode.h"
#include "views/auto_display.h"
#include "views/window_commands.h"
#include "window_fixture.h"

namespace kelm {
namespace {

using test::hasRequest;
using test::hasRequestStarting;
using test::LogRow;
using test::WindowFixture;
using Strings = std::vector<std::string>;

// Drives the automatic display through the window command that starts it, the direct calls that
// stop or pause it, and a step past the last item. Each test builds a small log, puts the view
// into a known state, acts, and then checks both the document's fields and the requests the
// recording hosts collected. Taking a host's requests also empties its list, so requests are
// drained before an action whose own requests are to be compared. AutoFixture holds the common
// preparation, while the first test calls the search for the starting item directly.
LogRow heading() {
    return {.kind = kKindForumHeading, .title = u8"会議室", .text = u8"案内"};
}
LogRow message(std::uint16_t flags = 0) {
    return {.kind = kKindForumMessage, .title = u8"発言", .text = u8"本文", .flags = flags};
}
LogRow separator() {
    return {.kind = kKindSeparator, .title = u8"－－"};
}

// One search: from and found are row numbers of the log built in the test, and a found of -1
// stands for a null result.
struct StartCase {
    std::int16_t jumpMode;
    int from;
    int found;  // -1: nothing to show
};

TEST(AutoDisplayStart, SkipsWhatTheJumpModeLeavesOut) {
    // 0 separator, 1 deleted, 2 read, 3 heading, 4 unread, 5 deleted, then the end node.
    WindowFixture f({separator(), message(NodeFlag::Deleted), message(NodeFlag::Read), heading(),
                     message(), message(NodeFlag::Deleted)});
    // From row 0, mode 0 skips the separator and the deleted row and takes the read message at 2.
    // Mode 2 passes over that read message and the heading as well and takes 4, while mode 3
    // accepts the unread heading at 3. Mode 1 from 3 steps over the heading to 4. The last case
    // shows that the starting row itself counts when it fits.
    const StartCase cases[] = {
        {0, 0, 2}, {1, 0, 2}, {2, 0, 4}, {3, 0, 3}, {1, 3, 4}, {0, 5, -1}, {3, 4, 4},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "jump mode " << c.jumpMode << " from " << c.from);
        f.log.doc.view.jumpMode = c.jumpMode;
        f.log.doc.view.current = &f.log[c.from];
        const TitleNode* found = firstAutoDisplayItem(f.log.doc);
        EXPECT_EQ(found, c.found < 0 ? nullptr : &f.log[c.found]);
    }
}

// Ten messages in a horizontal split of five title rows; the item text is readable.
class AutoFixture : public WindowFixture {
public:
    AutoFixture() : WindowFixture(rows()) {
        // The reader has to be open before open() loads an item. A constructor cannot use the
        // ASSERT macros, which return from the function, so a failure here is recorded and the
        // test runs on.
        EXPECT_EQ(log.doc.reader.open(log.doc.filePath), 0);
        log.doc.view.current = &log[1];
    }

    // Static because it supplies the base class's argument, before the object itself exists. The
    // heading is row 0 and the messages are rows 1 to 10, so log[10] is the last item.
    static std::vector<LogRow> rows() {
        std::vector<LogRow> r{heading()};
        for (int i = 0; i < 10; ++i) r.push_back(message());
        return r;
    }

    // The view fields are set before the size, because the size change lays the window out from
    // them. The three takes at the end discard the requests of this preparation.
    void open(std::int16_t layout, std::int16_t shownPane, std::int16_t activePane) {
        log.doc.view.layout = layout;
        log.doc.view.shownPane = shownPane;
        log.doc.view.activePane = activePane;
        window.setClientSize(640, 480);
        window.loadCurrentIntoContent();
        windowHost.take();
        titleHost.take();
        contentHost.take();
    }
};

TEST(AutoDisplay, StartShowsTheContentScreenAloneAndArmsTheTimer) {
    AutoFixture f;
    f.open(kLayoutVertical, 0, 0);
    // With the current item read and jump mode 3, which leaves read items out, the display has to
    // begin at row 2 rather than at row 1.
    f.log[1].flags |= NodeFlag::Read;
    f.log.doc.view.jumpMode = 3;
    EXPECT_TRUE(f.window.command(kCmdAutoMode));
    const ViewState& view = f.log.doc.view;
    EXPECT_EQ(f.log.doc.displayMode, kModeAutoRunning);
    EXPECT_EQ(view.current, &f.log[2]);
    EXPECT_EQ(view.contentItem, &f.log[2]);
    EXPECT_EQ(view.layout, kLayoutSwitch);
    EXPECT_EQ(view.shownPane, 1);
    EXPECT_EQ(view.activePane, 1);
    // The mode and layout from before the start are kept in the saved fields, as the live ones are
    // overwritten; stopping needs them to bring the view back.
    EXPECT_EQ(view.savedDisplayMode, kModeNormal);
    EXPECT_EQ(view.savedLayout, kLayoutVertical);
    const Strings requests = f.windowHost.take();
    EXPECT_TRUE(hasRequest(requests, "menus"));
    EXPECT_TRUE(hasRequest(requests, "show content"));
    EXPECT_TRUE(hasRequest(requests, "focus content"));
    const Strings content = f.contentHost.take();
    // Only the timer's number is compared, since this test sets no AutoDispTime and so does not
    // fix the interval.
    EXPECT_TRUE(hasRequestStarting(content, "timer 4 "));
}

TEST(AutoDisplay, NothingToShowKeepsTheView) {
    AutoFixture f;
    f.open(kLayoutHorizontal, 0, 0);
    // Every message from the current one to the end is deleted. The heading at 0 is not, but it
    // lies before the current item and the search does not wrap round to it.
    for (int i = 1; i <= 10; ++i) f.log[i].flags |= NodeFlag::Deleted;
    // True means that the window took the command, not that the display started.
    EXPECT_TRUE(f.window.command(kCmdAutoMode));
    EXPECT_EQ(f.log.doc.displayMode, kModeNormal);
    EXPECT_EQ(f.log.doc.view.layout, kLayoutHorizontal);
    EXPECT_EQ(f.log.doc.view.current, &f.log[1]);
    EXPECT_FALSE(hasRequest(f.windowHost.take(), "menus"));
    EXPECT_EQ(f.contentHost.take(), Strings{});
}

TEST(AutoDisplay, StopRestoresTheViewItStartedFrom) {
    // The first four fields are both the state before the start and the state expected after the
    // stop; the last two are requests the stop must make.
    struct Case {
        std::int16_t layout;
        std::int16_t shownPane;
        std::int16_t activePane;
        std::uint8_t displayMode;
        const char* shown;
        const char* focus;
    };
    const Case cases[] = {
        {kLayoutHorizontal, 0, 0, kModeNormal, "show both", "focus title"},
        {kLayoutVertical, 0, 1, kModeTagNarrowing, "show both", "focus content"},
        // The switch layout showing the titles comes back showing the titles.
        {kLayoutSwitch, 0, 0, kModeNormal, "show title", "focus title"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "layout " << c.layout);
        AutoFixture f;
        f.open(c.layout, c.shownPane, c.activePane);
        f.log.doc.displayMode = c.displayMode;
        ASSERT_TRUE(f.window.command(kCmdAutoMode));
        // Drops the requests of the start, so that the show and focus requests found below can
        // only come from the stop.
        f.windowHost.take();
        f.contentHost.take();
        f.window.stopAutoDisplay();
        const ViewState& view = f.log.doc.view;
        EXPECT_EQ(f.log.doc.displayMode, c.displayMode);
        EXPECT_EQ(view.layout, c.layout);
        EXPECT_EQ(view.shownPane, c.shownPane);
        EXPECT_EQ(view.activePane, c.activePane);
        const Strings requests = f.windowHost.take();
        EXPECT_TRUE(hasRequest(requests, c.shown));
        EXPECT_TRUE(hasRequest(requests, c.focus));
        // The menus come last, after the screens have been shown and focused again.
        EXPECT_EQ(requests.back(), "menus");
        EXPECT_TRUE(hasRequest(f.contentHost.take(), "kill 4"));
    }
}

TEST(AutoDisplay, StopCentresTheCurrentItemWhenItIsOutOfView) {
    AutoFixture f;
    f.open(kLayoutHorizontal, 0, 0);
    ASSERT_TRUE(f.window.command(kCmdAutoMode));
    f.log.doc.view.current = &f.log[7];  // the display went on while the titles were hidden
    f.log.doc.view.titleTop = 0;
    // With row 7 current and five rows visible, the top becomes 7 - 2 = 5, so rows 5 to 9 show
    // with 7 in the middle.
    f.window.stopAutoDisplay();
    // Row 7 in the middle of the five rows of the split.
    EXPECT_EQ(f.log.doc.view.titleTop, 5);
}

TEST(AutoDisplay, StopOutsideTheDisplayDoesNothing) {
    AutoFixture f;
    f.open(kLayoutHorizontal, 0, 0);
    f.window.stopAutoDisplay();
    // Pausing is tied to the display's own modes too: in normal mode it neither changes the mode
    // nor touches the timer.
    f.window.pauseOrResumeAutoDisplay();
    EXPECT_EQ(f.log.doc.displayMode, kModeNormal);
    EXPECT_EQ(f.windowHost.take(), Strings{});
    EXPECT_EQ(f.contentHost.take(), Strings{});
}

TEST(AutoDisplay, PauseStopsTheTimerAndResumeSetsOneUnit) {
    AutoFixture f;
    // The interval is this setting times a unit of 100 ms, so 7 gives the 700 expected on
    // resuming; with Shift the unit of 20 ms gives 140.
    f.log.settings.AutoDispTime = 7;
    f.open(kLayoutHorizontal, 0, 0);
    ASSERT_TRUE(f.window.command(kCmdAutoMode));
    f.windowHost.take();
    f.contentHost.take();

    f.window.pauseOrResumeAutoDisplay();
    EXPECT_EQ(f.log.doc.displayMode, kModeAutoPaused);
    // The whole list is compared, so a pause may ask the content screen for nothing beyond ending
    // the timer.
    EXPECT_EQ(f.contentHost.take(), Strings{"kill 4"});
    EXPECT_EQ(f.windowHost.take(), Strings{"status"});

    f.window.pauseOrResumeAutoDisplay();
    EXPECT_EQ(f.log.doc.displayMode, kModeAutoRunning);
    EXPECT_EQ(f.contentHost.take(), Strings{"timer 4 700"});
    EXPECT_EQ(f.windowHost.take(), Strings{"status"});

    // Shift held as the timer is set: units of 20 ms.
    f.window.pauseOrResumeAutoDisplay();
    f.windowHost.shift = true;
    // Removes the "kill 4" of the pause just made; the comparison below expects the new timer
    // alone.
    f.contentHost.take();
    f.window.pauseOrResumeAutoDisplay();
    EXPECT_EQ(f.contentHost.take(), Strings{"timer 4 140"});
}

TEST(AutoDisplay, EndOfTheListStopsIt) {
    AutoFixture f;
    f.open(kLayoutVertical, 0, 1);
    // The last item can still start the display, because the search begins with the current item.
    // The step that follows then has nowhere to go.
    f.log.doc.view.current = &f.log[10];
    ASSERT_TRUE(f.window.command(kCmdAutoMode));
    // The content screen asks for the next item at the end of the last text.
    f.window.title().step(StepDirection::Next, true);
    EXPECT_EQ(f.log.doc.displayMode, kModeNormal);
    // The display runs in the switch layout, so finding the vertical one again shows that the view
    // was restored and not just the mode reset.
    EXPECT_EQ(f.log.doc.view.layout, kLayoutVertical);
    EXPECT_EQ(f.log.doc.view.activePane, 1);
}

}  // namespace
}  // namespace kelm
