#pragma once
// One log window inside the frame: it owns the document and the document's window model.
// The title and content screens are drawn inside it; until they are, it shows its caption.

#include <QWidget>
#include <memory>
#include <optional>

#include "document/log_document.h"
#include "document/log_window.h"
#include "shell/menu_state.h"
#include "views/log_window_model.h"
#include "views/window_host.h"

class QMdiSubWindow;

namespace kelm {

class LogWindowWidget;

// What a log window asks of the frame around it.
class LogWindowOwner {
public:
    virtual ~LogWindowOwner() = default;
    // Runs command from the event loop, as a posted menu command.
    virtual void postCommand(int command) = 0;
    virtual void refreshMenus() = 0;
    // The window is going: it is no longer one of the frame's log windows.
    virtual void windowGoing(LogWindowWidget& window) = 0;
};

class LogWindowWidget final : public QWidget, public LogWindow, private WindowHost {
    Q_OBJECT
public:
    LogWindowWidget(std::unique_ptr<LogDocument> doc, ViewContext& context,
                    const ViewDialogs& dialogs, LogWindowOwner& owner);
    ~LogWindowWidget() override;

    // The sub-window the frame put this window in.
    void setSubWindow(QMdiSubWindow* subWindow);
    QMdiSubWindow* subWindow() const { return m_subWindow; }
    LogWindowModel& model() { return *m_model; }
    // What the menus show of this window.
    ActiveLogState menuState() const;
    // 0 normal, 1 maximised, 2 minimised.
    std::int16_t windowState() const;

    LogDocument& document() override { return *m_doc; }
    void show() override;
    void place() override;
    void destroy() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class BlankPane;

    // The path while the window is open, the name alone while it is minimised.
    void updateCaption();

    void postFrameCommand(int command) override;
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
    std::unique_ptr<BlankPane> m_titlePane;
    std::unique_ptr<BlankPane> m_contentPane;
    std::unique_ptr<LogWindowModel> m_model;
    QMdiSubWindow* m_subWindow = nullptr;
    bool m_placed = false;
    bool m_going = false;
};

}  // namespace kelm
