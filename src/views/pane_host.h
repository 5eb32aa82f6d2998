#pragma once
// What a pane's model asks of the widget that shows it: which rows to repaint, how far to
// move what is on screen, timers and the mouse capture. The Qt pane implements it; the tests
// record it.

namespace kelm {

class PaneHost {
public:
    virtual ~PaneHost() = default;

    // Screen rows, 0-based, first and last included.
    virtual void repaintRows(int first, int last) = 0;
    virtual void repaintAll() = 0;
    // What is on screen moves up by delta rows (down when negative); the rows uncovered are
    // repainted by the host.
    virtual void scrollRows(int delta) = 0;
    virtual void scrollColumns(int delta) = 0;
    // Ranges, positions and enabled states are read back from the model.
    virtual void updateScrollBars() = 0;
    // False when the window system has no timer to give.
    virtual bool setTimer(int id, int milliseconds) = 0;
    virtual void killTimer(int id) = 0;
    virtual void captureMouse() = 0;
    virtual void releaseMouse() = 0;
};

}  // namespace kelm
