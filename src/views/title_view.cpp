/*
 * Moves and scrolls the title screen and tells the front end what to redraw. Keys, scroll requests
 * and steps change the view state in the document first; the host is then told to shift rows,
 * repaint some or repaint everything, and after a move the window refreshes the parent line and,
 * where due, the content. Row arithmetic relies on seqNo counting from 1: a title's list row is
 * seqNo - 1, and its screen row is that less titleTop.
 */
#include "views/title_view.h"

#include <algorithm>

#include "document/display_mode.h"
#include "document/log_document.h"
#include "document/settings.h"
#include "views/list_steps.h"
#include "views/log_window_model.h"
#include "views/pane_host.h"
#include "views/view_context.h"
#include "views/virtual_keys.h"
#include "views/window_commands.h"
#include "views/window_host.h"
#include "views/window_layout.h"

namespace kelm {

namespace {

// ログ閲覧の終了, a frame command this layer has no name for.
constexpr int kCloseLogCommand = 1008;

// In this state a move has to load the content directly instead of waiting for rowsPainted, which
// depends on title rows being drawn.
bool switchShowsContent(const ViewState& view) {
    return view.layout == kLayoutSwitch && view.shownPane == 1;
}

bool onScreen(const ViewState& view, std::int32_t row) {
    return row >= view.titleTop && row < view.titleTop + view.titleRows;
}

}  // namespace

TitleView::TitleView(LogWindowModel& window, PaneHost& host)
    : m_window(window),
      m_host(host),
      m_clicks(host, window.context().mouse, window.context().settings) {}

LogDocument& TitleView::doc() const {
    return m_window.document();
}

const Settings& TitleView::settings() const {
    return m_window.context().settings;
}

bool TitleView::canPaint() const {
    const LogDocument& d = doc();
    return d.view.splitterDrag == 0 && d.loadState == 2 && d.firstNode != nullptr &&
           d.view.current != nullptr;
}

void TitleView::setSize(int width, int height) {
    if (doc().view.splitterDrag != 0 || height == 0) return;
    computeTitleMetrics(doc(), settings(), m_window.context().fonts.title, width, height);
    m_host.updateScrollBars();
}

void TitleView::keyDown(int virtualKey) {
    switch (virtualKey) {
        case kVkReturn:
        case kViewKeyFocusMove:
        case kViewKeySwitchScreen:
            enter();
            break;
        case kViewKeyRangeSelect:
            markCurrentForRange();
            break;
        case kVkEscape:
            escape();
            break;
        case kVkLeft:
            scrollHorizontal({ScrollKind::PageUp});
            break;
        case kVkRight:
            scrollHorizontal({ScrollKind::PageDown});
            break;
        case kVkUp:
        case kVkDown:
        case kVkPrior:
        case kVkNext:
        case kVkHome:
        case kVkEnd:
            if (doc().view.current != nullptr) moveByKey(virtualKey);
            break;
        default:
            break;
    }
}

void TitleView::enter() {
    ViewState& view = doc().view;
    if (view.layout == kLayoutSwitch) {
        view.shownPane = 1;
        m_window.loadCurrentIntoContent();
    }
    m_window.invalidateParentLine();
    m_window.setActivePane(1);
}

void TitleView::escape() {
    // Outside normal mode Escape leads back to it; from normal mode it closes the log.
    const bool normal = doc().displayMode == kModeNormal;
    m_window.host().postFrameCommand(normal ? kCloseLogCommand : kCmdNormalMode, 0);
}

// The cursor keys. Each first checks whether the cursor is already where the key leads,
// then scrolls when the new item comes within the ScrollUp/ScrollDown margins.
void TitleView::moveByKey(int virtualKey) {
    ViewState& view = doc().view;
    const Settings& s = settings();
    TitleNode* current = view.current;
    TitleNode* end = endItem(doc());
    const std::int32_t top = view.titleTop;
    const std::int32_t rows = view.titleRows;
    // Both halves are needed: with the cursor on item 1 but the view scrolled away by the bar, the
    // key still has to bring the top back.
    const bool atTop = top == 0 && current->seqNo == 1;
    const bool atBottom = top >= view.titleTopMax && current == end;
    const std::int32_t page = titlePageLines(view, s);
    const ScrollRequest lineUp{ScrollKind::LineUp}, lineDown{ScrollKind::LineDown};
    const ScrollRequest pageUp{ScrollKind::PageUp}, pageDown{ScrollKind::PageDown};

    if (virtualKey == kVkUp) {
        if (atTop) return topEnd(ListEnd::First);
        TitleNode* target = prevListed(current);
        // With top 10 and ScrollUp 2, rows 10 and 11 form the margin: moving up to seqNo 12 (row
        // 11) scrolls, moving to 13 does not.
        const bool scroll = target->seqNo - 1 < top + s.ScrollUp && top > 0;
        moveTo(target, scroll ? &lineUp : nullptr, false);
    } else if (virtualKey == kVkDown) {
        if (atBottom) return topEnd(ListEnd::Last);
        TitleNode* target = nextListed(current);
        // Once the end item is on a whole row, the lower margin no longer scrolls: end 101 with
        // top 81 and 20 rows compares 101 < 101.
        const bool endBelow = end != nullptr && top + rows < end->seqNo;
        const bool scroll = target->seqNo - 1 >= top + rows - s.ScrollDown && endBelow;
        moveTo(target, scroll ? &lineDown : nullptr, true);
    } else if (virtualKey == kVkPrior) {
        if (atTop) return;
        TitleNode* target = backListed(current, page);
        moveTo(target, target->seqNo - 1 < top + s.ScrollUp ? &pageUp : nullptr, true);
    } else if (virtualKey == kVkNext) {
        if (atBottom) return;
        TitleNode* target = forwardListed(current, page);
        const bool scroll = target->seqNo - 1 >= top + rows - s.ScrollDown;
        moveTo(target, scroll ? &pageDown : nullptr, false);
    } else if (virtualKey == kVkHome) {
        if (atTop) return;
        moveTo(byOrdinal(doc(), 1), nullptr, false);
    } else if (virtualKey == kVkEnd) {
        if (end == nullptr) return;
        // The key leads to the item before the end item, so standing on either of them with the
        // view at the bottom leaves nothing to do.
        if (top >= view.titleTopMax && current->seqNo >= end->seqNo - 1) return;
        moveTo(prevListed(end), nullptr, true);
    }
}

void TitleView::moveTo(TitleNode* target, const ScrollRequest* scroll, bool forward) {
    ViewState& view = doc().view;
    // current has to change before scrollVertical runs, because that repaints the current item's
    // row after the shift.
    view.previous = view.current;
    view.current = target;
    if (scroll != nullptr) {
        // The old bar leaves its row before the rows move.
        repaintItem(view.previous);
        scrollVertical(*scroll);
    }
    // The target can still be off screen after the scroll, for instance when the bar had moved the
    // view far away. It is then placed afresh and everything redrawn; forward matters in this case
    // alone.
    if (!onScreen(view, target->seqNo - 1)) {
        place(forward);
        m_host.updateScrollBars();
        m_host.repaintAll();
    } else {
        repaintItem(view.previous);
        repaintItem(view.current);
    }
    afterMove();
}

void TitleView::afterMove() {
    m_window.refreshParentLine();
    if (switchShowsContent(doc().view)) m_window.loadCurrentIntoContent();
}

void TitleView::topEnd(ListEnd end) {
    // Taken before the rule runs, as the rule may move the view; applyTopEndAction compares the
    // two tops to decide on a repaint.
    const std::int32_t top = doc().view.titleTop;
    applyTopEndAction(applyTopEndRule(doc(), settings(), end), top);
}

void TitleView::applyTopEndAction(TopEndAction action, std::int32_t topBefore) {
    if (doc().view.titleTop != topBefore) {
        m_host.updateScrollBars();
        m_host.repaintAll();
    }
    if (action == TopEndAction::StopAutoDisplay) m_window.stopAutoDisplay();
    if (action == TopEndAction::FocusTitles) m_window.setActivePane(0);
}

// Forward placement leaves ScrollDown lines below the current item, backward ScrollUp above.
void TitleView::place(bool forward) {
    ViewState& view = doc().view;
    const Settings& s = settings();
    const std::int32_t seqNo = view.current->seqNo;
    // With 20 rows, ScrollDown 3 and seqNo 50, forward gives top 33: rows 33 to 52 show, three of
    // them below row 49. Backward with ScrollUp 3 gives top 46, with three rows above.
    const std::int32_t top =
        forward ? seqNo + s.ScrollDown - view.titleRows : seqNo - s.ScrollUp - 1;
    view.titleTop = std::max(0, std::min(top, view.titleTopMax));
}

// top is a parameter so that step can address a row where it stood before the scroll.
void TitleView::repaintListRow(std::int32_t row, std::int32_t top) {
    // The row below the last whole one is partly visible.
    const std::int32_t screenRow = row - top;
    if (screenRow >= 0 && screenRow <= doc().view.titleRows) {
        m_host.repaintRows(screenRow, screenRow);
    }
}

void TitleView::repaintItem(const TitleNode* node) {
    if (node != nullptr) repaintListRow(node->seqNo - 1, doc().view.titleTop);
}

void TitleView::scrollVertical(const ScrollRequest& request) {
    ViewState& view = doc().view;
    // Half of a one-row screen is 0 lines, so a page is held at one line or more.
    const std::int32_t page = std::max<std::int32_t>(1, titlePageLines(view, settings()));
    // The bar counts in halves (titleVerticalBar).
    ScrollRequest lines = request;
    lines.position = 2 * request.position;
    std::int32_t delta = scrollDelta(lines, view.titleTop, view.titleTopMax, page);
    // Keeps the new top between 0 and titleTopMax. If the top is already beyond the maximum, the
    // upper bound is 0, so the view can move up but not further down.
    delta = std::clamp(delta, -view.titleTop, std::max(0, view.titleTopMax - view.titleTop));
    if (delta == 0) return;
    view.titleTop += delta;
    m_host.scrollRows(delta);
    m_host.updateScrollBars();
    repaintItem(view.current);
    m_window.host().repaintStatusLine();
}

void TitleView::scrollHorizontal(const ScrollRequest& request) {
    ViewState& view = doc().view;
    int delta = scrollDelta(request, view.titleColumn, view.titleColumnMax, kColumnPage);
    delta = std::clamp(delta, -static_cast<int>(view.titleColumn),
                       std::max(0, view.titleColumnMax - view.titleColumn));
    if (delta == 0) return;
    view.titleColumn = static_cast<std::int16_t>(view.titleColumn + delta);
    m_host.scrollColumns(delta);
    m_host.updateScrollBars();
    m_window.host().repaintStatusLine();
}

// For a current item that has already been changed. oldRow is the list row, from 0, where the bar
// stood before, or -1 to repaint the whole screen.
void TitleView::showCurrent(int oldRow, bool forward) {
    ViewState& view = doc().view;
    if (view.current == nullptr) return;
    const Settings& s = settings();
    const std::int32_t q = view.current->seqNo - 1;
    const TitleNode* end = endItem(doc());
    // With the end item in view the lower margin is waived, so a current item near the end does
    // not force a new placement.
    const bool endShown = end != nullptr && end->seqNo - 1 < view.titleTop + view.titleRows;
    const bool withinMargins = q >= view.titleTop + s.ScrollUp &&
                               (q < view.titleTop + view.titleRows - s.ScrollDown || endShown);
    if (withinMargins && oldRow != -1) {
        // The span between the two rows is redrawn: oldRow 12 and q 15 under top 10 give screen
        // rows 2 to 5. The cut at titleRows lets the partly visible row in.
        const std::int32_t first = std::max(std::min(oldRow, q) - view.titleTop, 0);
        const std::int32_t last =
            std::min<std::int32_t>(std::max(oldRow, q) - view.titleTop, view.titleRows);
        if (first <= last) m_host.repaintRows(first, last);
    } else if (withinMargins) {
        m_host.repaintAll();
    } else {
        place(forward);
        m_host.updateScrollBars();
        m_host.repaintAll();
    }
    if (switchShowsContent(view)) m_window.loadCurrentIntoContent();
}

StepResult TitleView::step(StepDirection direction, bool byJumpMode) {
    ViewState& view = doc().view;
    // stepItem may change titleTop itself, so the old value is kept for the end rule and for
    // finding the old row.
    const std::int32_t top = view.titleTop;
    const StepResult result = stepItem(doc(), settings(), direction, byJumpMode);
    if (!result.moved) {
        applyTopEndAction(result.topEnd, top);
        return result;
    }
    if (result.repaintAll) {
        m_host.updateScrollBars();
        m_host.repaintAll();
    } else {
        if (result.scrolledBy != 0) {
            // The old bar is redrawn at its former place before the rows shift; the repaints
            // further down then address both items by the new top.
            repaintListRow(view.previous->seqNo - 1, top);
            m_host.scrollRows(result.scrolledBy);
            m_host.updateScrollBars();
            m_window.host().repaintStatusLine();
        }
        repaintItem(view.previous);
        repaintItem(view.current);
    }
    m_window.refreshParentLine();
    if (result.reloadContent) m_window.loadCurrentIntoContent();
    return result;
}

ScrollBarState TitleView::verticalBar() const {
    return titleVerticalBar(doc().view, settings());
}

ScrollBarState TitleView::horizontalBar() const {
    return titleHorizontalBar(doc().view, settings());
}

TitlePaintRange TitleView::paintRange(int left, int top, int right, int bottom) const {
    return titlePaintRange(doc().view, settings().TitleMoji, m_window.context().fonts.title, left,
                           top, right, bottom);
}

std::vector<TitleRow> TitleView::rows(int first, int last) const {
    // Stays empty while the list cannot be painted and ends with the end item, so there may be
    // fewer rows than asked for. The first one belongs to screen row max(first, 0).
    std::vector<TitleRow> rows;
    if (!canPaint()) return rows;
    const LogDocument& d = doc();
    first = std::max(first, 0);
    const std::int32_t wanted = d.view.titleTop + first + 1;
    TitleNode* node = byOrdinal(d, wanted);
    // byOrdinal answers the end item for rows below the list.
    if (node == nullptr || node->seqNo != wanted) return rows;
    for (int row = first; row <= last; ++row) {
        rows.push_back(
            composeTitleRow(*node, node == d.view.current, d.displayMode, m_window.context()));
        if (node->kind == kKindEnd) break;
        TitleNode* next = nextListed(node);
        if (next == node) break;
        node = next;
    }
    return rows;
}

// Drawing the current item's row is what brings its content in, so a cursor move that merely
// repaints, as focusMove does, gets its content here. Without a current item, or with its row
// outside first to last, nothing happens.
void TitleView::rowsPainted(int first, int last) {
    const ViewState& view = doc().view;
    if (view.current == nullptr) return;
    const std::int32_t row = view.current->seqNo - 1 - view.titleTop;
    if (row < first || row > last) return;
    m_window.loadCurrentIntoContent();
    m_window.host().repaintStatusLine();
}

}  // namespace kelm
