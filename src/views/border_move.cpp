/*
 * Moves the border by inverting a line on the screen and inverting it again to erase it, while
 * splitterX or splitterY records where the line is. buttonDown captures the mouse and draws the
 * first line, mouseMove carries it along through moveLine, and buttonUp erases it, stores the
 * result in the settings and lays the window out again. splitterDrag tells whether a move is on
 * and how it began. While it is nonzero the stored position must match the line on the screen, or
 * the next inversion leaves a trace.
 */
#include "views/border_move.h"

#include <algorithm>

#include "document/log_document.h"
#include "document/settings.h"
#include "views/log_window_model.h"
#include "views/view_context.h"
#include "views/virtual_keys.h"
#include "views/window_host.h"
#include "views/window_layout.h"

namespace kelm {

namespace {

constexpr std::int16_t kDragMouse = 1;
constexpr std::int16_t kDragMenu = 2;
constexpr int kKeyStep = 3;  // pixels the pointer moves per arrow key

}  // namespace

BorderMove::BorderMove(LogWindowModel& window) : m_window(window) {}

bool BorderMove::active() const {
    return m_window.document().view.splitterDrag != 0;
}

// Chooses the axis for the whole class: splitterY and y in the horizontal layout, splitterX and x
// in any other.
bool BorderMove::horizontal() const {
    return m_window.document().view.layout == kLayoutHorizontal;
}

int BorderMove::position() const {
    const ViewState& view = m_window.document().view;
    return horizontal() ? view.splitterY : view.splitterX;
}

void BorderMove::setPosition(int position) {
    ViewState& view = m_window.document().view;
    (horizontal() ? view.splitterY : view.splitterX) = static_cast<std::int16_t>(position);
}

int BorderMove::follow(int pointer, bool nearFarEdge) const {
    const ViewState& view = m_window.document().view;
    const ViewFonts& fonts = m_window.context().fonts;
    // With the border at 100, a pointer at 100 to 102 leaves it there, 110 takes it to 109 and 90
    // takes it to 89.
    int border = position();
    // The pointer takes the border along only once it has left the gap.
    if (pointer < border || pointer > border + 2) border = pointer - 1;
    // In an extent of 300 a border of 298 still passes, while 299 is pulled back to 300 -
    // kBorderGap. buttonDown passes false and skips this limit; moves and the release apply it.
    if (nearFarEdge) {
        const int extent = horizontal() ? m_window.clientHeight() : m_window.clientWidth();
        if (extent < border + 2) border = extent - kBorderGap;
    }
    // The near limit is applied last, so it wins in a window too small for both. It is 0, or one
    // content line when the horizontal layout shows the parent line.
    const int least = horizontal() && view.parentLineOn != 0 ? fonts.content.lineHeight : 0;
    return std::max(border, least);
}

void BorderMove::moveLine(int border) {
    if (border == position()) return;
    WindowHost& host = m_window.host();
    // The old line is erased at the stored position, so this has to happen before setPosition
    // overwrites it.
    host.xorBorderLine(horizontal(), position());
    setPosition(border);
    host.xorBorderLine(horizontal(), border);
}

void BorderMove::buttonDown(int x, int y, bool fromMenu) {
    ViewState& view = m_window.document().view;
    if (view.layout == kLayoutSwitch) return;
    WindowHost& host = m_window.host();
    // A real press during a move started from the menu makes it a drag.
    if (active()) host.xorBorderLine(horizontal(), position());
    view.splitterDrag = fromMenu ? kDragMenu : kDragMouse;
    host.focusWindow();
    host.captureMouse();
    m_pointerX = x;
    m_pointerY = y;
    setPosition(follow(horizontal() ? y : x, false));
    host.xorBorderLine(horizontal(), position());
}

void BorderMove::startFromMenu() {
    const ViewState& view = m_window.document().view;
    if (view.layout == kLayoutSwitch) return;
    // One pixel past the border is inside the gap, so follow leaves the border where it is when
    // the move starts, short of the near limit. The other coordinate goes to the middle of the
    // window.
    int x = view.splitterX + 1;
    int y = view.splitterY + 1;
    if (horizontal()) {
        x = m_window.clientWidth() / 2;
    } else {
        y = m_window.clientHeight() / 2;
    }
    m_window.host().movePointer(x, y);
    buttonDown(x, y, true);
}

void BorderMove::mouseMove(int x, int y) {
    if (!active()) return;
    // The pointer is kept as given, even beyond the limits, since the arrow keys step from it.
    m_pointerX = x;
    m_pointerY = y;
    moveLine(follow(horizontal() ? y : x, true));
}

void BorderMove::buttonUp(int x, int y) {
    if (!active()) return;
    LogDocument& doc = m_window.document();
    ViewState& view = doc.view;
    WindowHost& host = m_window.host();
    // Erases the last line while its position is still stored; no new one is drawn, because
    // relayout follows.
    host.xorBorderLine(horizontal(), position());
    setPosition(follow(horizontal() ? y : x, true));
    host.releaseMouse();
    view.splitterDrag = 0;

    // The settings are derived so that laying out again puts the border back where it was
    // left (rounded to whole lines or characters).
    Settings& settings = m_window.context().settings;
    const ViewFonts& fonts = m_window.context().fonts;
    if (horizontal()) {
        const int line = fonts.title.lineHeight;
        const int bar = parentLineHeight(view, fonts);
        // With a line height of 16 and no bar, a splitterY of 100 gives (100 + 16 - 4) / 16 = 7
        // lines. max keeps a border close under the bar from giving a negative count.
        settings.Line =
            static_cast<std::int16_t>(std::max(0, (view.splitterY - bar + line - 4) / line));
    } else {
        const int width = fonts.title.charWidth;
        // Rounds up to whole characters: at a width of 8, 80 pixels give 10 and 81 give 11.
        settings.Keta = static_cast<std::int16_t>((view.splitterX + width - 1) / width);
    }
    host.refreshMenus();
    m_window.relayout();
}

void BorderMove::pointerTo(int x, int y) {
    m_window.host().movePointer(x, y);
    // The border follows at once instead of waiting for a mouse message. Should one arrive with
    // the same coordinates, follow gives the same border and moveLine does nothing.
    mouseMove(x, y);
}

bool BorderMove::keyDown(int virtualKey) {
    // Without a move, or in one started from the menu, the key is reported as unused.
    if (m_window.document().view.splitterDrag != kDragMouse) return false;
    switch (virtualKey) {
        case kVkDown:
            pointerTo(m_pointerX, m_pointerY + kKeyStep);
            return true;
        case kVkUp:
            pointerTo(m_pointerX, m_pointerY - kKeyStep);
            return true;
        case kVkLeft:
            pointerTo(m_pointerX - kKeyStep, m_pointerY);
            return true;
        case kVkRight:
            pointerTo(m_pointerX + kKeyStep, m_pointerY);
            return true;
        case kVkReturn:
            // Passes the border's own position instead of the pointer's: it counts as inside the
            // gap, so the border stays where the line is shown, within the limits.
            if (horizontal()) {
                buttonUp(m_pointerX, position());
            } else {
                buttonUp(position(), m_pointerY);
            }
            return true;
        default:
            return false;
    }
}

}  // namespace kelm
