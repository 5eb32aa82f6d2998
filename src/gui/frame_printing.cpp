// The frame's printing commands: the layout dialog and printing the marked items.

#include "gui/frame_window.h"
#include "gui/print_set_dialog.h"
#include "gui/qt_printer.h"
#include "shell/settings_io.h"

namespace kelm {

QtPrinter& FrameWindow::printer() {
    if (!m_printer)
        m_printer = std::make_unique<QtPrinter>(this, m_program.settings, m_platform.clock);
    return *m_printer;
}

void FrameWindow::showPrintSettings() {
    // The ﾍﾙﾌﾟ button opens nothing until there is a help file to open.
    PrintSetDialog dialog(
        m_program.settings, printer(), m_platform.ui, [](std::string_view) {}, this);
    if (dialog.exec() != QDialog::Accepted) return;
    dialog.store(m_program.settings);
    writePrintSettings(m_program.profile, m_program.settings);
}

}  // namespace kelm
