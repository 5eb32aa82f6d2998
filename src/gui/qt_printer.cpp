/*
 * Prints through a single QPrinter that lives as long as the object, and decides for each document
 * whether it goes to the system's printer or into a PDF file. begin() settles the target, opens a
 * new painter and shows the progress dialog. setFont() has to come before drawText(), since it
 * stores the ascent that places the text. end() and abort() both close down through finish().
 * measure() uses the same output choice and font building as a print, but needs no painter.
 */
#include "gui/qt_printer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinterInfo>

#include "gui/print_progress_dialog.h"
#include "gui/qt_text.h"
#include "output/print_pdf_path.h"
#include "output/print_settings.h"

namespace kelm {

namespace {

constexpr char kSystemFont[] = "System";
constexpr std::size_t kMaxFontFamilies = 256;

// "System" and an empty face both give the platform's fixed-pitch font. For a named face the
// Monospace hint steers Qt's substitution when that family is not installed.
QFont familyFont(const std::string& face) {
    if (face == kSystemFont || face.empty())
        return QFontDatabase::systemFont(QFontDatabase::FixedFont);
    QFont font(toQString(face));
    font.setStyleHint(QFont::Monospace);
    return font;
}

}  // namespace

QtPrinter::QtPrinter(QWidget* owner, const Settings& settings, const Clock& clock)
    : m_owner(owner), m_settings(settings), m_clock(clock) {}

QtPrinter::~QtPrinter() = default;

std::vector<std::string> QtPrinter::fontFamilies() {
    std::vector<std::string> families{kSystemFont};
    for (const QString& family : QFontDatabase::families()) {
        // The limit counts the leading "System" entry too, so at most 255 installed families
        // follow it.
        if (families.size() == kMaxFontFamilies) break;
        // "@" names are the vertical forms of the same faces.
        if (family.startsWith('@') || !QFontDatabase::isFixedPitch(family)) continue;
        families.push_back(fromQString(family));
    }
    return families;
}

// One reason is enough for a PDF: a path set by printTo(), PrtPdf being exactly 1, or no default
// printer.
bool QtPrinter::chooseOutput(const Settings& settings) {
    const bool pdf =
        !m_fixedPdf.empty() || settings.PrtPdf == 1 || QPrinterInfo::defaultPrinter().isNull();
    const QPrinter::OutputFormat format = pdf ? QPrinter::PdfFormat : QPrinter::NativeFormat;
    // Setting the format again would forget what the printer setup chose.
    if (m_printer.outputFormat() != format) m_printer.setOutputFormat(format);
    return pdf;
}

PrintDevice QtPrinter::pageDevice() {
    return {m_printer.logicalDpiX(), m_printer.logicalDpiY(), m_printer.width(),
            m_printer.height()};
}

QFont QtPrinter::printerFont(const PrintFont& font) {
    QFont chosen(familyFont(font.face), &m_printer);
    // Qt rejects a pixel size of 0 or less, so 1 is the floor.
    chosen.setPixelSize(std::max(1, font.pixelHeight));
    chosen.setWeight(font.bold ? QFont::Bold : QFont::Normal);
    return chosen;
}

PrintMeasure QtPrinter::measure(const Settings& settings, std::span<const std::string> families) {
    // The output format is settled first because the resolution and page size read next depend on
    // it.
    chooseOutput(settings);
    const PrintDevice device = pageDevice();
    const QFontMetrics metrics(printerFont(printFont(settings, families, device.dpiY)), &m_printer);
    // The width of one cell is half of "CC" in integer division: an advance of 25 gives 12.
    // setFont() does the same sum, so the two must change together.
    return {device, {metrics.horizontalAdvance(QStringLiteral("CC")) / 2, metrics.height()}};
}

std::optional<PrintDevice> QtPrinter::begin(std::string_view documentName) {
    // abort() deletes whatever pdfPath names, so a path left from an earlier document must not
    // survive into a print on paper.
    m_target = {};
    if (chooseOutput(m_settings)) {
        m_target.pdfPath = !m_fixedPdf.empty()
                               ? m_fixedPdf
                               : printPdfPath(m_settings, fromQString(QDir::homePath()),
                                              m_clock.now(), [](std::string_view path) {
                                                  return QFile::exists(toQString(path));
                                              });
        m_printer.setOutputFileName(toQString(m_target.pdfPath));
    } else {
        m_target.printerName = fromQString(m_printer.printerName());
    }
    m_printer.setDocName(toQString(documentName));
    m_painter = std::make_unique<QPainter>();
    // When the painter cannot start, no dialog has been made yet and the painter is dropped, so a
    // later finish() finds nothing to close.
    if (!m_painter->begin(&m_printer)) {
        m_painter.reset();
        return std::nullopt;
    }
    const QString where = m_target.printerName.empty() ? toQString(m_target.pdfPath)
                                                       : toQString(m_target.printerName);
    m_progress = std::make_unique<PrintProgressDialog>(toQString(documentName), where, m_owner);
    m_progress->show();
    return pageDevice();
}

PrintFontMetrics QtPrinter::setFont(const PrintFont& font) {
    m_painter->setFont(printerFont(font));
    const QFontMetrics metrics = m_painter->fontMetrics();
    m_ascent = metrics.ascent();
    return {metrics.horizontalAdvance(QStringLiteral("CC")) / 2, metrics.height()};
}

void QtPrinter::drawText(int x, int y, std::string_view text) {
    // Qt draws text from its baseline while y is the top of the line: y 100 with an ascent of 30
    // draws at 130.
    m_painter->drawText(x, y + m_ascent, toQString(text));
}

void QtPrinter::newPage() {
    m_printer.newPage();
}

bool QtPrinter::cancelled() {
    // A click on the dialog's cancel button only arrives once events are processed here.
    QApplication::processEvents();
    return m_progress && m_progress->cancelled();
}

void QtPrinter::finish() {
    if (m_painter) m_painter->end();
    m_painter.reset();
    m_progress.reset();
}

void QtPrinter::end() {
    finish();
}

void QtPrinter::abort() {
    // The job is aborted before finish() ends the painter, which would otherwise complete it. The
    // file is removed last, once the painter has let go of it.
    m_printer.abort();
    finish();
    // A PDF of the pages before the cancel is no document anyone asked for.
    if (!m_target.pdfPath.empty()) QFile::remove(toQString(m_target.pdfPath));
}

}  // namespace kelm
