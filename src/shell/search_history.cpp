/*
 * Stores the search strings in numbered profile keys with a mark in front of each. The mark keeps
 * an empty string, or one that is just a hyphen, distinct from an empty key and from the end mark.
 */
#include "shell/search_history.h"

#include <optional>
#include <string_view>

#include "text/sjis.h"

namespace kelm {

namespace {

constexpr char kEntryMark = '#';
constexpr std::string_view kEndMark = "-";

std::string keyOf(std::size_t i) {
    return "Search" + std::to_string(i);
}

}  // namespace

std::vector<std::string> readSearchHistory(const SettingsProfile& profile) {
    std::vector<std::string> entries;
    for (std::size_t i = 0; i < kSearchHistoryEntries; ++i) {
        std::optional<std::string> value = profile.readText(keyOf(i));
        if (!value || value->empty()) break;
        // Drops the first character whatever it is; a double-byte one takes two bytes and must not
        // be split.
        std::string_view text = std::string_view(*value).substr(isDoubleByteAt(*value, 0) ? 2 : 1);
        entries.emplace_back(cutToBytes(text, kSearchHistoryBytes));
    }
    return entries;
}

bool writeSearchHistory(SettingsProfile& profile, std::span<const std::string> entries) {
    // The newest entries stand last, so of 12 the first 2 are dropped.
    if (entries.size() > kSearchHistoryEntries)
        entries = entries.subspan(entries.size() - kSearchHistoryEntries);
    ProfileBatch batch;
    for (std::size_t i = 0; i < entries.size(); ++i)
        batch.text(keyOf(i), kEntryMark + std::string(cutToBytes(entries[i], kSearchHistoryBytes)));
    if (entries.size() < kSearchHistoryEntries) batch.text(keyOf(entries.size()), kEndMark);
    return batch.writeTo(profile);
}

}  // namespace kelm
