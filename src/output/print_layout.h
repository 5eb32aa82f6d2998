#pragma once
// Where every printed line of a text file goes: the pages as data, measured in the printer's
// device pixels, so that drawing only paints them.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/printer.h"

namespace kelm {

inline constexpr int kMaxPrintColumns = 255;

// The layout settings: margins in millimetres, `Prtgyo` and `Prtpage`.
struct PrintLayoutSettings {
    int top = 0;
    int bottom = 0;
    int left = 0;
    int right = 0;
    int spacing = 0;
    int header = 0;
};

struct PageGeometry {
    int top = 0;
    int bottom = 0;  // no line may pass it
    int left = 0;
    int lineHeight = 1;
    int columns = 1;
    // The margins leave less than one character of width or one line of height; the
    // geometry is then the smallest that still prints.
    bool cramped = false;
};

struct PrintedLine {
    int x = 0;
    int y = 0;
    std::string text;  // CP932, control characters already spaces
};

struct PrintedPage {
    std::vector<PrintedLine> lines;
};

// The printer font's height in device pixels for a size in points.
int printFontHeight(int points, int dpiY);
int marginPixels(int millimetres, int dpi);
int printLineHeight(int textHeight, int spacing);
PageGeometry pageGeometry(const PrintDevice& device, const PrintFontMetrics& font,
                          const PrintLayoutSettings& layout);

// The header text of a page, or an empty function when pages have none.
using PageHeader = std::function<std::string(int page)>;

std::vector<PrintedPage> layOutPages(std::string_view text, const PageGeometry& geometry,
                                     const PageHeader& header);

}  // namespace kelm
