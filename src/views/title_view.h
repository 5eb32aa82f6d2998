#pragma once
// The title screen's model: its metrics and scroll bars, the cursor keys, scroll requests,
// bringing the current item into view, the rows it paints, and the mouse with its range
// selection.

#include <cstdint>
#include <vector>

#include "views/mouse_clicks.h"
#include "views/screen_view.h"
#include "views/scroll_request.h"
#include "views/step_item.h"
#include "views/title_metrics.h"
#include "views/title_row.h"

namespace kelm {

class LogWindowModel;
class PaneHost;
struct LogDocument;
struct Settings;
struct TitleNode;

// Repeats a range-selection drag while the pointer is outside the screen.
inline constexpr int kRangeTimer = 5;
inline constexpr int kRangeTimerMilliseconds = 200;

class TitleView final : public ScreenView {
public:
    TitleView(LogWindowModel& window, PaneHost& host);

    // The client area in pixels.
    void setSize(int width, int height) override;
    void keyDown(int virtualKey) override;
    void scrollVertical(const ScrollRequest& request) override;
    void scrollHorizontal(const ScrollRequest& request) override;
    // Brings the current item into view. oldRow is the old current item's seqNo - 1, or -1
    // to repaint everything.
    void showCurrent(int oldRow, bool forward);
    // 前の項目へ / 次の項目へ, the automatic display's next item, the content screen paging on.
    StepResult step(StepDirection direction, bool byJumpMode);

    ScrollBarState verticalBar() const override;
    ScrollBarState horizontalBar() const override;
    // What an update rectangle (pixels) asks to be drawn.
    TitlePaintRange paintRange(int left, int top, int right, int bottom) const;
    // Screen rows first..last as drawn (element i is row first + i), ending with the end item;
    // nothing while a border move is under way or before the log is loaded.
    std::vector<TitleRow> rows(int first, int last) const;
    // Called once rows first..last have been painted: the content screen and the status line
    // follow the cursor when its row was among them.
    void rowsPainted(int first, int last);

    // Mouse messages in client pixels; shift 0 none, 1 Shift, 2 Ctrl, 3 both.
    void mouseDown(MouseButton button, int x, int y, int shift) override;
    void mouseUp(MouseButton button, int x, int y, int shift) override;
    void mouseDoubleClick(MouseButton button, int x, int y, int shift) override;
    void mouseMove(int x, int y) override;
    void timerFired(int id) override;

private:
    LogDocument& doc() const;
    const Settings& settings() const;
    bool canPaint() const;

    void enter();
    void markCurrentForRange();
    void escape();
    void moveByKey(int virtualKey);
    void moveTo(TitleNode* target, const ScrollRequest* scroll, bool forward);
    void topEnd(ListEnd end);
    void applyTopEndAction(TopEndAction action, std::int32_t topBefore);
    void place(bool forward);
    // A list row (seqNo - 1) given where the screen stood.
    void repaintListRow(std::int32_t row, std::int32_t top);
    void repaintItem(const TitleNode* node);
    void afterMove();

    void handleClicks(const std::vector<ClickEvent>& events);
    void handleClick(const ClickEvent& event);
    TitleNode* itemAt(int y) const;
    void focusMove(int y);
    void startRange(const ClickEvent& event);
    void dragTo(int x, int y);
    void extendRange(TitleNode* target);
    void endRange();

    LogWindowModel& m_window;
    PaneHost& m_host;
    MouseClicks m_clicks;
};

}  // namespace kelm
