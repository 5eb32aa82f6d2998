// The content screen's mouse: clicks through the mouse table, and the text selection dragged
// with the auto-scroll of timer 5.

#include <algorithm>

#include "document/display_mode.h"
#include "document/log_document.h"
#include "views/content_selection.h"
#include "views/content_view.h"
#include "views/log_window_model.h"
#include "views/pane_host.h"
#include "views/view_context.h"
#include "views/virtual_keys.h"
#include "views/window_host.h"

namespace kelm {

namespace {

// The button of a click or double-click event of the mouse table.
MouseButton buttonOf(int event) {
    // Event numbers run in threes as left, middle, right, so 4 is left and 6 is right.
    switch (event % 3) {
        case 1:
            return MouseButton::Left;
        case 2:
            return MouseButton::Middle;
        default:
            return MouseButton::Right;
    }
}

}  // namespace

// Raw button messages pass through m_clicks, and handleClick sees only the events made from them.
void ContentView::mouseDown(MouseButton button, int x, int y, int shift) {
    for (const ClickEvent& event : m_clicks.buttonDown(button, x, y, shift)) handleClick(event);
}

void ContentView::mouseUp(MouseButton button, int x, int y, int shift) {
    for (const ClickEvent& event : m_clicks.buttonUp(button, x, y, shift)) handleClick(event);
}

void ContentView::mouseDoubleClick(MouseButton button, int x, int y, int shift) {
    for (const ClickEvent& event : m_clicks.doubleClick(button, x, y, shift)) handleClick(event);
}

void ContentView::mouseMove(int x, int y) {
    if (m_window.context().selection.dragging) dragSelection(x, y);
}

void ContentView::handleClick(const ClickEvent& event) {
    LogDocument& doc = m_window.document();
    // While auto display runs the mouse table is bypassed: a left click pauses or resumes, a right
    // click stops, and everything else is swallowed.
    if (isAutoDisplayMode(doc.displayMode)) {
        if (event.kind != ClickEvent::Kind::Click) return;
        if (event.button == MouseButton::Left) m_window.pauseOrResumeAutoDisplay();
        if (event.button == MouseButton::Right) m_window.stopAutoDisplay();
        return;
    }
    MouseState& mouse = m_window.context().mouse;
    if (event.kind == ClickEvent::Kind::ButtonUp) {
        // Only the button that began the drag ends it. The check for startEvent >= 0 is needed
        // because buttonOf would take the idle value -1 for the right button.
        if (m_window.context().selection.dragging && mouse.startEvent >= 0 &&
            buttonOf(mouse.startEvent) == event.button) {
            endSelection();
        }
        return;
    }
    const MouseAction action =
        m_window.context().mouseTable.actionFor(kContentPane, mouseTableEvent(event), event.shift);
    switch (action.kind) {
        case MouseAction::Kind::None:
            return;
        case MouseAction::Kind::Key:
            return m_window.host().postKey(action.value);
        case MouseAction::Kind::Command:
            return m_window.host().postFrameCommand(action.value, action.code);
        case MouseAction::Kind::ViewKey:
            break;
    }
    if (action.value == kViewKeyFocusMove) m_window.setActivePane(kContentPane);
    // Switching screens takes the keyboard's path, so it does just what Return does in this pane.
    if (action.value == kViewKeySwitchScreen) keyDown(kVkReturn);
    if (action.value == kViewKeyRangeSelect) startSelection(event);
}

// Drops the old selection, anchors a new one at the pointer and captures the mouse, after which
// mouseMove extends it until the same button is released.
void ContentView::startSelection(const ClickEvent& event) {
    LogDocument& doc = m_window.document();
    const ViewState& view = doc.view;
    TextSelection& selection = m_window.context().selection;
    if (selection.startLine != 0) {
        // The old range is saved before the reset because the repaint still needs its lines. If
        // another item is on screen, there is nothing of it to repaint.
        const SelectionRange old = selectionRange(selection);
        const bool shownHere = selection.item == view.contentItem;
        selection = {};
        if (shownHere) repaintLines(old.firstLine, old.lastLine);
    }
    const PaneFont& font = m_window.context().fonts.content;
    // Lines count from 1: y = 45 with a line height of 16 and contentTop 10 gives 2 + 10 + 1 = 13.
    // The max guards against dividing by a zero font size.
    const int line = event.y / std::max(1, font.lineHeight) + view.contentTop + 1;
    // A click below the last line that scrolling can show starts nothing, but the previous
    // selection is gone by then.
    if (line > view.contentTopMax + view.contentRows) return;
    const bool blank = view.blankColumnOn != 0;
    const int column =
        selectionStartColumn(doc.itemText.line(line - 1), blank,
                             view.contentColumn + event.x / std::max(1, font.charWidth));
    // Both ends start at the same cell, so a click without a drag has a line but no selected text.
    selection = {line, line, column, column, view.contentItem, true};
    m_window.context().mouse.startEvent = static_cast<int>(mouseTableEvent(event));
    m_window.setActivePane(kContentPane);
    repaintLines(line, line);
    // Capture keeps moves coming once the pointer leaves the pane; dragSelection depends on such
    // positions, negative ones included, to scroll.
    m_host.captureMouse();
}

// Moves the selection's end to the pointer, scrolling one step per call while the pointer is
// outside the pane.
void ContentView::dragSelection(int x, int y) {
    LogDocument& doc = m_window.document();
    const ViewState& view = doc.view;
    TextSelection& selection = m_window.context().selection;
    const PaneFont& font = m_window.context().fonts.content;
    // The timer is stopped on entry and set again only if this call scrolled, so the repeat ends
    // by itself at the edge of the text.
    m_host.killTimer(kSelectionRepeatTimer);
    const int topBefore = view.contentTop;
    const int columnBefore = view.contentColumn;
    int line = 0;
    if (y < 0) {
        if (view.contentTop > 0) scrollBy(-1);
        // view refers to the live state, so contentTop and contentColumn are read after the scroll
        // and already hold the new position.
        line = view.contentTop + 1;
    } else if (y / std::max(1, font.lineHeight) >= view.contentRows) {
        if (view.contentTop < view.contentTopMax) scrollBy(1);
        // The visible lines are contentTop + 1 to contentTop + contentRows; this is the one just
        // below them.
        line = view.contentTop + view.contentRows + 1;
    } else {
        line = y / std::max(1, font.lineHeight) + view.contentTop + 1;
    }
    const int pointerColumn = x / std::max(1, font.charWidth);
    int column = 0;
    if (x < 0) {
        scrollColumnsBy(-1);
        column = view.contentColumn;
    } else if (pointerColumn > view.contentColumns) {
        scrollColumnsBy(1);
        column = view.contentColumn + view.contentColumns;
    } else {
        column = view.contentColumn + pointerColumn;
    }
    // The direction is judged from the unadjusted column, since selectionEndColumn needs it to
    // choose a side of a double-byte character.
    const bool forward = line > selection.startLine ||
                         (line == selection.startLine && column > selection.startColumn);
    column =
        selectionEndColumn(doc.itemText.line(line - 1), view.blankColumnOn != 0, column, forward);
    if (view.contentTop != topBefore || view.contentColumn != columnBefore) {
        // The pointer position is stored for the repeat, as a timer tick brings none of its own.
        MouseState& mouse = m_window.context().mouse;
        mouse.pointerX = x;
        mouse.pointerY = y;
        m_host.setTimer(kSelectionRepeatTimer, kSelectionRepeatMilliseconds);
    }
    // Only lines between the old and the new end can change, so the old endLine must be read
    // before it is overwritten.
    repaintLines(std::min(selection.endLine, line), std::max(selection.endLine, line));
    selection.endLine = line;
    selection.endColumn = column;
}

// Only the drag ends here; the selected range stays, to be drawn and read by selectedText.
void ContentView::endSelection() {
    m_host.killTimer(kSelectionRepeatTimer);
    m_host.releaseMouse();
    m_window.context().selection.dragging = false;
    m_window.context().mouse.startEvent = -1;
}

}  // namespace kelm
