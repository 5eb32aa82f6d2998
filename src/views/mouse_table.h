#pragma once
// The mouse table as the screens see it: what a click or double click with a shift state is
// bound to. The binding tables of the settings implement it.

namespace kelm {

inline constexpr int kTitlePane = 0;
inline constexpr int kContentPane = 1;

// The click events the mouse table is indexed by.
enum class MouseEvent {
    RightClick = 0,
    LeftClick = 1,
    MiddleClick = 2,
    RightDoubleClick = 3,
    LeftDoubleClick = 4,
    MiddleDoubleClick = 5,
};

struct MouseAction {
    enum class Kind { None, Key, ViewKey, Command };
    Kind kind = Kind::None;
    int value = 0;  // a virtual-key code, a view key 100-102, or a frame command number
    // Command: the command code, the frame command's second parameter (which user command
    // 1007 runs).
    int code = 0;
};

class MouseTable {
public:
    virtual ~MouseTable() = default;
    // shift: 0 none, 1 Shift, 2 Ctrl, 3 both.
    virtual MouseAction actionFor(int pane, MouseEvent event, int shift) const = 0;
};

}  // namespace kelm
