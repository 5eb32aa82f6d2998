#pragma once
// 自動表示: the content screen shows one item after another by itself. Starting saves the
// view and switches to the content screen alone; stopping puts the saved view back. The
// content screen's timer (4) drives it in between.

namespace kelm {

struct LogDocument;
struct TitleNode;
class LogWindowModel;

// The first item from the current one on that the automatic display shows: listed, not
// deleted, not a separator and allowed by the jump mode; null when none is left.
TitleNode* firstAutoDisplayItem(const LogDocument& doc);

class AutoDisplay {
public:
    explicit AutoDisplay(LogWindowModel& window);

    // 自動モード (4007): false, and the view as it was, when there is nothing to show.
    bool start();
    // Space or a left click in the content screen.
    void pauseOrResume();
    // Enter, a right click, or the end of the list.
    void stop();

private:
    LogWindowModel& m_window;
};

}  // namespace kelm
