/*
 * Recognizes the section that a header line opens by comparing the start of the line with a fixed
 * list of prefixes. The list is written in UTF-8 and converted to Shift-JIS once, because the
 * lines are compared as Shift-JIS bytes.
 */
#include "shell/environment_sections.h"

#include <string>
#include <utility>
#include <vector>

#include "text/encoding.h"

namespace kelm {

namespace {

struct SectionPrefix {
    std::u8string_view prefix;
    EnvironmentSection section;
};

using S = EnvironmentSection;

// Order matters: the first match wins, and "発言１ヘッダ" must find "発言１ヘ" before anything
// shorter could claim it.
constexpr SectionPrefix kPrefixes[] = {
    {u8"ログ整理出力ﾌｧｲﾙ設定(大分類)", S::CoarseOrganize},
    {u8"ログ整理出力ﾌｧｲﾙ設定(詳細分類)", S::DetailedOrganize},
    {u8"発言１ヘ", S::Post1Header},
    {u8"発言１フ", S::Post1Footer},
    {u8"発言１メ", S::Post1Message},
    {u8"発言２ヘ", S::Post2Header},
    {u8"発言２フ", S::Post2Footer},
    {u8"発言２メ", S::Post2Message},
    {u8"発言３ヘ", S::Post3Header},
    {u8"発言３フ", S::Post3Footer},
    {u8"発言３メ", S::Post3Message},
    {u8"複", S::Copy},
    {u8"利", S::UserCommands},
    {u8"カ", S::Cut},
    {u8"タイト", S::TitleOutput},
    {u8"印刷ｾﾊﾟ", S::PrintSeparator},
    {u8"ﾌｫｰﾗﾑ", S::ForumLines},
    {u8"ﾌｧｲﾙ", S::ForumFiles},
    {u8"発言１ﾌ", S::Post1FileName},
    {u8"発言２ﾌ", S::Post2FileName},
    {u8"発言３ﾌ", S::Post3FileName},
    {u8"ログ整理先ﾃﾞｨﾚｸﾄﾘ名", S::LogOutputDir},
    {u8"HPﾊﾟｽ", S::HpPaths},
    {u8"強調", S::Highlight},
    {u8"ﾛｸﾞ", S::Ignored},
    {u8"新発言ﾒ", S::NewPostMenu},
    {u8"新発言ﾌ", S::NewPostFileName},
    {u8"新発言ヘ", S::NewPostHeader},
    {u8"新発言フ", S::NewPostFooter},
    {u8"新発言メ", S::NewPostMessage},
    {u8"ハンドル", S::Handle},
    {u8"PATIOﾊﾟｽ", S::PatioPaths},
    {u8"ツリー", S::TreeGlyphs},
};

}  // namespace

std::optional<EnvironmentSection> sectionOf(std::string_view line) {
    // Built on the first call and kept for later ones. The vector preserves the table's order, on
    // which the matching depends.
    static const std::vector<std::pair<std::string, EnvironmentSection>> prefixes = [] {
        std::vector<std::pair<std::string, EnvironmentSection>> converted;
        for (const SectionPrefix& p : kPrefixes) converted.emplace_back(sjis(p.prefix), p.section);
        return converted;
    }();
    // Half-width and full-width kana are different bytes, and the table relies on it: "発言１ﾌ" is a
    // file name section, "発言１フ" a footer. Changing the width of a line beforehand would mix them
    // up. An empty line matches nothing.
    for (const auto& [prefix, section] : prefixes)
        if (line.starts_with(prefix)) return section;
    return std::nullopt;
}

}  // namespace kelm
