#pragma once
// Counting a search string in an item's text. Each display line is searched cleaned and
// followed by the next one, so that a word broken over two lines is found, and only matches
// starting in the line itself count, so that such a word counts once.

#include "views/search_match.h"

namespace kelm {

class ItemText;
struct LogDocument;
struct Settings;
struct TitleNode;

// The matches in the text held by the item-text store.
int countHits(const ItemText& text, const SearchPattern& pattern);

// Reads the node's text into the document's item-text store and counts; 0 for an item
// without text.
int itemHits(LogDocument& doc, const TitleNode& node, const SearchPattern& pattern,
             const Settings& settings);

}  // namespace kelm
