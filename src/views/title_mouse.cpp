// The title screen's mouse: clicks through the mouse table, and range selection (範囲選択).

#include "document/log_document.h"
#include "views/list_steps.h"
#include "views/log_window_model.h"
#include "views/marks.h"
#include "views/pane_host.h"
#include "views/title_view.h"
#include "views/view_context.h"
#include "views/virtual_keys.h"
#include "views/window_host.h"

namespace kelm {

namespace {

// Which way the last walk of extendRange went. startRange stores 0, which matches neither, until
// the first walk.
constexpr int kDirectionUp = 1;
constexpr int kDirectionDown = 2;

// The button of a click event as the mouse table numbers them.
MouseButton buttonOf(int event) {
    switch (static_cast<MouseEvent>(event)) {
        case MouseEvent::LeftClick:
        case MouseEvent::LeftDoubleClick:
            return MouseButton::Left;
        case MouseEvent::MiddleClick:
        case MouseEvent::MiddleDoubleClick:
            return MouseButton::Middle;
        default:
            return MouseButton::Right;
    }
}

}  // namespace

void TitleView::mouseDown(MouseButton button, int x, int y, int shift) {
    handleClicks(m_clicks.buttonDown(button, x, y, shift));
}

void TitleView::mouseUp(MouseButton button, int x, int y, int shift) {
    handleClicks(m_clicks.buttonUp(button, x, y, shift));
}

void TitleView::mouseDoubleClick(MouseButton button, int x, int y, int shift) {
    handleClicks(m_clicks.doubleClick(button, x, y, shift));
}

void TitleView::mouseMove(int x, int y) {
    if (m_window.context().mouse.anchor != nullptr) dragTo(x, y);
}

// kRangeTimer belongs to the drag and replays it at the stored pointer position, so the list keeps
// scrolling while the mouse rests. Other ids are handed to m_clicks. A range tick without an
// anchor just stops the timer.
void TitleView::timerFired(int id) {
    const MouseState& mouse = m_window.context().mouse;
    if (id == kRangeTimer) {
        if (mouse.anchor != nullptr) {
            dragTo(mouse.pointerX, mouse.pointerY);
        } else {
            m_host.killTimer(kRangeTimer);
        }
        return;
    }
    handleClicks(m_clicks.timerFired(id));
}

void TitleView::handleClicks(const std::vector<ClickEvent>& events) {
    for (const ClickEvent& event : events) handleClick(event);
}

void TitleView::handleClick(const ClickEvent& event) {
    MouseState& mouse = m_window.context().mouse;
    if (event.kind == ClickEvent::Kind::ButtonUp) {
        // A release bypasses the mouse table and ends an open range if it is the button that
        // started it. The anchor is tested first because startEvent is -1 without a range, which
        // buttonOf would take for the right button.
        if (mouse.anchor != nullptr && buttonOf(mouse.startEvent) == event.button) endRange();
        return;
    }
    const MouseAction action =
        m_window.context().mouseTable.actionFor(kTitlePane, mouseTableEvent(event), event.shift);
    switch (action.kind) {
        case MouseAction::Kind::None:
            break;
        case MouseAction::Kind::Key:
            m_window.host().postKey(action.value);
            break;
        case MouseAction::Kind::Command:
            m_window.host().postFrameCommand(action.value, action.code);
            break;
        case MouseAction::Kind::ViewKey:
            // A focus move goes to the item under the pointer here; the same view key in keyDown
            // has no pointer and enters the content instead.
            if (doc().view.current == nullptr) break;
            if (action.value == kViewKeyFocusMove) focusMove(event.y);
            if (action.value == kViewKeySwitchScreen) enter();
            if (action.value == kViewKeyRangeSelect) startRange(event);
            break;
    }
}

// Below the last title the end item answers.
TitleNode* TitleView::itemAt(int y) const {
    // Screen row 0 holds seqNo titleTop + 1. With 16-pixel lines, y 40 and titleTop 10, row is 2
    // and the item asked for is 13.
    const ViewState& view = doc().view;
    const int row = y / m_window.context().fonts.title.lineHeight;
    return byOrdinal(doc(), view.titleTop + row + 1);
}

// The pane takes the focus even if no item answers. previous is kept so that the old bar can be
// repainted away as well as the new one drawn; the content is loaded by rowsPainted, not here.
void TitleView::focusMove(int y) {
    m_window.setActivePane(0);
    ViewState& view = doc().view;
    TitleNode* item = itemAt(y);
    if (item == nullptr) return;
    view.previous = view.current;
    view.current = item;
    repaintItem(view.previous);
    repaintItem(view.current);
    m_window.refreshParentLine();
}

// Opens a drag at the clicked title and toggles it right away. The event is kept in startEvent so
// that handleClick can tell the matching release, and endRange gives the captured mouse back.
void TitleView::startRange(const ClickEvent& event) {
    TitleNode* item = itemAt(event.y);
    if (item == nullptr || item->kind == kKindEnd) return;
    MouseState& mouse = m_window.context().mouse;
    mouse.anchor = mouse.last = item;
    mouse.startEvent = static_cast<int>(mouseTableEvent(event));
    mouse.direction = 0;
    m_window.setActivePane(0);
    toggleSelection(doc(), *item);
    repaintItem(item);
    m_window.refreshParentLine();
    m_host.captureMouse();
}

// 範囲選択 from a key has no pointer to drag: it marks the current item as a click would
// start the range there.
void TitleView::markCurrentForRange() {
    TitleNode* item = doc().view.current;
    if (item == nullptr || item->kind == kKindEnd) return;
    toggleSelection(doc(), *item);
    repaintItem(item);
    m_window.refreshParentLine();
}

// Outside the screen the drag scrolls a line and takes the title that comes into view; the
// timer repeats that while the pointer stays there.
void TitleView::dragTo(int x, int y) {
    // Stopped first, so that the early returns below leave no timer running; a drag that reaches a
    // title sets it again.
    m_host.killTimer(kRangeTimer);
    const ViewState& view = doc().view;
    TitleNode* target = nullptr;
    // Integer division rounds toward zero, so y -5 with 16-pixel lines would give row 0; hence the
    // separate test for negative y.
    const int row = y < 0 ? -1 : y / m_window.context().fonts.title.lineHeight;
    if (row < 0) {
        if (view.titleTop == 0) return;
        scrollVertical({ScrollKind::LineUp});
        target = byOrdinal(doc(), view.titleTop + 1);
    } else if (row > view.titleRows) {
        if (view.titleTop >= view.titleTopMax) return;
        scrollVertical({ScrollKind::LineDown});
        target = byOrdinal(doc(), view.titleTop + view.titleRows + 1);
    } else {
        // Row titleRows, the partly visible one, still counts as inside and does not scroll.
        target = byOrdinal(doc(), view.titleTop + row + 1);
    }
    if (target == nullptr || target->kind == kKindEnd) return;
    MouseState& mouse = m_window.context().mouse;
    mouse.pointerX = x;
    mouse.pointerY = y;
    // Set inside the screen as well, where the repeat finds the same title and extendRange returns
    // at once.
    m_host.setTimer(kRangeTimer, kRangeTimerMilliseconds);
    extendRange(target);
}

// The walk starts at the last item itself when the drag turns back, so that the marks just
// made are taken off again.
void TitleView::extendRange(TitleNode* target) {
    MouseState& mouse = m_window.context().mouse;
    TitleNode* last = mouse.last;
    if (target == last) return;
    if (target->seqNo < last->seqNo) {
        // With nothing marked before, a drag from 5 down to 8 marks 6, 7 and 8 as well. Turning
        // back to 6 starts at 8 again and toggles 8, 7 and 6, so that 5 alone stays marked.
        TitleNode* node = mouse.direction == kDirectionDown ? last : prevListed(last);
        while (node->seqNo >= target->seqNo) {
            toggleSelection(doc(), *node);
            repaintItem(node);
            TitleNode* prev = prevListed(node);
            // prevListed giving back the same node means there is nothing further up; without this
            // test a walk to the first title would not end.
            if (prev == node) break;
            node = prev;
        }
        mouse.direction = kDirectionUp;
    } else {
        TitleNode* node = mouse.direction == kDirectionUp ? last : nextListed(last);
        while (node->kind != kKindEnd && node->seqNo <= target->seqNo) {
            toggleSelection(doc(), *node);
            repaintItem(node);
            TitleNode* next = nextListed(node);
            if (next == node) break;
            node = next;
        }
        mouse.direction = kDirectionDown;
    }
    mouse.last = target;
    m_window.refreshParentLine();
}

// Clearing the anchor is what ends the drag for mouseMove and timerFired. direction keeps its old
// value, since startRange resets it.
void TitleView::endRange() {
    MouseState& mouse = m_window.context().mouse;
    m_host.killTimer(kRangeTimer);
    m_host.releaseMouse();
    mouse.anchor = nullptr;
    mouse.last = nullptr;
    mouse.startEvent = -1;
}

}  // namespace kelm
