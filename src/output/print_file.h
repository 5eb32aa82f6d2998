#pragma once
// Printing a text file: its pages laid out for the printer's page and font and drawn on it.

#include <functional>
#include <string_view>

#include "document/settings.h"
#include "output/text_printer.h"
#include "platform/platform.h"
#include "platform/printer.h"

namespace kelm {

enum class PrintOutcome { Printed, Cancelled, NotPrinted };

// logPath is the log named in the header line.
PrintOutcome printFile(const Platform& platform, Printer& printer, const Settings& settings,
                       std::string_view textPath, std::string_view logPath);

// What copy, cut and title output hand "PRT" to: the text printed as 印刷 prints it, on the
// printer the source gives at that moment (the front end makes its printer when first needed).
class PagePrinter final : public TextPrinter {
public:
    using PrinterSource = std::function<Printer&()>;

    PagePrinter(const Platform& platform, const Settings& settings, PrinterSource printer)
        : m_platform(platform), m_settings(settings), m_printer(std::move(printer)) {}

    bool printTextFile(std::string_view path, std::string_view title) override {
        return printFile(m_platform, m_printer(), m_settings, path, title) == PrintOutcome::Printed;
    }

private:
    const Platform& m_platform;
    const Settings& m_settings;
    PrinterSource m_printer;
};

}  // namespace kelm
