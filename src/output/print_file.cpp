/*
 * Reads the text, begins a document on the printer, has all pages laid out as data and then draws
 * them in order. Each step needs the one before: the font is sized from the device's dpi, and the
 * geometry comes from the metrics of the font as set. A text that cannot be read or a document
 * that cannot begin gives NotPrinted; once begun, the document is closed by either end or abort.
 */
#include "output/print_file.h"

#include <optional>
#include <string>
#include <vector>

#include "output/print_header.h"
#include "output/print_layout.h"
#include "output/print_messages.h"
#include "output/print_settings.h"
#include "text/encoding.h"
#include "text/sjis.h"

namespace kelm {

namespace {

// False when the person cancelled: the document is then dropped.
bool drawPages(Printer& printer, const std::vector<PrintedPage>& pages) {
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (i > 0) printer.newPage();
        for (const PrintedLine& line : pages[i].lines) printer.drawText(line.x, line.y, line.text);
        // Asked after the last page too, so a cancel during it still drops the whole document.
        if (printer.cancelled()) return false;
    }
    return true;
}

}  // namespace

PrintOutcome printFile(const Platform& platform, Printer& printer, const Settings& settings,
                       std::string_view textPath, std::string_view logPath) {
    const std::optional<std::string> text = platform.files.readAll(textPath);
    if (!text) return PrintOutcome::NotPrinted;
    const std::vector<std::string> families = printer.fontFamilies();
    const std::optional<PrintDevice> device = printer.begin(sjis(kPrintDocumentName));
    if (!device) {
        platform.ui.error(formatMessage(sjis(kMsgCannotPrint), printer.target().pdfPath));
        return PrintOutcome::NotPrinted;
    }
    const PrintFontMetrics font = printer.setFont(printFont(settings, families, device->dpiY));
    const PageGeometry geometry = pageGeometry(*device, font, printLayoutSettings(settings));
    const PageHeader header =
        printHeader(settings.Prtpage, platform.clock.now(), logPath, platform.paths);
    if (!drawPages(printer, layOutPages(*text, geometry, header))) {
        printer.abort();
        return PrintOutcome::Cancelled;
    }
    printer.end();
    // The pages have been printed all the same, in the smallest geometry; this message does not
    // change the outcome.
    if (geometry.cramped) platform.ui.error(sjis(kMsgPrintedCramped));
    const PrintTarget target = printer.target();
    if (target.printerName.empty())
        platform.ui.error(formatMessage(sjis(kMsgPrintedToPdf), target.pdfPath));
    return PrintOutcome::Printed;
}

}  // namespace kelm
