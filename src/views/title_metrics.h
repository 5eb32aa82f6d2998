#pragma once
// The title screen's size in lines and characters, the scroll ranges that follow from it, and
// the scroll bars as the front end shows them.

#include <cstdint>

namespace kelm {

struct LogDocument;
struct PaneFont;
struct Settings;
struct ViewState;

// Recomputes titleRows/titleColumns, the scroll maxima and positions from the client size,
// and pulls the current item into view. A client of no height changes nothing.
void computeTitleMetrics(LogDocument& doc, const Settings& settings, const PaneFont& font,
                         int width, int height);

// Lines a page moves: the screen, or half of it with PageMode.
std::int32_t titlePageLines(const ViewState& view, const Settings& settings);

struct ScrollBarState {
    bool shown = false;
    bool enabled = false;
    int maximum = 0;  // the range starts at 0
    int position = 0;

    friend bool operator==(const ScrollBarState&, const ScrollBarState&) = default;
};

// Vscroll: 0 none, 1 always, 2 disabled (range 0..1) while there is nothing to scroll.
// Positions are halved so that lists beyond 32767 lines keep within a 16-bit range; a
// thumb position comes back doubled (TitleView::scrollVertical).
ScrollBarState titleVerticalBar(const ViewState& view, const Settings& settings);
// Hscroll, with the same choices, in characters.
ScrollBarState titleHorizontalBar(const ViewState& view, const Settings& settings);

}  // namespace kelm
