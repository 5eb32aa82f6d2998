#pragma once
// What every log window's panes share: the settings, the environment file's tables, the
// search string, the fonts' metrics and the mouse and selection state that the program keeps
// once for all windows.

#include <array>

#include "views/mouse_table.h"

namespace kelm {

struct EnvironmentTables;
struct Settings;
struct TitleNode;
class SearchState;

// A line height includes the extra spacing of Linesize / Linesize2.
struct PaneFont {
    int lineHeight = 1;
    int charWidth = 1;
};

struct ViewFonts {
    PaneFont title;
    PaneFont content;
    int parentHeight = 0;  // the parent-title font's height
};

// A button press held back while a double click may still follow (DClick on).
struct PendingClick {
    bool pending = false;
    bool released = false;  // the button came up before the timer fired
    int x = 0;
    int y = 0;
    int shift = 0;
};

// Shared by the title and content screens; the mouse is captured while any of it is in use.
struct MouseState {
    std::array<PendingClick, 3> clicks;  // left, middle, right
    TitleNode* anchor = nullptr;         // range selection in the title screen
    TitleNode* last = nullptr;
    int startEvent = -1;  // the click event that started a range or text selection
    int direction = 0;    // of the last range step: 0 none, 1 upward, 2 downward
    int pointerX = 0;     // where the pointer was last seen outside the pane (timer 5)
    int pointerY = 0;
};

// The content screen's text selection; one at a time for the program.
struct TextSelection {
    int startLine = 0;  // 1-based; 0 means no selection
    int endLine = 0;
    int startColumn = 0;  // columns of the displayed line, the blank column included
    int endColumn = 0;
    const TitleNode* item = nullptr;
    bool dragging = false;
};

struct ViewContext {
    Settings& settings;
    const EnvironmentTables& environment;
    SearchState& search;
    const MouseTable& mouseTable;
    MouseState& mouse;
    TextSelection& selection;
    ViewFonts fonts;
};

}  // namespace kelm
