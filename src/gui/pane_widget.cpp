/*
 * Gives a title or content pane its Qt side: a scroll area that passes keys, mouse, wheel, timers
 * and scroll bar actions to the ScreenView of its pane number. The screen in turn decides what is
 * scrolled, and the pane shifts pixels, repaints rows and sets the bars from the state the screen
 * reports. attach() has to come before the screen is used; until then the event handlers do
 * nothing or fall back to Qt. Size and bars depend on each other, so a bar that appears or goes
 * leads to a new size for the screen.
 */
#include "gui/pane_widget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <optional>

#include "gui/virtual_key_map.h"
#include "views/log_window_model.h"
#include "views/view_context.h"

namespace kelm {

namespace {

std::optional<MouseButton> buttonOf(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton:
            return MouseButton::Left;
        case Qt::MiddleButton:
            return MouseButton::Middle;
        case Qt::RightButton:
            return MouseButton::Right;
        default:
            return std::nullopt;
    }
}

// The thumb request alone carries a position; the others are relative steps or the ends. An action
// not listed yields no request.
std::optional<ScrollRequest> requestFor(int action, int sliderPosition) {
    switch (action) {
        case QAbstractSlider::SliderSingleStepSub:
            return ScrollRequest{ScrollKind::LineUp};
        case QAbstractSlider::SliderSingleStepAdd:
            return ScrollRequest{ScrollKind::LineDown};
        case QAbstractSlider::SliderPageStepSub:
            return ScrollRequest{ScrollKind::PageUp};
        case QAbstractSlider::SliderPageStepAdd:
            return ScrollRequest{ScrollKind::PageDown};
        case QAbstractSlider::SliderMove:
            return ScrollRequest{ScrollKind::Thumb, sliderPosition};
        case QAbstractSlider::SliderToMinimum:
            return ScrollRequest{ScrollKind::Top};
        case QAbstractSlider::SliderToMaximum:
            return ScrollRequest{ScrollKind::Bottom};
        default:
            return std::nullopt;
    }
}

}  // namespace

PaneWidget::PaneWidget(int pane, QWidget* parent) : QAbstractScrollArea(parent), m_pane(pane) {
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The panes paint every pixel themselves.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves are wanted without a button held as well, so mouseMoveEvent() reports those too.
    viewport()->setMouseTracking(true);
    // actionTriggered tells the kind of step, such as a line or a page, and comes before the bar
    // takes its new value, so the model can still decide the position.
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this,
            [this](int action) { barAction(true, action); });
    connect(horizontalScrollBar(), &QScrollBar::actionTriggered, this,
            [this](int action) { barAction(false, action); });
}

PaneWidget::~PaneWidget() = default;

void PaneWidget::attach(LogWindowModel& window) {
    m_window = &window;
}

// Needs an attached window. A pane number other than kTitlePane selects the content screen.
ScreenView& PaneWidget::screen() const {
    if (m_pane == kTitlePane) return m_window->title();
    return m_window->content();
}

const PaneFont* PaneWidget::metrics() const {
    if (m_window == nullptr) return nullptr;
    const ViewFonts& fonts = m_window->context().fonts;
    return m_pane == kTitlePane ? &fonts.title : &fonts.content;
}

// At least 1, also before attach(), when there are no metrics.
int PaneWidget::lineHeight() const {
    return metrics() != nullptr ? std::max(1, metrics()->lineHeight) : 1;
}

int PaneWidget::charWidth() const {
    return metrics() != nullptr ? std::max(1, metrics()->charWidth) : 1;
}

// Changes the drawing font alone. The cell sizes come from the context's fonts through metrics(),
// so both have to be changed together.
void PaneWidget::setPaneFont(const QFont& font) {
    m_font = font;
    viewport()->update();
}

// From the pane's own size rather than its viewport's: a hidden pane lays its viewport out
// only when it is shown, and the model counts its rows before that.
void PaneWidget::syncSize() {
    if (m_window == nullptr) return;
    // The policies tell whether a bar takes room, since isVisible() would be false for a bar in a
    // hidden pane.
    const bool vertical = verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn;
    const bool horizontal = horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn;
    // A pane 640 wide with a vertical bar 16 thick leaves the screen 624.
    screen().setSize(width() - (vertical ? verticalScrollBar()->sizeHint().width() : 0),
                     height() - (horizontal ? horizontalScrollBar()->sizeHint().height() : 0));
}

bool PaneWidget::timerActive(int id) const {
    auto found = m_timers.find(id);
    return found != m_timers.end() && found->second->isActive();
}

void PaneWidget::repaintRows(int first, int last) {
    const int height = lineHeight();
    // Both ends are included: rows 2 to 4 at a height of 18 cover 54 pixels from y = 36.
    viewport()->update(0, first * height, viewport()->width(), (last - first + 1) * height);
}

void PaneWidget::repaintAll() {
    viewport()->update();
}

void PaneWidget::scrollRows(int delta) {
    // A positive delta moves the picture up: 2 rows of 18 shift it by -36. Qt repaints the strip
    // this uncovers.
    viewport()->scroll(0, -delta * lineHeight());
}

void PaneWidget::scrollColumns(int delta) {
    viewport()->scroll(-delta * charWidth(), 0);
}

void PaneWidget::updateScrollBars() {
    // While the flag is up barAction() returns at once, so setting the bars cannot come back as a
    // scroll request.
    m_updatingBars = true;
    // Both results are stored before they are tested; calling applyBar() inside the || below would
    // skip the second bar whenever the first had changed.
    const bool vertical = applyBar(true, screen().verticalBar());
    const bool horizontal = applyBar(false, screen().horizontalBar());
    m_updatingBars = false;
    // A bar that comes or goes changes the rows that fit, also while the pane is hidden.
    if (vertical || horizontal) syncSize();
}

bool PaneWidget::applyBar(bool vertical, const ScrollBarState& state) {
    const Qt::ScrollBarPolicy policy = state.shown ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    QScrollBar* bar = vertical ? verticalScrollBar() : horizontalScrollBar();
    const bool changed =
        (vertical ? verticalScrollBarPolicy() : horizontalScrollBarPolicy()) != policy;
    if (changed && vertical) setVerticalScrollBarPolicy(policy);
    if (changed && !vertical) setHorizontalScrollBarPolicy(policy);
    // The range goes first, because setValue() clamps to the range in force and would cut a
    // position beyond the old maximum.
    bar->setRange(0, state.maximum);
    bar->setValue(state.position);
    bar->setEnabled(state.enabled);
    // Reports a bar shown or hidden, not a new range or position, since the space for rows depends
    // on that alone.
    return changed;
}

// The model moves the screen; the bar only reports the request and then shows where the model
// put it.
void PaneWidget::barAction(bool vertical, int action) {
    if (m_window == nullptr || m_updatingBars) return;
    QScrollBar* bar = vertical ? verticalScrollBar() : horizontalScrollBar();
    if (auto request = requestFor(action, bar->sliderPosition())) {
        if (vertical) {
            screen().scrollVertical(*request);
        } else {
            screen().scrollHorizontal(*request);
        }
    }
    const ScrollBarState state = vertical ? screen().verticalBar() : screen().horizontalBar();
    // Qt has already moved the slider for the action and takes its position as the value once this
    // handler returns. Writing the model's position here replaces Qt's own step, also when no
    // request was made.
    bar->setSliderPosition(state.position);
}

bool PaneWidget::setTimer(int id, int milliseconds) {
    // A new id gets a null entry, which the reference then fills, so there is one timer per id and
    // its signal is connected once.
    QTimer*& timer = m_timers[id];
    if (timer == nullptr) {
        timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [this, id] {
            if (m_window != nullptr) screen().timerFired(id);
        });
    }
    // Starting a running timer restarts it with the new interval. It repeats until killTimer().
    timer->start(milliseconds);
    return true;
}

void PaneWidget::killTimer(int id) {
    auto found = m_timers.find(id);
    // The timer is stopped but stays in the map for the next setTimer() with this id. An unknown
    // id is ignored.
    if (found != m_timers.end()) found->second->stop();
}

void PaneWidget::captureMouse() {
    viewport()->grabMouse();
}

void PaneWidget::releaseMouse() {
    viewport()->releaseMouse();
}

void PaneWidget::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    syncSize();
}

// Empty on purpose of the design here: a changed bar value must not move the picture, which
// scrollRows() and scrollColumns() do.
void PaneWidget::scrollContentsBy(int, int) {}

void PaneWidget::keyPressEvent(QKeyEvent* event) {
    const int key = virtualKeyOf(*event);
    if (m_window == nullptr || key == 0) {
        // An ignored key goes on to the parent widget. A key that has a code stays with the
        // screen, whether or not the screen made use of it.
        event->ignore();
        return;
    }
    screen().keyDown(key);
}

void PaneWidget::mousePressEvent(QMouseEvent* event) {
    auto button = buttonOf(event->button());
    // Buttons other than left, middle and right are dropped.
    if (m_window == nullptr || !button) return;
    const QPoint at = event->position().toPoint();
    screen().mouseDown(*button, at.x(), at.y(), shiftStateOf(event->modifiers()));
}

void PaneWidget::mouseReleaseEvent(QMouseEvent* event) {
    auto button = buttonOf(event->button());
    if (m_window == nullptr || !button) return;
    const QPoint at = event->position().toPoint();
    screen().mouseUp(*button, at.x(), at.y(), shiftStateOf(event->modifiers()));
}

void PaneWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    auto button = buttonOf(event->button());
    if (m_window == nullptr || !button) return;
    const QPoint at = event->position().toPoint();
    screen().mouseDoubleClick(*button, at.x(), at.y(), shiftStateOf(event->modifiers()));
}

void PaneWidget::mouseMoveEvent(QMouseEvent* event) {
    if (m_window == nullptr) return;
    const QPoint at = event->position().toPoint();
    screen().mouseMove(at.x(), at.y());
}

// A wheel notch (120) is three line requests, as a line-scrolling wheel gives elsewhere.
void PaneWidget::wheelEvent(QWheelEvent* event) {
    if (m_window == nullptr) return;
    // What is left after whole steps of 40 is kept for the next event, so fine-grained wheels add
    // up: two turns of 25 make 50, which scrolls one line and leaves 10. The sign gives the
    // direction, positive being up.
    m_wheelRemainder += event->angleDelta().y();
    while (m_wheelRemainder >= 40 || m_wheelRemainder <= -40) {
        const bool up = m_wheelRemainder > 0;
        screen().scrollVertical({up ? ScrollKind::LineUp : ScrollKind::LineDown});
        m_wheelRemainder += up ? -40 : 40;
    }
    event->accept();
}

void PaneWidget::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    // Tells the model which pane has the focus now, after Qt has done its own part.
    if (m_window != nullptr) m_window->paneFocused(m_pane);
}

// Tab is a key like any other here; it may be bound to a command.
bool PaneWidget::focusNextPrevChild(bool) {
    // Returning false stops Qt from moving the focus, so Tab arrives in keyPressEvent().
    return false;
}

}  // namespace kelm
