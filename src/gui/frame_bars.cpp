/*
 * Creates the speed bar and the function-key bar, places them around the log windows' area and
 * acts as the host their buttons call. rebuild() replaces both bars from the settings, while
 * refresh() and refreshLabels() update the bars that exist. Frame commands and pane scrolling wait
 * for the event loop; focus, beep and command help are passed on at once. An event filter watches
 * keys for changes of the shift state and the frame's appearance for a pop-up bar.
 */
#include "gui/frame_bars.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include "document/display_mode.h"
#include "gui/frame_window.h"
#include "gui/function_key_bar.h"
#include "gui/log_window_widget.h"
#include "gui/speed_bar.h"
#include "gui/status_line_widget.h"
#include "shell/key_shift_state.h"
#include "views/log_window_model.h"

namespace kelm {

FrameBars::FrameBars(const Settings& settings, const EnvironmentTables& tables,
                     const KeyShiftState& shift, FrameWindow& frame, QVBoxLayout& column,
                     QWidget& area)
    : m_settings(settings),
      m_tables(tables),
      m_shift(shift),
      m_frame(frame),
      m_column(column),
      m_row(new QHBoxLayout) {
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(0);
    // Read before the removal, so that the row holding the area takes over the area's old place in
    // the column.
    const int at = column.indexOf(&area);
    column.removeWidget(&area);
    m_row->addWidget(&area, 1);
    column.insertLayout(at, m_row, 1);
    // Every key may change the shift state the function-key bar shows.
    if (QWindow* window = frame.windowHandle()) window->installEventFilter(this);
    // A pop-up bar is a window of its own and comes up with the frame.
    frame.installEventFilter(this);
    // Comes last because a right-edge speed bar goes into m_row, which must be set up by then.
    rebuild();
}

// The bars go while the frame and what they ask of it still exist.
FrameBars::~FrameBars() {
    delete m_speedBar;
    delete m_functionKeyBar;
}

void FrameBars::rebuild() {
    // Both pointers are null on the first call, from the constructor, and the deletes do nothing.
    // Later, deleting a bar also takes it out of its layout.
    delete m_speedBar;
    delete m_functionKeyBar;
    QWidget* central = m_frame.centralWidget();
    const SpeedBarChoice choice = splitSpeadIcon(m_settings.SpeadIcon);
    m_speedBar =
        new SpeedBar(m_settings, *this,
                     choice.position == kSpeedBarPopUp ? static_cast<QWidget*>(&m_frame) : central);
    switch (choice.position) {
        case kSpeedBarTop:
            // Index 0 lies above the row with the log windows' area.
            m_column.insertWidget(0, m_speedBar);
            break;
        case kSpeedBarRight:
            m_row->addWidget(m_speedBar);
            break;
        case kSpeedBarPopUp:
            // With the frame still hidden, the bar waits for the Show event in eventFilter().
            if (m_frame.isVisible()) m_speedBar->show();
            break;
        // The bar exists in this case too, only in no layout, so refresh() can use m_speedBar
        // without a null test.
        default:
            break;
    }
    m_functionKeyBar = new FunctionKeyBar(m_settings, m_tables, *this, central);
    // Below the status line, at the frame's bottom edge.
    m_column.addWidget(m_functionKeyBar);
    refreshLabels();
}

void FrameBars::refresh(const std::optional<ActiveLogState>& activeLog) {
    m_speedBar->updateBarStates(speedSlotStates(m_speedBar->icons(), activeLog, m_settings));
    refreshLabels();
}

void FrameBars::refreshLabels() {
    LogWindowWidget* active = activeLogWindow();
    // Without a log window the labels are those for the title pane.
    const int screen = active != nullptr ? active->document().view.activePane : kTitlePane;
    m_functionKeyBar->refreshLabels(m_shift.state(), screen);
}

LogWindowWidget* FrameBars::activeLogWindow() const {
    return m_frame.activeLogWindow();
}

// Posted, as a menu command is: the command may rebuild the bar whose button sent it.
void FrameBars::postFrameCommand(int command, int code) {
    // The frame is the timer's context: if it is destroyed before the timer fires, the command is
    // dropped.
    QTimer::singleShot(0, &m_frame,
                       [frame = &m_frame, command, code] { frame->runCommand(command, code); });
}

bool FrameBars::commandEnabled(int command) const {
    const LogWindowWidget* active = activeLogWindow();
    // No log window gives nullopt, and menuItemState() decides what is enabled in that state.
    const std::optional<ActiveLogState> state =
        active != nullptr ? std::optional(active->menuState()) : std::nullopt;
    return !menuItemState(command, state, m_settings).greyed;
}

void FrameBars::postPaneKey(int key) {
    if (LogWindowWidget* active = activeLogWindow()) active->model().host().postKey(key);
}

void FrameBars::postPaneScroll(ScrollKind kind) {
    LogWindowWidget* active = activeLogWindow();
    if (active == nullptr) return;
    // Queued on the log window, so Qt discards the call if the window is deleted first. The active
    // pane is read when the call runs, not when the button was pressed.
    QMetaObject::invokeMethod(
        active,
        [active, kind] {
            LogWindowModel& model = active->model();
            if (active->document().view.activePane == kContentPane)
                model.content().scrollVertical({kind});
            else
                model.title().scrollVertical({kind});
        },
        Qt::QueuedConnection);
}

void FrameBars::returnFocus() {
    if (LogWindowWidget* active = activeLogWindow())
        active->model().host().focusPane(active->document().view.activePane);
}

void FrameBars::beep() {
    QApplication::beep();
}

void FrameBars::showCommandHelp(int code) {
    m_frame.statusLine().showCommandHelp(code);
}

void FrameBars::endCommandHelp() {
    m_frame.statusLine().endCommandHelp();
}

bool FrameBars::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            // The key translation sees the key after this filter: look once it has.
            QTimer::singleShot(0, this, [this] {
                // The labels are set again only if the shift state differs from the one the bar
                // shows; ordinary typing leaves them alone.
                if (m_functionKeyBar->state() != m_shift.state()) refreshLabels();
            });
            break;
        case QEvent::Show:
            // The filter also sits on the frame's native window, whose own Show event must not
            // count here.
            if (watched == &m_frame && m_speedBar->choice().position == kSpeedBarPopUp)
                m_speedBar->show();
            break;
        default:
            break;
    }
    // The base class returns false, so each watched event still reaches its target; this filter
    // only observes.
    return QObject::eventFilter(watched, event);
}

}  // namespace kelm
