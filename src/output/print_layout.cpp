/*
 * Turns a text into pages of positioned lines. layOutPages splits it at line ends, printSourceLine
 * splits a line at form feeds, printWrapped cuts the pieces to the column width, and PageBuilder
 * gives each resulting line its place and begins pages as they are needed. The measures come from
 * pageGeometry, which works in whole device pixels and keeps at least one column and a line height
 * of one, so that a layout always moves forward.
 */
#include "output/print_layout.h"

#include <algorithm>
#include <cstddef>

#include "text/sjis.h"

namespace kelm {

namespace {

constexpr char kFormFeed = '\f';

// Device pixels per 100 points.
int pixelsPerHundredPoints(int dpiY) {
    // A point is 1/72 inch, and 100/72 is 25/18: 600 dpi gives 833.
    return dpiY * 25 / 18;
}

// Replaces byte for byte, so the width already cut to still holds; a tab becomes a single space.
// The cast keeps bytes from 0x80 up from counting as negative.
std::string spacedControls(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    }
    return out;
}

class PageBuilder {
public:
    PageBuilder(const PageGeometry& geometry, const PageHeader& header)
        : m_geometry(geometry), m_header(header) {}

    void printLine(std::string_view text) {
        // A line may end exactly at the bottom: with top 100, bottom 250 and height 50, lines go
        // to 100, 150 and 200, and the fourth starts a page. Pages begin only when a line or form
        // feed needs one, so a form feed at the end of the text adds no blank page.
        if (!m_open || (m_hasBody && m_y + m_geometry.lineHeight > m_geometry.bottom)) startPage();
        place(spacedControls(text));
        m_hasBody = true;
    }

    // A form feed ends the page; a second one in a row still gives a page of its own.
    void formFeed() {
        if (!m_open) startPage();
        m_open = false;
    }

    std::vector<PrintedPage> take() { return std::move(m_pages); }

private:
    void startPage() {
        m_pages.emplace_back();
        m_open = true;
        m_hasBody = false;
        m_y = m_geometry.top;
        if (!m_header) return;
        // The page is already in the list, so its size is the page number, counted from 1. One
        // line height stays blank below the header.
        place(m_header(static_cast<int>(m_pages.size())));
        m_y += m_geometry.lineHeight;
    }

    void place(std::string text) {
        m_pages.back().lines.push_back({m_geometry.left, m_y, std::move(text)});
        m_y += m_geometry.lineHeight;
    }

    const PageGeometry& m_geometry;
    const PageHeader& m_header;
    std::vector<PrintedPage> m_pages;
    // False before the first page and after a form feed; the next line then starts a page.
    bool m_open = false;
    bool m_hasBody = false;
    int m_y = 0;
};

// A double-byte character that does not fit the width moves whole to the next line; on a
// line one column wide it is printed anyway, so that every line makes progress.
void printWrapped(PageBuilder& pages, std::string_view text, std::size_t columns) {
    while (!text.empty()) {
        std::size_t taken = cutToBytes(text, columns).size();
        if (taken == 0) taken = isDoubleByteAt(text, 0) ? 2 : 1;
        pages.printLine(text.substr(0, taken));
        text.remove_prefix(taken);
    }
}

void printSourceLine(PageBuilder& pages, std::string_view line, std::size_t columns) {
    std::size_t feed = findChar(line, kFormFeed);
    // An empty line is printed; what is left of a line around a form feed only when it holds
    // text.
    if (line.empty()) {
        pages.printLine(line);
        return;
    }
    // For "a\fb", a ends its page and b starts the next. Empty pieces print no line, as
    // printWrapped does nothing for them.
    while (feed != std::string_view::npos) {
        printWrapped(pages, line.substr(0, feed), columns);
        pages.formFeed();
        line.remove_prefix(feed + 1);
        feed = findChar(line, kFormFeed);
    }
    printWrapped(pages, line, columns);
}

}  // namespace

int printFontHeight(int points, int dpiY) {
    const int g = pixelsPerHundredPoints(dpiY);
    // The added g / 2 is half a point: 10 points at 600 dpi give (8330 + 416) / 100 = 87 pixels.
    return (points * g + g / 2) / 100;
}

int marginPixels(int millimetres, int dpi) {
    // The first factor is the pixels in 10 mm, truncated; adding 5 rounds the result. At 600 dpi
    // it is 234, so 7 mm give (1638 + 5) / 10 = 164.
    return (dpi * 25 / 64 * millimetres + 5) / 10;
}

int printLineHeight(int textHeight, int spacing) {
    if (spacing == 1) return (textHeight * 3 + 1) / 2;
    if (spacing == 2) return textHeight * 2;
    return textHeight;
}

PageGeometry pageGeometry(const PrintDevice& device, const PrintFontMetrics& font,
                          const PrintLayoutSettings& layout) {
    PageGeometry g;
    g.top = marginPixels(layout.top, device.dpiY);
    g.bottom = device.pageHeight - marginPixels(layout.bottom, device.dpiY);
    g.left = marginPixels(layout.left, device.dpiX);
    g.lineHeight = std::max(1, printLineHeight(font.textHeight, layout.spacing));
    const int width = device.pageWidth - g.left - marginPixels(layout.right, device.dpiX);
    const int columns = width / std::max(1, font.charWidth);
    g.columns = std::clamp(columns, 1, kMaxPrintColumns);
    // Tests the column count before clamping; g.columns is at least 1 and would hide the lack of
    // width.
    g.cramped = columns < 1 || g.bottom - g.top < g.lineHeight;
    return g;
}

std::vector<PrintedPage> layOutPages(std::string_view text, const PageGeometry& geometry,
                                     const PageHeader& header) {
    PageBuilder pages(geometry, header);
    const auto columns = static_cast<std::size_t>(geometry.columns);
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A line end closing the text leaves nothing behind it, so no extra empty line is printed.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        printSourceLine(pages, line, columns);
    }
    return pages.take();
}

}  // namespace kelm
