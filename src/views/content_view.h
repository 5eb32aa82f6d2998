#pragma once
// The content screen's model.

namespace kelm {

class LogWindowModel;
class PaneHost;

class ContentView {
public:
    ContentView(LogWindowModel& window, PaneHost& host);

private:
    LogWindowModel& m_window;
    PaneHost& m_host;
};

}  // namespace kelm
