/*
 * Joins one log document to the screen: the widget owns the document and its window model, and
 * arranges a parent line, two panes and a border gap inside an MDI sub-window. Mouse, key, focus
 * and size events go down to the model, which answers through the private WindowHost overrides;
 * these place panes, set focus, draw the border line or pass requests to the LogWindowOwner. The
 * document's view record is the state both sides share. place() makes the first layout, and
 * destroy() ends the window.
 */
#include "gui/log_window_widget.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QStyle>

#include "document/display_mode.h"
#include "gui/content_pane.h"
#include "gui/parent_title_bar.h"
#include "gui/qt_text.h"
#include "gui/title_pane.h"
#include "gui/virtual_key_map.h"
#include "text/native_names.h"
#include "views/search_state.h"
#include "views/view_context.h"

namespace kelm {

LogWindowWidget::LogWindowWidget(std::unique_ptr<LogDocument> doc, ViewContext& context,
                                 const ViewDialogs& dialogs, const PaneFontSet& fonts,
                                 LogWindowOwner& owner)
    : m_doc(std::move(doc)),
      m_owner(owner),
      m_parentBar(new ParentTitleBar(this)),
      m_titlePane(new TitlePane(this)),
      m_contentPane(new ContentPane(this)),
      m_borderLine(new QWidget(this)) {
    // The view record is filled from the settings before the model is built on the document.
    initialiseViewState(m_doc->view, context.settings);
    // WindowHost is a private base, so this conversion is possible inside the class but not for
    // outside callers.
    WindowHost& host = *this;
    // The model is destroyed before the document it is built on, because m_model is declared after
    // m_doc; keep that order.
    m_model = std::make_unique<LogWindowModel>(*m_doc, context, host, *m_titlePane, *m_contentPane,
                                               dialogs);
    // The children are created before the model, which needs the panes as arguments, so they
    // receive it here in a second step.
    m_parentBar->attach(*m_model);
    m_titlePane->attach(*m_model);
    m_contentPane->attach(*m_model);
    // Sets the fonts without a layout, unlike applyFonts(); the first layout is left to place(),
    // which gives the model the client size first.
    setFonts(fonts);
    // The line is raised above the panes, so mouse events have to pass through it to the widgets
    // below.
    m_borderLine->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_borderLine->setAutoFillBackground(true);
    QPalette line = m_borderLine->palette();
    line.setColor(QPalette::Window, Qt::black);
    m_borderLine->setPalette(line);
    m_borderLine->hide();
    // Closing must not delete the widget; deletion goes through destroy(), which tells the owner
    // first.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFocusPolicy(Qt::StrongFocus);
    // The border move follows the pointer without a button when it starts from the menu.
    setMouseTracking(true);
}

LogWindowWidget::~LogWindowWidget() = default;

void LogWindowWidget::setFonts(const PaneFontSet& fonts) {
    m_parentBar->setBarFont(fonts.parent);
    m_titlePane->setPaneFont(fonts.title);
    m_contentPane->setPaneFont(fonts.content);
}

void LogWindowWidget::applyFonts(const PaneFontSet& fonts) {
    setFonts(fonts);
    m_model->relayout();
}

void LogWindowWidget::setSubWindow(QMdiSubWindow* subWindow) {
    m_subWindow = subWindow;
    connect(subWindow, &QMdiSubWindow::windowStateChanged, this, [this] { updateCaption(); });
    // Lets eventFilter() see the moves and sizes of the sub-window, which are not events of this
    // widget. The sub-window must not be null here.
    subWindow->installEventFilter(this);
}

// The place closing keeps for the next log window: the last one the window had while it was
// neither maximised nor minimised.
bool LogWindowWidget::eventFilter(QObject* watched, QEvent* event) {
    const bool moved = event->type() == QEvent::Move || event->type() == QEvent::Resize;
    if (watched == m_subWindow && moved && windowState() == kWindowNormal) {
        const QRect place = m_subWindow->geometry();
        // The record holds 16-bit values, so pixels are narrowed; a place of 40, 30, 800, 600 is
        // stored unchanged.
        m_doc->view.windowRect = {
            static_cast<std::int16_t>(place.left()), static_cast<std::int16_t>(place.top()),
            static_cast<std::int16_t>(place.width()), static_cast<std::int16_t>(place.height())};
    }
    // The filter just watches: the event goes on to the sub-window as usual.
    return QWidget::eventFilter(watched, event);
}

void LogWindowWidget::updateCaption() {
    // Captions wait for the first place(), which raises m_placed before it calls this.
    if (!m_placed) return;
    const bool minimized = m_subWindow != nullptr && m_subWindow->isMinimized();
    setWindowTitle(toQString(legibleName(minimized ? m_doc->fileName : m_doc->filePath)));
}

ActiveLogState LogWindowWidget::menuState() const {
    ActiveLogState state;
    state.displayMode = m_doc->displayMode;
    state.jumpMode = m_doc->view.jumpMode;
    state.layout = m_doc->view.layout;
    state.parentLineOn = m_doc->view.parentLineOn;
    state.searchStringExists = !m_model->context().search.empty();
    return state;
}

// Without a sub-window the state counts as normal. Minimised is tested before maximised, so it
// wins if both are reported.
std::int16_t LogWindowWidget::windowState() const {
    if (m_subWindow == nullptr) return kWindowNormal;
    if (m_subWindow->isMinimized()) return kWindowMinimized;
    return m_subWindow->isMaximized() ? kWindowMaximized : kWindowNormal;
}

void LogWindowWidget::show() {
    if (m_subWindow != nullptr) m_subWindow->show();
}

void LogWindowWidget::place() {
    // The opening arrangement is made once. A later call refreshes the caption and lays the panes
    // out again at the present size.
    if (!m_placed) m_model->arrangeAtOpen();
    m_placed = true;
    updateCaption();
    // The size must reach the model before relayout(), which works out the panes from it.
    m_model->setClientSize(width(), height());
    m_model->relayout();
}

void LogWindowWidget::destroy() {
    // A second call does nothing, so the owner hears of the going once and one deletion is queued.
    if (m_going) return;
    m_going = true;
    m_owner.windowGoing(*this);
    if (m_subWindow != nullptr) {
        // The sub-window is hidden at once but deleted from the event loop, so code of this window
        // that is still running can return first. Deleting it deletes this widget too, as its
        // child.
        m_subWindow->hide();
        m_subWindow->deleteLater();
    } else {
        deleteLater();
    }
}

void LogWindowWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_model->setClientSize(event->size().width(), event->size().height());
}

// The border gap and the tick that marks the border beside the scroll bars; the panes cover
// the rest.
void LogWindowWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    // The tick is worked out from the view record and the full client size, with one scroll bar
    // thickness passed for both directions.
    const BorderTick tick = borderTick(m_doc->view, width(), height(), bar, bar);
    if (!tick.shown) return;
    painter.setPen(QPen(Qt::black, 1));
    painter.drawLine(tick.x1, tick.y1, tick.x2, tick.y2);
}

void LogWindowWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPoint at = event->position().toPoint();
    m_model->border().buttonDown(at.x(), at.y());
}

void LogWindowWidget::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    m_model->border().mouseMove(at.x(), at.y());
}

void LogWindowWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPoint at = event->position().toPoint();
    m_model->border().buttonUp(at.x(), at.y());
}

void LogWindowWidget::keyPressEvent(QKeyEvent* event) {
    const int key = virtualKeyOf(*event);
    // A key without a virtual key code, or one the model does not take, is ignored so that Qt
    // offers it to the parent widget.
    if (key == 0 || !m_model->keyDown(key)) event->ignore();
}

void LogWindowWidget::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    m_model->windowFocused();
}

void LogWindowWidget::postFrameCommand(int command, int code) {
    m_owner.postCommand(command, code);
}

// Posted: the key arrives once the event that sent it has been handled, at whichever window
// takes keys then.
void LogWindowWidget::postKey(int virtualKey) {
    // With this widget as the context object, Qt drops the queued call if the widget is deleted
    // before it runs.
    QMetaObject::invokeMethod(
        this,
        [this, virtualKey] {
            // The view is read when the call runs, not when it was posted. A border move in
            // progress takes the key first; otherwise the active pane's screen gets it.
            const ViewState& view = m_doc->view;
            if (view.splitterDrag != 0) {
                m_model->keyDown(virtualKey);
            } else if (view.activePane == kContentPane) {
                m_model->content().keyDown(virtualKey);
            } else {
                m_model->title().keyDown(virtualKey);
            }
        },
        Qt::QueuedConnection);
}

// Whatever the status line shows anew may have come from another file of a list document.
void LogWindowWidget::repaintStatusLine() {
    updateCaption();
    m_owner.repaintStatusLine();
}

void LogWindowWidget::repaintParentLine() {
    m_parentBar->update();
}

void LogWindowWidget::refreshMenus() {
    m_owner.refreshMenus();
}

void LogWindowWidget::placePanes(const PaneGeometry& panes) {
    auto place = [](QWidget& widget, const PaneRect& r) {
        widget.setGeometry(r.left, r.top, r.width, r.height);
    };
    place(*m_parentBar, panes.parent);
    place(*m_titlePane, panes.title);
    place(*m_contentPane, panes.content);
    // A parent line of height 0 means it is switched off, so its widget is hidden too.
    m_parentBar->setVisible(panes.parent.height > 0);
    // The model has just been told the panes' whole rectangles; the screens now give it the
    // part their scroll bars leave, before anything counts on their rows.
    m_titlePane->syncSize();
    m_contentPane->syncSize();
}

void LogWindowWidget::showPanes(bool title, bool content) {
    m_titlePane->setVisible(title);
    m_contentPane->setVisible(content);
}

void LogWindowWidget::focusPane(int pane) {
    // A pane number other than kContentPane goes to the title pane.
    if (pane == kContentPane) {
        m_contentPane->setFocus();
    } else {
        m_titlePane->setFocus();
    }
}

void LogWindowWidget::focusWindow() {
    setFocus();
}

// The focus flag is not used; the pane is merely repainted. The cast gives both branches of the
// conditional a common pointer type.
void LogWindowWidget::setPaneBackground(int pane, bool) {
    (pane == kContentPane ? static_cast<PaneWidget*>(m_contentPane) : m_titlePane)
        ->viewport()
        ->update();
}

// The menu refresh ends with the bars.
void LogWindowWidget::refreshBars() {
    m_owner.refreshMenus();
}

void LogWindowWidget::repaintWindow() {
    update();
    m_parentBar->update();
    m_titlePane->repaintAll();
    m_contentPane->repaintAll();
}

bool LogWindowWidget::shiftHeld() const {
    // Asks for the keys held at this moment, where keyboardModifiers() would give the state as of
    // the last event received.
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
}

void LogWindowWidget::setBorderCursor(BorderCursor cursor) {
    switch (cursor) {
        case BorderCursor::Horizontal:
            // A horizontal border moves up and down, hence the cursor with vertical arrows; a
            // vertical border takes the other one.
            setCursor(Qt::SplitVCursor);
            break;
        case BorderCursor::Vertical:
            setCursor(Qt::SplitHCursor);
            break;
        case BorderCursor::None:
            unsetCursor();
            break;
    }
}

void LogWindowWidget::captureMouse() {
    grabMouse();
}

void LogWindowWidget::releaseMouse() {
    // The qualified name is needed: a plain call would find this override again and recurse
    // without end.
    QWidget::releaseMouse();
}

void LogWindowWidget::movePointer(int x, int y) {
    QCursor::setPos(mapToGlobal(QPoint(x, y)));
}

// Drawing the same line twice takes it away again, as an inverted line does.
void LogWindowWidget::xorBorderLine(bool horizontal, int position) {
    // The line is 2 pixels thick. In a window 600 wide, a horizontal line at 120 covers (0, 120,
    // 600, 2); the same call again hides it, while a call with 130 moves it there.
    const QRect line =
        horizontal ? QRect(0, position, width(), 2) : QRect(position, 0, 2, height());
    if (m_borderLine->isVisible() && m_borderLine->geometry() == line) {
        m_borderLine->hide();
        return;
    }
    m_borderLine->setGeometry(line);
    m_borderLine->raise();
    m_borderLine->show();
}

}  // namespace kelm
