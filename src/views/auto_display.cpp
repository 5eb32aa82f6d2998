/*
 * Takes the window into the automatic display, pauses it and brings it back, with displayMode as
 * the state that each step tests first. start keeps the old mode, layout and panes in the
 * ViewState, pauseOrResume switches between running and paused, and stop restores what start kept.
 * The saved fields are therefore meaningful only between a successful start and the stop that
 * follows.
 */
#include "views/auto_display.h"

#include <algorithm>

#include "document/display_mode.h"
#include "document/log_document.h"
#include "views/jumps.h"
#include "views/log_window_model.h"
#include "views/view_context.h"
#include "views/window_host.h"
#include "views/window_layout.h"

namespace kelm {

namespace {

bool isShown(const TitleNode& item, std::int16_t jumpMode) {
    if (item.seqNo == 0 || (item.flags & NodeFlag::Deleted) || item.kind == kKindSeparator) {
        return false;
    }
    const bool messagesOnly = jumpMode == kJumpMessages || jumpMode == kJumpUnreadMessages;
    const bool unreadOnly = jumpMode == kJumpUnreadMessages || jumpMode == kJumpUnreadItems;
    // The two conditions are independent: kJumpMessages passes a message already read but no
    // heading, kJumpUnreadItems passes an unread heading, and kJumpUnreadMessages applies both
    // limits.
    if (messagesOnly && item.kind >= kKindFirstHeading) return false;
    return !(unreadOnly && (item.flags & NodeFlag::Read));
}

// Back in the title screen the current item is centred when it is out of view in the rows
// that the restored layout gives the titles.
void centreCurrent(LogWindowModel& window) {
    ViewState& view = window.document().view;
    const ViewContext& context = window.context();
    // The borders are placed in a copy, so measuring the title pane leaves the window's own
    // borders alone until relayout.
    ViewState restored = view;
    placeBorders(restored, context.settings, context.fonts, window.clientWidth(),
                 window.clientHeight());
    const PaneGeometry panes =
        layOutPanes(restored, context.fonts, window.clientWidth(), window.clientHeight());
    const std::int32_t rows = panes.title.height / std::max(1, context.fonts.title.lineHeight);
    // seqNo counts from 1, titleTop from 0. With 20 rows and titleTop 0, seqNo 31 is row 30 and
    // out of view, so titleTop becomes 30 - 10 = 20. Row 5 under a titleTop of 40 would give -5
    // and is held at 0.
    const std::int32_t row = view.current->seqNo - 1;
    if (row >= view.titleTop && row < view.titleTop + rows) return;
    view.titleTop = std::max(0, row - rows / 2);
}

}  // namespace

TitleNode* firstAutoDisplayItem(const LogDocument& doc) {
    // The end node has nothing to show.
    for (TitleNode* n = doc.view.current; n != nullptr && n->kind != kKindEnd; n = n->next) {
        if (isShown(*n, doc.view.jumpMode)) return n;
    }
    return nullptr;
}

AutoDisplay::AutoDisplay(LogWindowModel& window) : m_window(window) {}

bool AutoDisplay::start() {
    LogDocument& doc = m_window.document();
    // A second start would save the automatic view over the real one, and stop could no longer
    // bring that back.
    if (isAutoDisplayMode(doc.displayMode)) return false;
    TitleNode* first = firstAutoDisplayItem(doc);
    // The search comes before the first change, so a failed start has nothing to undo.
    if (first == nullptr) return false;
    ViewState& view = doc.view;
    view.current = first;
    view.savedDisplayMode = doc.displayMode;
    view.savedLayout = view.layout;
    view.savedShownPane = view.shownPane;
    view.savedActivePane = view.activePane;
    doc.displayMode = kModeAutoRunning;
    view.layout = kLayoutSwitch;
    view.shownPane = 1;
    return true;
}

void AutoDisplay::pauseOrResume() {
    LogDocument& doc = m_window.document();
    if (doc.displayMode == kModeAutoRunning) {
        m_window.content().stopAutoDisplayTimer();
        doc.displayMode = kModeAutoPaused;
    } else if (doc.displayMode == kModeAutoPaused) {
        doc.displayMode = kModeAutoRunning;
        m_window.content().setAutoDisplayTimer(1);
    } else {
        // In any other mode the key or click has no effect, and the status line is not repainted.
        return;
    }
    m_window.host().repaintStatusLine();
}

void AutoDisplay::stop() {
    LogDocument& doc = m_window.document();
    if (!isAutoDisplayMode(doc.displayMode)) return;
    ViewState& view = doc.view;
    m_window.content().stopAutoDisplayTimer();
    m_window.invalidateParentLine();
    doc.displayMode = view.savedDisplayMode;
    view.layout = view.savedLayout;
    view.shownPane = view.savedShownPane;
    view.activePane = view.savedActivePane;
    // Has to follow the restored layout, from which centreCurrent measures the title pane, and
    // precede relayout, so that the window is laid out with the new titleTop.
    if (view.current != nullptr) centreCurrent(m_window);
    m_window.relayout();
    m_window.host().refreshMenus();
}

}  // namespace kelm
