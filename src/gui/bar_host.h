#pragma once
// What the speed bar and the function-key bar ask of the frame around them. The frame
// implements it; the tests record it.

#include "views/scroll_request.h"

namespace kelm {

class BarHost {
public:
    virtual ~BarHost() = default;

    // Posts frame command `command` with `code` as its second parameter.
    virtual void postFrameCommand(int command, int code) = 0;
    // Whether the frame's menu item of a command is enabled now.
    virtual bool commandEnabled(int command) const = 0;
    // A key-down (a virtual-key code or a view key 100-102) or a vertical scroll request for
    // the focused pane of the active log window.
    virtual void postPaneKey(int key) = 0;
    virtual void postPaneScroll(ScrollKind kind) = 0;
    // The keyboard focus goes back to the focused pane of the active log window.
    virtual void returnFocus() = 0;
    virtual void beep() = 0;
    // The status line shows the long name of a command code instead of its normal line, until
    // endCommandHelp.
    virtual void showCommandHelp(int code) = 0;
    virtual void endCommandHelp() = 0;
};

}  // namespace kelm
