#pragma once
// The content screen's model.

#include "views/scroll_request.h"

namespace kelm {

class LogWindowModel;
class PaneHost;

class ContentView {
public:
    ContentView(LogWindowModel& window, PaneHost& host);

    // The client area in pixels.
    void setSize(int width, int height);
    // Loads the current item's text when another one is shown; re-arms the automatic
    // display's timer either way while it runs.
    void load();
    void keyDown(int virtualKey);
    void scrollVertical(const ScrollRequest& request);
    void scrollHorizontal(const ScrollRequest& request);
    // The automatic display's timer (4).
    void armAutoDisplayTimer();
    void stopAutoDisplayTimer();

private:
    LogWindowModel& m_window;
    PaneHost& m_host;
};

}  // namespace kelm
