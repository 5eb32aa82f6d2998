/*
 * Reads the help index into keyword and place pairs, looks places up, and lists the keywords the
 * dialogs ask for.
 */
#include "shell/help_index.h"

#include <algorithm>

#include "shell/font_settings.h"
#include "shell/settings_forms.h"
#include "text/encoding.h"

namespace kelm {

namespace {

// Lets an index with CRLF line ends parse like one with LF; otherwise the place would end in a
// carriage return.
std::string_view withoutCarriageReturn(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

}  // namespace

std::vector<HelpTopic> parseHelpIndex(std::string_view utf8Text) {
    std::vector<HelpTopic> index;
    while (!utf8Text.empty()) {
        const std::size_t end = std::min(utf8Text.find('\n'), utf8Text.size());
        const std::string_view line = withoutCarriageReturn(utf8Text.substr(0, end));
        // A last line without a newline has end equal to the size, so the clamp keeps
        // remove_prefix in range and the loop ends.
        utf8Text.remove_prefix(std::min(end + 1, utf8Text.size()));
        const std::size_t tab = line.find('\t');
        // Skips lines with no tab, no keyword before it or nothing after it. Just the first tab
        // separates; later ones stay in the place.
        if (tab == 0 || tab == std::string_view::npos || tab + 1 == line.size()) continue;
        index.push_back({fromUtf8(line.substr(0, tab)), std::string(line.substr(tab + 1))});
    }
    return index;
}

// The keyword must be in CP932 like the parsed ones and match exactly; of duplicates the first
// wins.
std::optional<std::string> helpPlace(std::span<const HelpTopic> index, std::string_view keyword) {
    const auto found = std::ranges::find(index, keyword, &HelpTopic::keyword);
    if (found == index.end()) return std::nullopt;
    return found->place;
}

std::span<const std::u8string_view> dialogHelpKeywords() {
    // Static because the returned span refers to it; filled on the first call, when the forms are
    // asked for their captions.
    static const std::u8string_view keywords[] = {
        kHelpFindJump,
        kHelpFindNarrow,
        kHelpHeadingSelect,
        kHelpCopy,
        kHelpCut,
        kHelpTitleOutput,
        kHelpPost,
        kHelpUserCommand,
        kHelpOpenLogs,
        kHelpBatchLogs,
        kHelpEnvironmentFile,
        kHelpScripts,
        kHelpScriptFile,
        kHelpScriptFileSystem,
        kHelpColorSet,
        kHelpKeySet,
        kHelpIconSet,
        kHelpFontChooser,
        kHelpPrintSet,
        environmentForm().caption,
        operationForm().caption,
        displayForm().caption,
        fontForm().caption,
    };
    return keywords;
}

}  // namespace kelm
