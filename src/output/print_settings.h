#pragma once
// The layout settings of printing as the profile holds them, the font they choose and the
// checks the layout dialog makes before it stores them.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "document/settings.h"
#include "output/print_layout.h"

namespace kelm {

// The sizes offered for every font the printer scales.
inline constexpr int kPrintFontSizes[] = {6, 8, 10, 12, 14, 16, 18, 20, 24, 30, 32, 36, 40, 48};

PrintLayoutSettings printLayoutSettings(const Settings& settings);

// The index of the font named by `PrtFont` in the families; a name not among them (or none)
// chooses the first.
std::size_t printFontIndex(std::span<const std::string> families, std::string_view name);

// The printer font for the settings on a device of dpiY dots per inch.
PrintFont printFont(const Settings& settings, std::span<const std::string> families, int dpiY);

// What the layout dialog holds when OK is pressed.
struct PrintSetChoice {
    PrintLayoutSettings layout;
    int fontIndex = -1;  // -1: none selected
    int size = 0;        // 0: the entry typed is not one offered
    bool bold = false;
};

enum class PrintSetProblem { None, NoFont, NoSize, MarginsTooWide };

// Margins that leave less than one character of width or one line of height are refused;
// device and font are those of the default printer, or empty when there is none to ask.
PrintSetProblem checkPrintSet(const PrintSetChoice& choice, const PrintDevice& device,
                              const PrintFontMetrics& font);

// The message that refuses a choice; empty for None.
std::u8string_view printSetProblemText(PrintSetProblem problem);

// Stores an accepted choice in the settings.
void storePrintSet(const PrintSetChoice& choice, std::span<const std::string> families,
                   Settings& settings);

}  // namespace kelm
