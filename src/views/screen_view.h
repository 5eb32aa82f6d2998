#pragma once
// What a screen's widget hands its model, the same for the title and the content screen: the
// client size, keys, scroll requests, the mouse and timers, and the scroll bars it asks for.

#include "views/mouse_clicks.h"
#include "views/scroll_request.h"
#include "views/title_metrics.h"

namespace kelm {

class ScreenView {
public:
    // The client area in pixels.
    virtual void setSize(int width, int height) = 0;
    virtual void keyDown(int virtualKey) = 0;
    virtual void scrollVertical(const ScrollRequest& request) = 0;
    virtual void scrollHorizontal(const ScrollRequest& request) = 0;
    virtual ScrollBarState verticalBar() const = 0;
    virtual ScrollBarState horizontalBar() const = 0;
    // Mouse messages in client pixels; shift 0 none, 1 Shift, 2 Ctrl, 3 both.
    virtual void mouseDown(MouseButton button, int x, int y, int shift) = 0;
    virtual void mouseUp(MouseButton button, int x, int y, int shift) = 0;
    virtual void mouseDoubleClick(MouseButton button, int x, int y, int shift) = 0;
    virtual void mouseMove(int x, int y) = 0;
    virtual void timerFired(int id) = 0;

protected:
    ~ScreenView() = default;
};

}  // namespace kelm
