// The frame's printing commands: the layout dialog and printing the marked items.

#include "gui/frame_window.h"
#include "gui/print_set_dialog.h"
#include "gui/qt_printer.h"
#include "output/print_file.h"
#include "output/print_items.h"
#include "shell/settings_io.h"

namespace kelm {

// Made at the first request and then kept, so the layout dialog and the printing commands work
// with the same printer object.
QtPrinter& FrameWindow::printer() {
    if (!m_printer)
        m_printer = std::make_unique<QtPrinter>(this, m_program.settings, m_platform.clock);
    return *m_printer;
}

void FrameWindow::showPrintSettings() {
    PrintSetDialog dialog(m_program.settings, printer(), m_platform.ui, helpRequest(), this);
    if (dialog.exec() != QDialog::Accepted) return;
    // Runs after OK alone, and before the profile is written, since the writer takes its values
    // from the settings filled here.
    dialog.store(m_program.settings);
    writePrintSettings(m_program.profile, m_program.settings);
}

void FrameWindow::printActive() {
    LogWindowWidget* active = activeLogWindow();
    if (active == nullptr) return;
    LogDocument& doc = active->document();
    TitleNode* oldCurrent = doc.view.current;
    // A copy of the log's own path; the callback's path is that of the file to be printed, and
    // printFile() needs both.
    const std::string logPath = doc.filePath;
    const int result = printItems(
        doc, m_program.settings, m_program.environment, m_temporary, [&](std::string_view path) {
            printFile(m_platform, printer(), m_program.settings, path, logPath);
        });
    // The marks changed: the titles show them again.
    if (result != 0) active->model().refresh(kRepaintTitles, oldCurrent);
}

}  // namespace kelm
