#pragma once
// The search jump (検索ジャンプ): to the next or previous listed item whose title or text
// holds the search string.

#include <string_view>

#include "views/find_dialogs.h"

namespace kelm {

struct LogDocument;
struct TitleNode;

// The walk from the current item, Next or Previous, without the dialog: the item found, or
// null. Says "｢%s｣が見つかりません" when the walk ends without a find, nothing when it was
// cancelled or there is no search string. The item-text store ends holding the text of the
// item found, else of the current item, since the walk used it.
TitleNode* searchFrom(LogDocument& doc, const SearchState& state, const Settings& settings,
                      FindDirection direction);

// `FindJump`: commands 3001 (Dialog; selection is the content screen's selected text), 3003
// (Next) and 3002 (Previous). The item found becomes current and is returned.
TitleNode* findJump(LogDocument& doc, SearchContext& search, FindDirection direction,
                    std::string_view selection = {});

}  // namespace kelm
