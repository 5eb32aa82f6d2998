#pragma once
// The title screen's model.

#include "views/scroll_request.h"
#include "views/step_item.h"

namespace kelm {

class LogWindowModel;
class PaneHost;

class TitleView {
public:
    TitleView(LogWindowModel& window, PaneHost& host);

    // The client area in pixels.
    void setSize(int width, int height);
    void keyDown(int virtualKey);
    void scrollVertical(const ScrollRequest& request);
    void scrollHorizontal(const ScrollRequest& request);
    // Brings the current item into view. oldRow is the old current item's seqNo - 1, or -1
    // to repaint everything.
    void showCurrent(int oldRow, bool forward);
    // 前の項目へ / 次の項目へ, the automatic display's next item, the content screen paging on.
    StepResult step(StepDirection direction, bool byJumpMode);

private:
    LogWindowModel& m_window;
    PaneHost& m_host;
};

}  // namespace kelm
