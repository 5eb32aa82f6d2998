#pragma once
// The search narrowing (検索絞り込み, 検索モード): the display list cut down to the items whose
// text holds the search string (AND), widened by them (OR), or the string counted in the
// current item (内容). While the list is narrowed, each item's depth holds its hit count.

#include <string_view>
#include <vector>

#include "views/find_dialogs.h"

namespace kelm {

struct LogDocument;
struct TitleNode;

struct ItemHits {
    TitleNode* node;
    int hits;
};

// The items whose text holds the search string, in list order, with their hit counts: among
// the listed items, or for an OR among every numbered node of the list. Nothing changes but
// the item-text store; cancelling through the progress window ends the scan where it stands.
std::vector<ItemHits> findItemsWithHits(LogDocument& doc, const SearchState& state,
                                        const Settings& settings);

// By the state's narrowing type, without the dialog. Returns 0 when nothing was found (the
// list stays as it was), 1 when the list was narrowed (displayMode 4, the first listed item
// current and its text in the item-text store), 2 when the current item's hits were counted.
int narrowList(LogDocument& doc, const SearchState& state, const Settings& settings);

// `FindNarrow`: command 4004, the dialog "FindXDlg" and then narrowList; 0 when the dialog
// was cancelled or left the string empty.
int findNarrow(LogDocument& doc, SearchContext& search, std::string_view selection = {});

}  // namespace kelm
