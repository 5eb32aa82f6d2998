/*
 * Turns the answers of the two search dialogs into changes of the shared search state and the
 * stored history. A dialog is opened with openFindRequest, and its answer goes to the matching
 * accept function, whose result tells the caller whether to search.
 */
#include "views/find_dialogs.h"

namespace kelm {

namespace {

// Takes the string over from the edit field; false when it is empty.
bool takeText(SearchState& state, SearchHistoryStore& history, std::string_view text) {
    // The old search string is replaced even when the new one is empty, and the state's own test
    // then decides whether to go on.
    state.setText(text);
    if (state.empty()) return false;
    std::vector<std::string> entries = history.loadSearchHistory();
    addToSearchHistory(entries, state.text());
    history.saveSearchHistory(entries);
    return true;
}

}  // namespace

FindRequest openFindRequest(SearchState& state, SearchHistoryStore& history,
                            std::string_view selection) {
    if (!selection.empty()) state.setText(selection);
    std::vector<std::string> entries = history.loadSearchHistory();
    // The stored entries run from oldest to newest, so they are copied in reverse for the list.
    return FindRequest{state.text(), state.options(), {entries.rbegin(), entries.rend()}};
}

std::optional<FindDirection> acceptFindDialog(SearchState& state, SearchHistoryStore& history,
                                              const FindAnswer& answer) {
    if (answer.button != FindButton::Next && answer.button != FindButton::Previous) {
        state.clear();
        return std::nullopt;
    }
    // Starts from the present options so that narrowType, which this dialog does not set, is kept.
    SearchOptions options = state.options();
    options.distinguishCase = answer.options.distinguishCase;
    options.distinguishWidth = answer.options.distinguishWidth;
    options.titlesOnly = answer.options.titlesOnly;
    state.setOptions(options);
    // The options above are already stored by now, so they stay changed even if an empty string
    // stops the search.
    if (!takeText(state, history, answer.text)) return std::nullopt;
    return answer.button == FindButton::Next ? FindDirection::Next : FindDirection::Previous;
}

bool acceptFindNarrowDialog(SearchState& state, SearchHistoryStore& history,
                            const FindAnswer& answer) {
    if (answer.button != FindButton::Ok) {
        state.clear();
        return false;
    }
    // Here titlesOnly is the option carried over unchanged.
    SearchOptions options = state.options();
    options.distinguishCase = answer.options.distinguishCase;
    options.distinguishWidth = answer.options.distinguishWidth;
    options.narrowType = answer.options.narrowType;
    state.setOptions(options);
    return takeText(state, history, answer.text);
}

}  // namespace kelm
