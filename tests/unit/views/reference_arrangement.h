#pragma once
// The arrangement done the plain way, walking the list for every heading, every insert and
// every parent, to check the indexed arrangement against on varied lists.

#include <string>

#include "views/tree_title.h"

namespace kelm {
struct LogDocument;
struct Settings;
}  // namespace kelm

namespace kelm::test {

// Regroups and draws the whole list, as buildCommentTree does.
void referenceCommentTree(LogDocument& doc, const Settings& settings, const TreeGlyphs& glyphs);

// What a tree shows of the node's title: a forum message without its header line's middle,
// found by walking the characters from the start.
std::string referenceTreeTitleText(const TitleNode& node, bool datedForumTitles);

// Leaves a tree mode back to normal mode with the rooms regrouped, as restoreNormal does.
void referenceRestore(LogDocument& doc, const Settings& settings);

}  // namespace kelm::test
