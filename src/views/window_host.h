#pragma once
// What a log window's model asks of the window that shows it and of the frame around it.
// The Qt log window implements it; the tests record it.

namespace kelm {

class WindowHost {
public:
    virtual ~WindowHost() = default;

    // Sent to the frame as a menu command (1008 close, 4006 normal mode, a mouse binding).
    virtual void postFrameCommand(int command) = 0;
    // A key-down for the window that takes keys now (the active screen, the log window during
    // a border move, the frame when no log window is active).
    virtual void postKey(int virtualKey) = 0;
    virtual void repaintStatusLine() = 0;
    virtual void repaintParentLine() = 0;
    virtual void refreshMenus() = 0;
};

}  // namespace kelm
