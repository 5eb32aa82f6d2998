#pragma once
// The file history in the profile: Fname0 … Fname9, Fnamea … Fnamet, oldest first, each "#"
// followed by a log's full path, and "-" in the key after the last entry when there are
// fewer than thirty.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shell/settings_profile.h"

namespace kelm {

inline constexpr std::size_t kFileHistoryEntries = 30;
inline constexpr std::size_t kFileHistoryBytes = 160;

// The key of entry i (0-based, below kFileHistoryEntries).
std::string fileHistoryKey(std::size_t i);

// Reads up to the first key that is missing, empty or holds "-".
std::vector<std::string> readFileHistory(const SettingsProfile& profile);
// Writes the newest thirty entries in one replacement of the file; false when it failed.
bool writeFileHistory(SettingsProfile& profile, std::span<const std::string> entries);

// Makes path the newest entry: an equal entry moves rather than repeats, and with the list
// full the oldest is dropped. An empty path, one too long for an entry or one that would break its
// profile line changes nothing.
void addToFileHistory(std::vector<std::string>& history, std::string_view path);

}  // namespace kelm
