#pragma once
// What the title and content screens share as widgets: the scroll bars the model asks for,
// its timers (one QTimer per id, repeating until killed, as window timers do), the mouse
// capture, and Qt's keys, buttons, wheel and bar actions turned into the model's events.

#include <QAbstractScrollArea>
#include <QFont>
#include <map>

#include "gui/color_items.h"
#include "views/mouse_clicks.h"
#include "views/pane_host.h"
#include "views/screen_view.h"
#include "views/scroll_request.h"
#include "views/title_metrics.h"

class QTimer;

namespace kelm {

class LogWindowModel;

class PaneWidget : public QAbstractScrollArea, public PaneHost {
    Q_OBJECT
public:
    // pane: kTitlePane or kContentPane.
    PaneWidget(int pane, QWidget* parent);
    ~PaneWidget() override;

    // The model is made after its panes; until then the pane draws its background only.
    void attach(LogWindowModel& window);
    void setPaneFont(const QFont& font);
    // Tells the model the client area again (the part of the pane the scroll bars leave).
    void syncSize();
    // Whether timer id is running (for the tests).
    bool timerActive(int id) const;

    void repaintRows(int first, int last) override;
    void repaintAll() override;
    void scrollRows(int delta) override;
    void scrollColumns(int delta) override;
    void updateScrollBars() override;
    bool setTimer(int id, int milliseconds) override;
    void killTimer(int id) override;
    void captureMouse() override;
    void releaseMouse() override;

protected:
    LogWindowModel* window() const { return m_window; }
    const QFont& paneFont() const { return m_font; }

    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    // The model of this pane's screen; only while attached.
    ScreenView& screen() const;
    // The pane's font metrics; none before the model is attached.
    const PaneFont* metrics() const;
    int lineHeight() const;
    int charWidth() const;
    void barAction(bool vertical, int action);
    // Whether the bar was shown or hidden by it.
    bool applyBar(bool vertical, const ScrollBarState& state);

    int m_pane;
    LogWindowModel* m_window = nullptr;
    QFont m_font;
    std::map<int, QTimer*> m_timers;
    bool m_updatingBars = false;
    int m_wheelRemainder = 0;
};

}  // namespace kelm
