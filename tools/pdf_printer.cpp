#include "pdf_printer.h"

#include <QApplication>

#include "gui/qt_printer.h"

namespace kelm {

int withPdfPrinter(const Settings& settings, const Clock& clock, const std::string& pdfPath,
                   const std::function<int(Printer&)>& print) {
    // Fonts and pages need an application; no screen is asked for.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "kelmtool";
    static char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    QtPrinter printer(nullptr, settings, clock);
    printer.printTo(pdfPath);
    return print(printer);
}

}  // namespace kelm
