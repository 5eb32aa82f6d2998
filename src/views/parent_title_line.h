#pragma once
// The parent-title line (親タイトル行) at the top of a log window: the heading of the current
// item's section with the current item's mark, or, while the switch layout shows the content
// screen scrolled away from its first line, the current item's own title.

#include <optional>
#include <string>

#include "views/color_items.h"

namespace kelm {

struct LogDocument;

// The heading list (親ﾀｲﾄﾙ移動), which a click on the line opens.
inline constexpr int kHeadingListCommand = 3016;

struct ParentTitleLine {
    std::string text;                   // CP932, one parent-font character width per byte
    int background = kColorParentLine;  // fills the whole strip
    int foreground = kColorTitleFocused;
};

// What the line shows now, remembering it in the view state (parentBarItem,
// parentBarShowsCurrent, parentBarState) for parentTitleLineNeedsRepaint. Nothing is drawn
// during a border move, before the log is loaded or without a current item.
std::optional<ParentTitleLine> paintParentTitleLine(LogDocument& doc);

// True when the line no longer shows what it should: the current item's parent or its
// selected/deleted/read marks changed since it was painted, or it shows the current item
// itself (which depends on the content screen's scroll position).
bool parentTitleLineNeedsRepaint(const LogDocument& doc);

// Makes the next parentTitleLineNeedsRepaint true, whatever the current item.
void forgetParentTitleLine(LogDocument& doc);

// The frame command for a left click on the line; 0 when the click does nothing.
int parentTitleLineClick(const LogDocument& doc);

}  // namespace kelm
