#pragma once
// One log window inside the frame: it owns the document and the document's window model,
// and holds the parent-title line, the title and content screens, and the border gap between
// them.

#include <QWidget>
#include <memory>
#include <optional>

#include "document/log_document.h"
#include "document/log_window.h"
#include "gui/pane_fonts.h"
#include "shell/menu_state.h"
#include "views/log_window_model.h"
#include "views/window_host.h"

class QMdiSubWindow;

namespace kelm {

class ContentPane;
class LogWindowWidget;
class ParentTitleBar;
class TitlePane;

// What a log window asks of the frame around it.
class LogWindowOwner {
public:
    virtual ~LogWindowOwner() = default;
    // Runs command from the event loop, as a posted menu command, with the command code that
    // asked for it.
    virtual void postCommand(int command, int code) = 0;
    virtual void refreshMenus() = 0;
    virtual void repaintStatusLine() = 0;
    // The window is going: it is no longer one of the frame's log windows.
    virtual void windowGoing(LogWindowWidget& window) = 0;
};

class LogWindowWidget final : public QWidget, public LogWindow, private WindowHost {
    Q_OBJECT
public:
    LogWindowWidget(std::unique_ptr<LogDocument> doc, ViewContext& context,
                    const ViewDialogs& dialogs, const PaneFontSet& fonts, LogWindowOwner& owner);
    ~LogWindowWidget() override;

    // The sub-window the frame put this window in.
    void setSubWindow(QMdiSubWindow* subWindow);
    QMdiSubWindow* subWindow() const { return m_subWindow; }
    LogWindowModel& model() { return *m_model; }
    TitlePane& titlePane() const { return *m_titlePane; }
    ContentPane& contentPane() const { return *m_contentPane; }
    // What the menus show of this window.
    ActiveLogState menuState() const;
    // kWindowNormal, kWindowMaximized or kWindowMinimized.
    std::int16_t windowState() const;
    // Every pane and line again, after the colours changed.
    void repaintAll() { repaintWindow(); }
    // New fonts for the panes, which are then laid out again.
    void applyFonts(const PaneFontSet& fonts);

    LogDocument& document() override { return *m_doc; }
    void show() override;
    void place() override;
    void destroy() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    // The path while the window is open, the name alone while it is minimised.
    void updateCaption();
    void setFonts(const PaneFontSet& fonts);

    void postFrameCommand(int command, int code) override;
    void postKey(int virtualKey) override;
    void repaintStatusLine() override;
    void repaintParentLine() override;
    void refreshMenus() override;
    void placePanes(const PaneGeometry& panes) override;
    void showPanes(bool title, bool content) override;
    void focusPane(int pane) override;
    void focusWindow() override;
    void setPaneBackground(int pane, bool focused) override;
    void refreshBars() override;
    void repaintWindow() override;
    bool shiftHeld() const override;
    void setBorderCursor(BorderCursor cursor) override;
    void captureMouse() override;
    void releaseMouse() override;
    void movePointer(int x, int y) override;
    void xorBorderLine(bool horizontal, int position) override;

    std::unique_ptr<LogDocument> m_doc;
    LogWindowOwner& m_owner;
    ParentTitleBar* m_parentBar;
    TitlePane* m_titlePane;
    ContentPane* m_contentPane;
    // The inverted line of a border move, shown while it is drawn.
    QWidget* m_borderLine;
    std::unique_ptr<LogWindowModel> m_model;
    QMdiSubWindow* m_subWindow = nullptr;
    bool m_placed = false;
    bool m_going = false;
};

}  // namespace kelm
