#pragma once
// The frame's status line (ステータス行): what it shows of the active log window, and what a
// click on it does. The front end fills the strip with kColorStatusBackground and draws each
// cell at its column, one status-font character width per byte.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "views/color_items.h"

namespace kelm {

struct LogDocument;
class LogWindowModel;

// Where the text starts, after the four arrow cells.
inline constexpr int kStatusTextColumn = 8;

struct StatusCell {
    int column = 0;    // in status-font character widths
    std::string text;  // CP932
    int foreground = kColorStatusText;
    int background = kColorStatusBackground;
};

// The line for the active log window (null when none). shift is the key table's shift state
// (0 none, 1 Shift, 2 Ctrl, 3 both). helpName is the long name of the command under the
// pointer on a bar: when given it is all the line shows, and the caller clears its entry
// once this line has been painted.
std::vector<StatusCell> statusLineCells(const LogDocument* active, int shift,
                                        std::optional<std::string_view> helpName);

// The text drawn from kStatusTextColumn; empty when the document has no current item.
std::string statusText(const LogDocument& doc, int shift);

struct StatusClick {
    enum class Kind { None, Key, ScrollLeft, ScrollRight };
    Kind kind = Kind::None;
    int key = 0;  // Key: a virtual-key code for the window that takes keys
};

// A button press at pointer x; charWidth is the status font's character width. The scrolls
// move the active screen by one column.
StatusClick statusLineClick(bool activeWindow, int x, int charWidth, bool rightButton);

// Carries the click out on the active log window.
void performStatusClick(LogWindowModel& window, const StatusClick& click);

}  // namespace kelm
