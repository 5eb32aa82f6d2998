#pragma once
// What a log window's model asks of the window that shows it and of the frame around it.
// The Qt log window implements it; the tests record it.

#include "views/window_layout.h"

namespace kelm {

class WindowHost {
public:
    virtual ~WindowHost() = default;

    // Sent to the frame as a menu command (1008 close, 4006 normal mode, a mouse binding) with
    // the command code that asked for it, which tells user command 1007 what to run; 0 when
    // no code did.
    virtual void postFrameCommand(int command, int code) = 0;
    // A key-down for the window that takes keys now (the active screen, the log window during
    // a border move, the frame when no log window is active).
    virtual void postKey(int virtualKey) = 0;
    virtual void repaintStatusLine() = 0;
    virtual void repaintParentLine() = 0;
    virtual void refreshMenus() = 0;

    // The panes' rectangles in client pixels. A screen may tell its size again from here, as
    // the part of its rectangle that its scroll bars leave.
    virtual void placePanes(const PaneGeometry& panes) = 0;
    virtual void showPanes(bool title, bool content) = 0;
    // The keyboard focus to a screen (kTitlePane, kContentPane) or to the log window itself.
    virtual void focusPane(int pane) = 0;
    virtual void focusWindow() = 0;
    // A screen's background in its focused or unfocused colour item.
    virtual void setPaneBackground(int pane, bool focused) = 0;
    // The speed bar and the function-key bar follow the active screen.
    virtual void refreshBars() = 0;
    // The whole client area, border tick included.
    virtual void repaintWindow() = 0;
    // Whether the Shift key is down now (the automatic display's faster units).
    virtual bool shiftHeld() const = 0;

    // Moving the border.
    virtual void setBorderCursor(BorderCursor cursor) = 0;
    virtual void captureMouse() = 0;
    virtual void releaseMouse() = 0;
    // The mouse pointer to a client position.
    virtual void movePointer(int x, int y) = 0;
    // The border drawn or taken away again, inverting the screen across the client area: a
    // horizontal line at y = position, or a vertical one at x = position.
    virtual void xorBorderLine(bool horizontal, int position) = 0;
};

}  // namespace kelm
