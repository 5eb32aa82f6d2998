#pragma once
// タグ絞り込みモード: the display list narrowed to the tagged items.

namespace kelm {

struct LogDocument;
struct Settings;

// Lists only the tagged items of the present display list (a comment tree is first put back
// into normal order) and moves the cursor to the nearest tag at or before it, else the first
// after it. Returns true when the mode was entered (the window relays out); says
// "ﾀｸﾞが見つかりません" and changes nothing when no item is tagged.
bool enterTagNarrowing(LogDocument& doc, const Settings& settings);

}  // namespace kelm
