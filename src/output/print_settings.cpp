/*
 * Moves the print settings between the profile, the layout code and the dialog's choice. A choice
 * is meant to pass checkPrintSet before storePrintSet writes it, because storing checks little
 * itself. The font is stored by name and looked up again in the current families when printing, so
 * a changed font list does not shift it.
 */
#include "output/print_settings.h"

#include <algorithm>

#include "output/print_messages.h"

namespace kelm {

PrintLayoutSettings printLayoutSettings(const Settings& settings) {
    // Filled by position: the order must stay that of the members of PrintLayoutSettings.
    return {settings.Prttop,   settings.Prtbtm, settings.Prtleft,
            settings.Prtright, settings.Prtgyo, settings.Prtpage};
}

std::size_t printFontIndex(std::span<const std::string> families, std::string_view name) {
    const auto found = std::find(families.begin(), families.end(), name);
    return found == families.end() ? 0 : static_cast<std::size_t>(found - families.begin());
}

PrintFont printFont(const Settings& settings, std::span<const std::string> families, int dpiY) {
    PrintFont font;
    // Without families the face keeps its default, as there is no first one to fall back on.
    if (!families.empty()) font.face = families[printFontIndex(families, settings.PrtFont)];
    font.pixelHeight = printFontHeight(settings.PrtSize, dpiY);
    font.bold = settings.Prtbold == 1;
    return font;
}

PrintSetProblem checkPrintSet(const PrintSetChoice& choice, const PrintDevice& device,
                              const PrintFontMetrics& font) {
    if (choice.fontIndex < 0) return PrintSetProblem::NoFont;
    if (choice.size <= 0) return PrintSetProblem::NoSize;
    // A page width of 0 means there is no device to measure against, so the margins are accepted
    // unchecked.
    if (device.pageWidth > 0 && pageGeometry(device, font, choice.layout).cramped)
        return PrintSetProblem::MarginsTooWide;
    return PrintSetProblem::None;
}

std::u8string_view printSetProblemText(PrintSetProblem problem) {
    switch (problem) {
        case PrintSetProblem::NoFont:
            return kMsgNoFontChosen;
        case PrintSetProblem::NoSize:
            return kMsgNoSizeChosen;
        case PrintSetProblem::MarginsTooWide:
            return kMsgMarginsTooWide;
        case PrintSetProblem::None:
            break;
    }
    return {};
}

void storePrintSet(const PrintSetChoice& choice, std::span<const std::string> families,
                   Settings& settings) {
    // The profile fields are 16 bits wide; the cast does not check the range.
    const auto number = [](int n) { return static_cast<std::int16_t>(n); };
    settings.Prttop = number(choice.layout.top);
    settings.Prtbtm = number(choice.layout.bottom);
    settings.Prtleft = number(choice.layout.left);
    settings.Prtright = number(choice.layout.right);
    settings.Prtgyo = number(choice.layout.spacing);
    settings.Prtpage = number(choice.layout.header);
    settings.PrtSize = number(choice.size);
    settings.Prtbold = choice.bold ? 1 : 0;
    const auto index = static_cast<std::size_t>(choice.fontIndex);
    // An index of -1 turns into the largest size_t and fails this test, which leaves the stored
    // font name as it was.
    if (index < families.size()) settings.PrtFont = families[index];
}

}  // namespace kelm
