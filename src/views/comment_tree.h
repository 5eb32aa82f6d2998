#pragma once
// Comment tree mode: every room's messages, from all its visits in the log, gathered under
// the room's first heading in number order and drawn as threads.

#include "views/renumber.h"
#include "views/tree_title.h"

namespace kelm {

struct LogDocument;
struct Settings;
struct TitleNode;

enum class TreeEntry {
    Menu,  // command 4001: toggles, and says when there is nothing to arrange
    Open,  // a log opened with StartMode asking for the tree
};

// Enters comment tree mode (or, from the menu in comment tree mode, leaves it). Returns the
// item to become current, or null when the mode was left, there was nothing to arrange (normal
// mode is then kept) or memory ran out.
TitleNode* enterCommentTree(LogDocument& doc, const Settings& settings, const TreeGlyphs& glyphs,
                            TreeEntry entry);

// Regroups and draws the whole list and numbers it as renumber does in this scope, every
// processed heading and every moved node counting as arranged; false (with the message shown
// and the list as it was, numbered whole) when memory ran out. The list's nodes before the end
// node are left in arrangedOrder.
bool buildCommentTree(LogDocument& doc, const Settings& settings, const TreeGlyphs& glyphs,
                      RenumberScope scope);

}  // namespace kelm
