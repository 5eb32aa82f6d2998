#pragma once
// The Printer on Qt: the system's default printer, or a PDF file when there is none or the
// settings ask for one.

#include <QFont>
#include <QPrinter>
#include <memory>
#include <span>

#include "document/settings.h"
#include "platform/clock.h"
#include "platform/printer.h"

class QPainter;
class QWidget;

namespace kelm {

class PrintProgressDialog;

struct PrintMeasure {
    PrintDevice device;
    PrintFontMetrics font;
};

class QtPrinter final : public Printer {
public:
    QtPrinter(QWidget* owner, const Settings& settings, const Clock& clock);
    ~QtPrinter() override;

    std::vector<std::string> fontFamilies() override;
    std::optional<PrintDevice> begin(std::string_view documentName) override;
    PrintFontMetrics setFont(const PrintFont& font) override;
    void drawText(int x, int y, std::string_view text) override;
    void newPage() override;
    bool cancelled() override;
    void end() override;
    void abort() override;
    PrintTarget target() const override { return m_target; }

    // Every document goes to this PDF file from now on, printer or not.
    void printTo(std::string pdfPath) { m_fixedPdf = std::move(pdfPath); }

    // The page and the font the settings would print with, without printing.
    PrintMeasure measure(const Settings& settings, std::span<const std::string> families);

    // The printer the system's setup dialogs change; kept until the program ends.
    QPrinter& device() { return m_printer; }

private:
    // Chooses between the printer and a PDF file; true for the file.
    bool chooseOutput(const Settings& settings);
    QFont printerFont(const PrintFont& font);
    PrintDevice pageDevice();
    void finish();

    QWidget* m_owner;
    const Settings& m_settings;
    const Clock& m_clock;
    QPrinter m_printer{QPrinter::HighResolution};
    std::unique_ptr<QPainter> m_painter;
    std::unique_ptr<PrintProgressDialog> m_progress;
    PrintTarget m_target;
    std::string m_fixedPdf;
    int m_ascent = 0;
};

}  // namespace kelm
