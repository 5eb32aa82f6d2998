#include "gui/log_window_widget.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QResizeEvent>

#include "document/display_mode.h"
#include "gui/qt_text.h"
#include "views/pane_host.h"
#include "views/search_state.h"
#include "views/view_context.h"

namespace kelm {

// Stands in for a screen until the screen widgets draw the models: whatever the model asks to
// be repainted is the whole window.
class LogWindowWidget::BlankPane final : public PaneHost {
public:
    explicit BlankPane(QWidget& window) : m_window(window) {}

    void repaintRows(int, int) override { m_window.update(); }
    void repaintAll() override { m_window.update(); }
    void scrollRows(int) override { m_window.update(); }
    void scrollColumns(int) override { m_window.update(); }
    void updateScrollBars() override {}
    // Without a screen there is nothing for a timer to drive.
    bool setTimer(int, int) override { return false; }
    void killTimer(int) override {}
    void captureMouse() override { m_window.grabMouse(); }
    void releaseMouse() override { m_window.releaseMouse(); }

private:
    QWidget& m_window;
};

LogWindowWidget::LogWindowWidget(std::unique_ptr<LogDocument> doc, ViewContext& context,
                                 const ViewDialogs& dialogs, LogWindowOwner& owner)
    : m_doc(std::move(doc)),
      m_owner(owner),
      m_titlePane(std::make_unique<BlankPane>(*this)),
      m_contentPane(std::make_unique<BlankPane>(*this)) {
    initialiseViewState(m_doc->view, context.settings);
    WindowHost& host = *this;
    m_model = std::make_unique<LogWindowModel>(*m_doc, context, host, *m_titlePane, *m_contentPane,
                                               dialogs);
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFocusPolicy(Qt::StrongFocus);
}

LogWindowWidget::~LogWindowWidget() = default;

void LogWindowWidget::setSubWindow(QMdiSubWindow* subWindow) {
    m_subWindow = subWindow;
    connect(subWindow, &QMdiSubWindow::windowStateChanged, this, [this] { updateCaption(); });
}

void LogWindowWidget::updateCaption() {
    if (!m_placed) return;
    const bool minimized = m_subWindow != nullptr && m_subWindow->isMinimized();
    setWindowTitle(toQString(minimized ? m_doc->fileName : m_doc->filePath));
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

std::int16_t LogWindowWidget::windowState() const {
    if (m_subWindow == nullptr) return 0;
    if (m_subWindow->isMinimized()) return 2;
    return m_subWindow->isMaximized() ? 1 : 0;
}

void LogWindowWidget::show() {
    if (m_subWindow != nullptr) m_subWindow->show();
}

void LogWindowWidget::place() {
    m_placed = true;
    updateCaption();
    m_model->setClientSize(width(), height());
    m_model->relayout();
}

void LogWindowWidget::destroy() {
    if (m_going) return;
    m_going = true;
    m_owner.windowGoing(*this);
    if (m_subWindow != nullptr) {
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

void LogWindowWidget::postFrameCommand(int command) {
    m_owner.postCommand(command);
}

// Keys go to the screens, which are not drawn yet; the log window's own keys (border move)
// it takes itself.
void LogWindowWidget::postKey(int virtualKey) {
    m_model->keyDown(virtualKey);
}

void LogWindowWidget::repaintStatusLine() {}

void LogWindowWidget::repaintParentLine() {
    update();
}

void LogWindowWidget::refreshMenus() {
    m_owner.refreshMenus();
}

void LogWindowWidget::placePanes(const PaneGeometry&) {
    update();
}

void LogWindowWidget::showPanes(bool, bool) {}

void LogWindowWidget::focusPane(int) {
    setFocus();
}

void LogWindowWidget::focusWindow() {
    setFocus();
}

void LogWindowWidget::setPaneBackground(int, bool) {}

void LogWindowWidget::refreshBars() {}

void LogWindowWidget::repaintWindow() {
    update();
}

bool LogWindowWidget::shiftHeld() const {
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
}

void LogWindowWidget::setBorderCursor(BorderCursor cursor) {
    switch (cursor) {
        case BorderCursor::Horizontal:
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
    QWidget::releaseMouse();
}

void LogWindowWidget::movePointer(int x, int y) {
    QCursor::setPos(mapToGlobal(QPoint(x, y)));
}

void LogWindowWidget::xorBorderLine(bool, int) {
    update();
}

}  // namespace kelm
