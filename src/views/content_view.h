#pragma once
// The content screen's model: the text of the loaded item (doc.view.contentItem) and where it
// is scrolled to, its keys, scroll requests and mouse, the text selection and the automatic
// display's timer. What a row draws comes from content_line.h.

#include <string>

#include "views/mouse_clicks.h"
#include "views/screen_view.h"
#include "views/scroll_request.h"
#include "views/title_metrics.h"

namespace kelm {

class LogWindowModel;
class PaneHost;
struct ClickEvent;

inline constexpr int kAutoDisplayTimer = 4;
inline constexpr int kSelectionRepeatTimer = 5;
inline constexpr int kSelectionRepeatMilliseconds = 200;

// What one paint draws, from the update rectangle: lines of doc.itemText (0-based, first and
// last included, each from contentRow) at y = (line - contentTop) × line height, cells
// firstColumn..lastColumn at x = (cell - contentColumn) × character width. Nothing is drawn
// before the first load or while the border moves.
struct ContentPaint {
    bool draw = false;
    int background = 0;  // colour item
    int firstLine = 0;
    int lastLine = -1;
    int firstColumn = 0;
    int lastColumn = -1;
};

class ContentView final : public ScreenView {
public:
    ContentView(LogWindowModel& window, PaneHost& host);

    // The client area in pixels.
    void setSize(int width, int height) override;
    // Loads the current item's text when another one is shown; re-arms the automatic
    // display's timer either way while it runs.
    void load();
    // Reads the loaded item's text again where it was scrolled to, after an operation has
    // used the document's item-text store for another item.
    void reloadText();

    ScrollBarState verticalBar() const override;
    ScrollBarState horizontalBar() const override;

    // Called by the widget as it paints the update rectangle (pixels, right and bottom
    // included). Marks the item read once its last line is on screen.
    ContentPaint paint(int left, int top, int right, int bottom);
    // Where the line-break mark of a row is drawn, over the cell it was recorded at.
    int breakMarkX(int cell) const;

    void keyDown(int virtualKey) override;
    void scrollVertical(const ScrollRequest& request) override;
    void scrollHorizontal(const ScrollRequest& request) override;
    // Enter and Esc: back to the title screen.
    void returnToTitles();

    // The automatic display's timer (4): units of AutoDispTime × 100 ms, × 20 ms while Shift
    // is held as it is set. armAutoDisplayTimer gives one unit per two lines on screen.
    void armAutoDisplayTimer();
    void setAutoDisplayTimer(int units);
    void stopAutoDisplayTimer();
    // Timers 1-3 (clicks), 4 (automatic display) and 5 (selection auto-scroll).
    void timerFired(int id) override;

    // shift: 0 none, 1 Shift, 2 Ctrl, 3 both.
    void mouseDown(MouseButton button, int x, int y, int shift) override;
    void mouseUp(MouseButton button, int x, int y, int shift) override;
    void mouseDoubleClick(MouseButton button, int x, int y, int shift) override;
    void mouseMove(int x, int y) override;

private:
    void updateRanges();
    void scrollBy(int delta);
    void scrollColumnsBy(int delta);
    void markReadOnDisplay();
    void autoDisplayTick();
    // Repaints the rows of lines first..last (1-based) that are on screen.
    void repaintLines(int first, int last);

    void handleClick(const ClickEvent& event);
    void startSelection(const ClickEvent& event);
    void dragSelection(int x, int y);
    void endSelection();

    LogWindowModel& m_window;
    PaneHost& m_host;
    MouseClicks m_clicks;
};

}  // namespace kelm
