#pragma once
// The printer as the core draws on it: one document of pages, lines of CP932 text placed in
// device pixels, with one fixed-pitch font.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelm {

// The printable area of the printer's page.
struct PrintDevice {
    int dpiX = 0;
    int dpiY = 0;
    int pageWidth = 0;
    int pageHeight = 0;
};

// What the printer font measures on the device.
struct PrintFontMetrics {
    int charWidth = 0;  // half the width of "CC"
    int textHeight = 0;
};

struct PrintFont {
    std::string face;  // CP932
    int pixelHeight = 0;
    bool bold = false;
};

struct PrintTarget {
    std::string printerName;  // CP932; empty when the pages go to a PDF file
    std::string pdfPath;      // CP932; the file written instead of a printer
};

class Printer {
public:
    virtual ~Printer() = default;

    // The fixed-pitch font families offered, "System" among them.
    virtual std::vector<std::string> fontFamilies() = 0;

    // Starts the document; nothing when neither a printer nor a PDF file can take it.
    virtual std::optional<PrintDevice> begin(std::string_view documentName) = 0;
    virtual PrintFontMetrics setFont(const PrintFont& font) = 0;
    virtual void drawText(int x, int y, std::string_view text) = 0;
    virtual void newPage() = 0;
    // True once the person asked to stop; the interface breathes while it is asked.
    virtual bool cancelled() = 0;
    // Ends the document after its last page, or drops it after a cancel.
    virtual void end() = 0;
    virtual void abort() = 0;

    // Where the last document went (or would go, when begin failed).
    virtual PrintTarget target() const = 0;
};

}  // namespace kelm
