#pragma once
// The search history in the profile: Search0 … Search9, oldest first, each "#" followed by
// the string, and "-" in the key after the last entry when there are fewer than ten.

#include <span>
#include <string>
#include <vector>

#include "shell/settings_profile.h"
#include "views/search_history.h"

namespace kelm {

// Reads up to the first key that is missing, empty or holds "-".
std::vector<std::string> readSearchHistory(const SettingsProfile& profile);
// Writes the newest ten entries in one replacement of the file; false when it failed.
bool writeSearchHistory(SettingsProfile& profile, std::span<const std::string> entries);

class ProfileSearchHistory final : public SearchHistoryStore {
public:
    explicit ProfileSearchHistory(SettingsProfile& profile) : m_profile(profile) {}

    std::vector<std::string> loadSearchHistory() override { return readSearchHistory(m_profile); }
    void saveSearchHistory(std::span<const std::string> entries) override {
        writeSearchHistory(m_profile, entries);
    }

private:
    SettingsProfile& m_profile;
};

}  // namespace kelm
