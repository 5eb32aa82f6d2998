#pragma once
// The two search dialogs, "FindDlg" (検索ジャンプ) and "FindXDlg" (検索絞り込み): what they
// open with and what their buttons do to the search string, its options and the history. The
// front end draws them and returns the person's answer.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "views/search_history.h"
#include "views/search_state.h"

namespace kelm {

struct Settings;

enum class FindDirection { Dialog = 0, Next = 1, Previous = 2 };

enum class FindButton { Cancel, Next, Previous, Ok };

struct FindRequest {
    std::string text;                  // the edit field of combo box 101
    SearchOptions options;             // the check boxes and the type's radio buttons
    std::vector<std::string> history;  // the drop-down list, newest first
};

struct FindAnswer {
    FindButton button = FindButton::Cancel;
    std::string text;
    SearchOptions options;
};

class FindDialogs {
public:
    virtual ~FindDialogs() = default;

    // "FindDlg": ends with Next (次を検索), Previous (前を検索) or Cancel.
    virtual FindAnswer runFindDialog(const FindRequest& request) = 0;
    // "FindXDlg": ends with Ok or Cancel.
    virtual FindAnswer runFindNarrowDialog(const FindRequest& request) = 0;
};

// What the search commands work with besides the document.
struct SearchContext {
    SearchState& state;
    SearchHistoryStore& history;
    FindDialogs& dialogs;
    const Settings& settings;
};

// What either dialog opens with. A text range selected in the content screen becomes the
// search string first.
FindRequest openFindRequest(SearchState& state, SearchHistoryStore& history,
                            std::string_view selection);

// "FindDlg"'s end. Next and Previous take over the string and the options and record the
// string in the history; they give their direction unless the string is empty. Cancel clears
// the search string, which ends all highlighting.
std::optional<FindDirection> acceptFindDialog(SearchState& state, SearchHistoryStore& history,
                                              const FindAnswer& answer);
// "FindXDlg"'s end, the same for Ok and the narrowing type; true when a narrowing is to run.
bool acceptFindNarrowDialog(SearchState& state, SearchHistoryStore& history,
                            const FindAnswer& answer);

}  // namespace kelm
