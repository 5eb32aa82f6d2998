#pragma once
// What kelmtool's rewrite, read and copy commands do to a loaded log before they close it or
// write from it.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "shell/closing_profile.h"

namespace kelm {

struct LogDocument;
struct Settings;

// "SEQNO": the number of a listed item, from 1; nothing when the text is not that.
std::optional<std::int32_t> parseSeqNo(std::string_view text);
// "SEQNO[,SEQNO…]"; nothing when the list is not that.
std::optional<std::vector<std::int32_t>> parseSeqNos(std::string_view list);

// Marks each item deleted (削除) or read (既読) as the Edit-menu command on it would. False,
// with the item named on stderr, when a number names no listed item.
bool markDeleted(LogDocument& doc, const Settings& settings,
                 const std::vector<std::int32_t>& seqNos);
bool markRead(LogDocument& doc, const std::vector<std::int32_t>& seqNos);
// Selects each item (選択) for the output commands, with the same report.
bool markSelected(LogDocument& doc, const std::vector<std::int32_t>& seqNos);

// A close from the tool keeps the file history, but there is no window whose border and
// placement the profile should remember.
class ToolClosing final : public ClosingProfile {
public:
    explicit ToolClosing(ProfileClosing& profile) : m_profile(profile) {}

    void addToFileHistory(std::string_view path) override { m_profile.addToFileHistory(path); }
    void fileHistoryChanged() override { m_profile.fileHistoryChanged(); }
    void writeLine(std::int16_t) override {}
    void writeKeta(std::int16_t) override {}
    void writeWindowMdi(const WindowPlacement&) override {}

private:
    ProfileClosing& m_profile;
};

}  // namespace kelm
