/*
 * Keeps the loaded item's text in step with the current item, the pane size and the scroll
 * position, and answers the widget's paint, key, scroll and timer calls. Sizes and line counts
 * become scroll limits in updateRanges, keys become scroll requests, and vertical moves end in
 * scrollBy, horizontal ones in scrollColumnsBy. State lives in the document's ViewState and the
 * window's context, shared with the title screen. load must follow a change of view.current, since
 * paint and the read mark work from contentItem. While the automatic display runs, timer ticks
 * scroll the text in place of the user.
 */
#include "views/content_view.h"

#include <algorithm>

#include "document/display_mode.h"
#include "document/item_text.h"
#include "document/log_document.h"
#include "document/settings.h"
#include "text/encoding.h"
#include "views/content_line.h"
#include "views/jumps.h"
#include "views/list_steps.h"
#include "views/log_window_model.h"
#include "views/messages.h"
#include "views/pane_host.h"
#include "views/view_context.h"
#include "views/virtual_keys.h"
#include "views/window_host.h"
#include "views/window_layout.h"

namespace kelm {

namespace {

// With PageMode on, a page is half the whole rows, rounded down: 21 rows give 10, and a single row
// gives 0, so callers raise the step to at least one line.
int pageLines(const ViewState& view, const Settings& settings) {
    return settings.PageMode != 0 ? view.contentRows / 2 : view.contentRows;
}

// Setting 0 hides the bar. Setting 2 shows it disabled when there is nothing to scroll, with the
// dummy range 0 to 1 and position 0; other settings leave it enabled even at maximum 0.
ScrollBarState barFor(std::int16_t setting, int maximum, int position) {
    ScrollBarState bar;
    if (setting == 0) return bar;
    bar.shown = true;
    bar.enabled = maximum != 0 || setting != 2;
    bar.maximum = bar.enabled ? maximum : 1;
    bar.position = bar.enabled ? position : 0;
    return bar;
}

}  // namespace

ContentView::ContentView(LogWindowModel& window, PaneHost& host)
    : m_window(window),
      m_host(host),
      m_clicks(host, window.context().mouse, window.context().settings) {}

void ContentView::setSize(int width, int height) {
    ViewState& view = m_window.document().view;
    // Sizes that arrive while the border is dragged are ignored, as paint draws nothing then
    // either, so the size has to be set again after the drag.
    if (view.splitterDrag != 0) return;
    const PaneFont& font = m_window.context().fonts.content;
    // Only whole cells and rows count: a height of 330 with 16-pixel lines gives 20 rows. The
    // lower bound of 1 on the font measures prevents a division by zero.
    view.contentColumns =
        static_cast<std::int16_t>(std::max(0, width) / std::max(1, font.charWidth));
    view.contentRows =
        static_cast<std::int16_t>(std::max(0, height) / std::max(1, font.lineHeight));
    updateRanges();
    if (view.contentLoaded) m_host.updateScrollBars();
}

// Must run after a change of line count, pane size or blank column. It pulls the positions back
// inside the new limits: with 50 lines and 20 rows contentTopMax is 30, so a contentTop of 35
// becomes 30. Text shorter than the pane gives a limit of 0.
void ContentView::updateRanges() {
    ViewState& view = m_window.document().view;
    view.contentTopMax =
        static_cast<std::int16_t>(std::max(0, view.contentLineCount - view.contentRows));
    view.contentTop = std::min(view.contentTop, view.contentTopMax);
    const int width = contentLineWidth(view.blankColumnOn != 0);
    view.contentColumnMax = static_cast<std::int16_t>(std::max(0, width - view.contentColumns));
    view.contentColumn = std::min(view.contentColumn, view.contentColumnMax);
}

void ContentView::load() {
    LogDocument& doc = m_window.document();
    ViewState& view = doc.view;
    if (view.current != view.contentItem) {
        // A drag under way ends with the selection, or the mouse would stay captured.
        if (m_window.context().selection.dragging) endSelection();
        view.contentItem = view.current;
        // The selection's lines and columns refer to the text being replaced, so they are dropped
        // before the new text is read.
        m_window.context().selection = {};
        const int lines = readItemText(doc, view.contentItem, false, m_window.context().settings);
        // The stored line count is one less than the value readItemText returns; reloadText must
        // make the same adjustment.
        view.contentLineCount = static_cast<std::int16_t>(lines - 1);
        view.contentFirstShown = 1;
        view.contentLoaded = true;
        view.contentColumn = 0;
        view.contentTop = 0;
        // The limits have to be worked out before the scroll bars are updated, since verticalBar
        // and horizontalBar report them.
        updateRanges();
        m_host.updateScrollBars();
        // In the switching layout with pane 0 shown, the titles cover the screen and there is no
        // content to repaint.
        if (view.layout != kLayoutSwitch || view.shownPane != 0) m_host.repaintAll();
        // The line count is new, and in a list document so may be the file and the caption.
        m_window.host().repaintStatusLine();
    }
    // This stands outside the test above so that a call for the item already loaded also starts
    // the wait afresh.
    if (doc.displayMode == kModeAutoRunning) armAutoDisplayTimer();
}

void ContentView::reloadText() {
    LogDocument& doc = m_window.document();
    ViewState& view = doc.view;
    if (!view.contentLoaded) return;
    const int lines = readItemText(doc, view.contentItem, false, m_window.context().settings);
    view.contentLineCount = static_cast<std::int16_t>(lines - 1);
    // The position is kept rather than reset to the top, and changes only if the text read now is
    // too short for it.
    updateRanges();
    m_host.updateScrollBars();
    m_host.repaintAll();
}

ScrollBarState ContentView::verticalBar() const {
    const ViewState& view = m_window.document().view;
    return barFor(m_window.context().settings.Vscroll2, view.contentTopMax, view.contentTop);
}

ScrollBarState ContentView::horizontalBar() const {
    const ViewState& view = m_window.document().view;
    return barFor(m_window.context().settings.Hscroll2, view.contentColumnMax, view.contentColumn);
}

ContentPaint ContentView::paint(int left, int top, int right, int bottom) {
    ViewState& view = m_window.document().view;
    ContentPaint plan;
    if (view.splitterDrag != 0 || !view.contentLoaded) return plan;
    const PaneFont& font = m_window.context().fonts.content;
    const int lineHeight = std::max(1, font.lineHeight);
    const int charWidth = std::max(1, font.charWidth);
    plan.draw = true;
    plan.background =
        view.activePane == kContentPane ? kColorContentFocused : kColorContentUnfocused;
    // Set before markReadOnDisplay below, which works out the last visible line from this 1-based
    // number.
    view.contentFirstShown = static_cast<std::int16_t>(view.contentTop + 1);
    plan.firstLine = std::max(0, view.contentTop + top / lineHeight);
    // One row more than the rectangle touches is included, up to the last line. With 16-pixel
    // lines, contentTop 10 and a rectangle from 32 to 47, firstLine is 12 and lastLine 13. Empty
    // text gives lastLine -1, so the range holds no line.
    plan.lastLine =
        std::min(view.contentLineCount - 1, view.contentTop + (bottom + lineHeight) / lineHeight);
    plan.firstColumn = std::max(0, view.contentColumn + left / charWidth);
    plan.lastColumn = std::min(contentLineWidth(view.blankColumnOn != 0),
                               view.contentColumn + (right + charWidth) / charWidth);
    m_window.refreshParentLine();
    m_window.host().repaintStatusLine();
    markReadOnDisplay();
    return plan;
}

// The result is relative to the scrolled position: with 8-pixel characters, cell 30 and
// contentColumn 10 it is 164. It is negative for a cell scrolled well off to the left.
int ContentView::breakMarkX(int cell) const {
    const ViewState& view = m_window.document().view;
    return m_window.context().fonts.content.charWidth * (cell - view.contentColumn) + 4;
}

// The item counts as read once its last line has come on screen, whole or in the row below
// the last whole one. The item read is the one whose text is shown, which is the current item
// except for the moment between a cursor move and the reload that follows it.
void ContentView::markReadOnDisplay() {
    LogDocument& doc = m_window.document();
    const ViewState& view = doc.view;
    TitleNode* item = view.contentItem;
    // Leaving early for an item already read keeps the file from being flagged and the rows from
    // being refreshed again on each paint.
    if (item == nullptr || (item->flags & NodeFlag::Read) != 0 || item->kind >= kKindFirstHeading) {
        return;
    }
    // contentFirstShown is 1-based, so adding contentRows reaches the partial row below the whole
    // ones. From the top with 20 rows, a text of 21 lines counts as read and one of 22 does not;
    // an empty text counts at once.
    int last = std::min<int>(view.contentFirstShown + view.contentRows, view.contentLineCount);
    if (view.contentLineCount <= 0) last = 0;
    if (last < view.contentLineCount) return;
    item->flags |= NodeFlag::Read;
    // The item's own file, not the file read last: in a list of logs they may differ.
    if (item->fileIndex >= 1 && item->fileIndex <= kMaxFiles) {
        doc.fileFlags[static_cast<std::size_t>(item->fileIndex)] |= kFileSaveState;
    }
    // The title screen shows the read mark and the parent-title line the changed marks; the
    // cursor is on the item (else its row is being repainted as the cursor leaves it).
    if (item == view.current) m_window.refresh({3, false, false}, item);
}

void ContentView::keyDown(int virtualKey) {
    LogDocument& doc = m_window.document();
    // While the automatic display is on, Enter stops it and Space pauses or resumes it; other keys
    // are swallowed so they cannot scroll or leave the item.
    if (isAutoDisplayMode(doc.displayMode)) {
        if (virtualKey == kVkReturn) m_window.stopAutoDisplay();
        if (virtualKey == kVkSpace) m_window.pauseOrResumeAutoDisplay();
        return;
    }
    switch (virtualKey) {
        case kVkUp:
            return scrollVertical({ScrollKind::LineUp});
        case kVkDown:
            return scrollVertical({ScrollKind::LineDown});
        case kVkPrior:
            return scrollVertical({ScrollKind::PageUp});
        case kVkNext:
            return scrollVertical({ScrollKind::PageDown});
        case kVkHome:
            return scrollVertical({ScrollKind::Top});
        case kVkEnd:
            return scrollVertical({ScrollKind::Bottom});
        case kVkLeft:
            // Left and Right move by a column page, not by a single column.
            return scrollHorizontal({ScrollKind::PageUp});
        case kVkRight:
            return scrollHorizontal({ScrollKind::PageDown});
        case kVkReturn:
        case kVkEscape:
        case kViewKeyFocusMove:
        case kViewKeySwitchScreen:
            return returnToTitles();
        default:
            return;
    }
}

void ContentView::scrollVertical(const ScrollRequest& request) {
    LogDocument& doc = m_window.document();
    // Requests from the user are dropped during automatic display; autoDisplayTick calls scrollBy
    // directly and so is not held up by this test.
    if (isAutoDisplayMode(doc.displayMode)) return;
    const ViewState& view = doc.view;
    const int pageSize = pageLines(view, m_window.context().settings);
    int delta = 0;
    switch (request.kind) {
        case ScrollKind::LineUp:
            delta = view.contentTop > 0 ? -1 : 0;
            break;
        case ScrollKind::LineDown:
            delta = view.contentTop < view.contentTopMax ? 1 : 0;
            break;
        case ScrollKind::PageUp:
            // Paging up from the very top moves to the previous item instead of scrolling.
            if (view.contentTop <= 0) {
                m_window.title().step(StepDirection::Previous, false);
                return;
            }
            delta = pageSize < 1 ? -1 : -pageSize;
            break;
        case ScrollKind::PageDown:
            // A page may carry the text beyond its last page; the next one moves on.
            if (view.contentTop >= view.contentTopMax) {
                m_window.title().step(StepDirection::Next, false);
                return;
            }
            delta = std::max(1, pageSize);
            break;
        case ScrollKind::Thumb:
            // The thumb gives an absolute position, turned here into the relative move that
            // scrollBy takes.
            delta = request.position - view.contentTop;
            break;
        case ScrollKind::Top:
            delta = -view.contentTop;
            break;
        case ScrollKind::Bottom:
            // This is negative when a page step has carried the text past contentTopMax, so Bottom
            // then scrolls back up.
            delta = view.contentTopMax - view.contentTop;
            break;
    }
    scrollBy(delta);
}

void ContentView::scrollBy(int delta) {
    ViewState& view = m_window.document().view;
    if (delta == 0) return;
    // The parent-title line shows the item itself only while its text is scrolled.
    if (view.layout == kLayoutSwitch && view.shownPane == 1 &&
        (view.contentTop < 1 || view.contentTop + delta < 1)) {
        m_window.host().repaintParentLine();
    }
    int top = view.contentTop + delta;
    if (top < 0) {
        delta -= top;
        top = 0;
    }
    // Stored before the host scrolls, because paint works out the lines of uncovered rows from
    // contentTop.
    view.contentTop = static_cast<std::int16_t>(top);
    m_host.scrollRows(delta);
    m_host.updateScrollBars();
    m_window.host().repaintStatusLine();
}

void ContentView::scrollHorizontal(const ScrollRequest& request) {
    if (isAutoDisplayMode(m_window.document().displayMode)) return;
    const ViewState& view = m_window.document().view;
    const int delta = scrollDelta(request, view.contentColumn, view.contentColumnMax, kColumnPage);
    scrollColumnsBy(delta);
}

void ContentView::scrollColumnsBy(int delta) {
    ViewState& view = m_window.document().view;
    // From column 70 with a limit of 80, a move of 20 becomes 10. The bounds are in order, as
    // std::clamp requires, because updateRanges keeps contentColumnMax at 0 or more.
    delta = std::clamp(delta, -view.contentColumn, view.contentColumnMax - view.contentColumn);
    if (delta == 0) return;
    view.contentColumn = static_cast<std::int16_t>(view.contentColumn + delta);
    m_host.scrollColumns(delta);
    m_host.updateScrollBars();
}

// Works in a fixed order: show the title pane, perhaps move the cursor on, bring its row into
// view, repaint what changed, then activate the pane. Without a current item only the activation
// is done.
void ContentView::returnToTitles() {
    LogDocument& doc = m_window.document();
    ViewState& view = doc.view;
    const Settings& settings = m_window.context().settings;
    m_window.invalidateParentLine();
    if (view.current == nullptr) return m_window.setActivePane(kTitlePane);
    const std::int32_t topBefore = view.titleTop;
    auto setTitleTop = [&](std::int32_t top) {
        view.titleTop = std::max(0, std::min(top, view.titleTopMax));
    };
    if (view.layout == kLayoutSwitch) {
        view.shownPane = 0;
        const std::int32_t row = view.current->seqNo - 1;
        // Rows are 0-based while seqNo starts at 1. A current row outside the title window is put
        // at its top before the margins are checked below.
        if (row < view.titleTop || row >= view.titleTop + view.titleRows) setTitleTop(row);
    }
    const std::int32_t oldRow = view.current->seqNo - 1;
    const TitleNode* end = endItem(doc);
    // With ReturnMode set the cursor moves on to the next target, except from the last item before
    // the end item: with the end at 50, item 49 stays current.
    if (settings.ReturnMode != 0 && end != nullptr && view.current->seqNo < end->seqNo - 1) {
        TitleNode* next = nextTarget(view.current, view.jumpMode);
        if (next != view.current) {
            view.previous = view.current;
            view.current = next;
            // Keeps contentItem equal to the new current item. In the switching layout shownPane
            // is already 0, so load does not repaint the hidden text.
            load();
        }
    }
    const std::int32_t row = view.current->seqNo - 1;
    if (row < view.titleTop + settings.ScrollUp ||
        row >= view.titleTop + view.titleRows - settings.ScrollDown) {
        // A row inside the ScrollUp or ScrollDown margin is brought near the middle: seqNo 100
        // with 20 rows and ScrollUp 2 gives top 87, so row 99 is 12 below it. setTitleTop then
        // limits this to 0 through titleTopMax.
        setTitleTop(view.current->seqNo - view.titleRows / 2 - settings.ScrollUp - 1);
    }
    // A new title position takes the title screen's scroll bar and all its rows with it; else
    // the rows the cursor left and came to are repainted.
    if (view.titleTop != topBefore) {
        m_window.relayout();
    } else if (view.current->seqNo - 1 != oldRow) {
        m_window.title().showCurrent(oldRow, true);
    }
    m_window.setActivePane(kTitlePane);
}

void ContentView::armAutoDisplayTimer() {
    const ViewState& view = m_window.document().view;
    // Text of 25 lines in 20 rows counts as 20 lines and gives 10 units. The minimum of one line
    // gives empty text one unit, and a pane without rows does not limit the count.
    int lines = std::max<int>(1, view.contentLineCount);
    if (view.contentRows != 0) lines = std::min<int>(lines, view.contentRows);
    setAutoDisplayTimer((lines + 1) / 2);
}

void ContentView::setAutoDisplayTimer(int units) {
    const Settings& settings = m_window.context().settings;
    // With AutoDispTime 5, 10 units last 5000 ms, or 1000 ms when Shift is held at this moment.
    const int unit = settings.AutoDispTime * (m_window.host().shiftHeld() ? 20 : 100);
    if (!m_host.setTimer(kAutoDisplayTimer, units * unit)) {
        m_window.document().platform.ui.error(sjis(kMsgTimerUnavailable));
    }
}

void ContentView::stopAutoDisplayTimer() {
    m_host.killTimer(kAutoDisplayTimer);
}

void ContentView::timerFired(int id) {
    if (MouseClicks::isClickTimer(id)) {
        for (const ClickEvent& event : m_clicks.timerFired(id)) handleClick(event);
    } else if (id == kAutoDisplayTimer) {
        autoDisplayTick();
    } else if (id == kSelectionRepeatTimer && m_window.context().selection.dragging) {
        const MouseState& mouse = m_window.context().mouse;
        dragSelection(mouse.pointerX, mouse.pointerY);
    }
}

void ContentView::autoDisplayTick() {
    LogDocument& doc = m_window.document();
    // A tick left over from a stopped or paused display must not scroll.
    if (doc.displayMode != kModeAutoRunning) return;
    const ViewState& view = doc.view;
    const Settings& settings = m_window.context().settings;
    if (view.contentTop >= view.contentTopMax) {
        m_window.title().step(StepDirection::Next, true);
        return;
    }
    // With PageMode2 at 0 the text creeps on by one line per unit; otherwise it moves by pages,
    // with a wait that grows with the step.
    if (settings.PageMode2 == 0) {
        setAutoDisplayTimer(1);
        scrollBy(1);
        return;
    }
    const int page = pageLines(view, settings);
    // For 25 lines, 20 rows and a page of 20, the smaller value 5 is used, giving 3 units until
    // the next tick.
    const int remaining = std::max(1, std::min(view.contentLineCount - view.contentRows, page));
    setAutoDisplayTimer((remaining + 1) / 2);
    scrollBy(std::max(1, page));
}

void ContentView::repaintLines(int first, int last) {
    const ViewState& view = m_window.document().view;
    const int from = std::max(first - 1 - view.contentTop, 0);
    const int to = std::min(last - 1 - view.contentTop, static_cast<int>(view.contentRows));
    if (from <= to) m_host.repaintRows(from, to);
}

}  // namespace kelm
