#pragma once
// The last search strings, kept in the profile by the shell. The views only see this store,
// which the shell supplies (shell/search_history.h).

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kelm {

inline constexpr std::size_t kSearchHistoryEntries = 10;
inline constexpr std::size_t kSearchHistoryBytes = 40;

class SearchHistoryStore {
public:
    virtual ~SearchHistoryStore() = default;

    // Oldest first, at most kSearchHistoryEntries.
    virtual std::vector<std::string> loadSearchHistory() = 0;
    virtual void saveSearchHistory(std::span<const std::string> entries) = 0;
};

// Makes text the newest entry: an equal entry moves rather than repeats, and with the list
// full the oldest is dropped. An empty text changes nothing.
void addToSearchHistory(std::vector<std::string>& history, std::string_view text);

}  // namespace kelm
