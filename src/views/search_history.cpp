/*
 * Updates a caller's search list in place, cutting entries to length.
 */
#include "views/search_history.h"

#include <algorithm>

#include "text/sjis.h"

namespace kelm {

void addToSearchHistory(std::vector<std::string>& history, std::string_view text) {
    if (text.empty()) return;
    // Cut before the erase, so texts differing only past the cut share one entry.
    std::string entry(cutToBytes(text, kSearchHistoryBytes));
    std::erase(history, entry);
    while (history.size() >= kSearchHistoryEntries) history.erase(history.begin());
    history.push_back(std::move(entry));
}

}  // namespace kelm
