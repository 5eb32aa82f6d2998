#pragma once
// Where a log window puts its three panes: the border between the screens from Line / Keta,
// the three layouts, and the short tick that marks the border beside the scroll bars.

#include "document/view_state.h"

namespace kelm {

struct Settings;
struct ViewFonts;

inline constexpr std::int16_t kLayoutHorizontal = 0;  // 横分割画面: titles above the content
inline constexpr std::int16_t kLayoutVertical = 1;    // 縦分割画面: titles left of the content
inline constexpr std::int16_t kLayoutSwitch = 2;      // 切り替え画面: one screen at a time

// The gap between the two screens, in pixels.
inline constexpr int kBorderGap = 3;

// Client pixels; a zero-size rectangle is a pane that is not to be seen.
struct PaneGeometry {
    PaneRect parent;
    PaneRect title;
    PaneRect content;
};

// The cursor over the border gap: "yokokyoukaisen" in the horizontal split, "tatekyoukaisen"
// in the vertical one.
enum class BorderCursor { None, Horizontal, Vertical };

BorderCursor borderCursorFor(std::int16_t layout);

// The height the parent-title line takes when it is on: its font height and one pixel.
int parentLineHeight(const ViewState& view, const ViewFonts& fonts);

// splitterX / splitterY from Line and Keta, pulled back before the far edge of a client area
// that is too small for them.
void placeBorders(ViewState& view, const Settings& settings, const ViewFonts& fonts, int width,
                  int height);

// The panes of the view's layout (borders placed first). In the switch layout both screens
// share switchRect and the active screen becomes the shown one.
PaneGeometry layOutPanes(ViewState& view, const ViewFonts& fonts, int width, int height);

struct BorderTick {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    bool shown = false;
};

// The tick at the scroll-bar edge of the border; none in the switch layout.
BorderTick borderTick(const ViewState& view, int width, int height, int scrollBarWidth,
                      int scrollBarHeight);

}  // namespace kelm
