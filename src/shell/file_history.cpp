/*
 * Keeps the list of recently used files, oldest first, and stores it in a settings profile under
 * one key per position.
 */
#include "shell/file_history.h"

#include <algorithm>
#include <optional>

#include "text/sjis.h"

namespace kelm {

namespace {

constexpr char kEntryMark = '#';
constexpr std::string_view kEndMark = "-";
// One character per position, so index 10 gives "Fnamea". There are 30 of them, and
// kFileHistoryEntries must not exceed that.
constexpr std::string_view kKeyDigits = "0123456789abcdefghijklmnopqrst";

}  // namespace

std::string fileHistoryKey(std::size_t i) {
    return "Fname" + std::string(1, kKeyDigits[i]);
}

std::vector<std::string> readFileHistory(const SettingsProfile& profile) {
    std::vector<std::string> entries;
    for (std::size_t i = 0; i < kFileHistoryEntries; ++i) {
        std::optional<std::string> value = profile.readText(fileHistoryKey(i));
        // The empty test also keeps the substr below within range.
        if (!value || value->empty()) break;
        std::string_view path = std::string_view(*value).substr(isDoubleByteAt(*value, 0) ? 2 : 1);
        entries.emplace_back(cutToBytes(path, kFileHistoryBytes));
    }
    return entries;
}

bool writeFileHistory(SettingsProfile& profile, std::span<const std::string> entries) {
    // The newest entries are at the end, so the surplus is dropped from the front.
    if (entries.size() > kFileHistoryEntries)
        entries = entries.subspan(entries.size() - kFileHistoryEntries);
    ProfileBatch batch;
    for (std::size_t i = 0; i < entries.size(); ++i)
        batch.text(fileHistoryKey(i), kEntryMark + entries[i]);
    if (entries.size() < kFileHistoryEntries) batch.text(fileHistoryKey(entries.size()), kEndMark);
    return batch.writeTo(profile);
}

void addToFileHistory(std::vector<std::string>& history, std::string_view path) {
    if (path.empty() || path.size() > kFileHistoryBytes || path.find_first_of("\r\n") != path.npos)
        return;
    // A known path moves to the end: a, b, c plus a gives b, c, a. path must not view a string
    // inside history, as erasing would invalidate it.
    std::erase(history, path);
    history.emplace_back(path);
    if (history.size() > kFileHistoryEntries)
        history.erase(history.begin(), history.begin() + static_cast<std::ptrdiff_t>(
                                                             history.size() - kFileHistoryEntries));
}

}  // namespace kelm
