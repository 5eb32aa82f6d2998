#pragma once
// The title screen's model.

namespace kelm {

class LogWindowModel;
class PaneHost;

class TitleView {
public:
    TitleView(LogWindowModel& window, PaneHost& host);

private:
    LogWindowModel& m_window;
    PaneHost& m_host;
};

}  // namespace kelm
