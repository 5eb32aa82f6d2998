// The frame's output commands: 複写 and 切り出し for the log windows, タイトル出力 for the
// active log, each with the destination dialog of FileDlgMode and printing for "PRT".

#include "gui/frame_output.h"

#include "gui/frame_window.h"
#include "gui/qt_printer.h"
#include "output/item_output.h"
#include "output/print_file.h"
#include "output/title_output.h"

namespace kelm {

FrameOutput::FrameOutput(ProgramState& program, Platform& platform, Launcher& launcher,
                         TemporaryFiles& temporaryFiles, PagePrinter::PrinterSource printer,
                         QWidget& frame, HelpRequest help)
    : m_program(program),
      m_launcher(launcher),
      m_temporaryFiles(temporaryFiles),
      m_printer(platform, program.settings, std::move(printer)),
      m_dialogs(&frame, platform.files, platform.paths, std::move(help)),
      m_choices{program.settings.KiriDir, program.settings.TitleDir, true, true} {}

ItemOutputServices FrameOutput::services() {
    const ActiveScript& active = m_program.script;
    return {m_program.settings, m_program.environment, m_dialogs,  m_launcher, m_printer,
            m_temporaryFiles,   scriptInForce(active), active.mode};
}

int FrameOutput::copyItems(LogDocument& doc, bool cut) {
    return copyOrCutItems(doc, cut, services(), m_choices);
}

int FrameOutput::writeTitles(LogDocument& doc) {
    return writeTitleList(doc, services(), m_choices);
}

std::unique_ptr<FrameOutput> FrameWindow::makeOutput() {
    return std::make_unique<FrameOutput>(
        m_program, m_platform, m_launcher, m_temporary, [this]() -> Printer& { return printer(); },
        *this, helpRequest());
}

void FrameWindow::writeTitlesOfActive() {
    LogWindowWidget* active = activeLogWindow();
    if (active == nullptr) return;
    TitleNode* oldCurrent = active->document().view.current;
    // The selection may have been let go.
    if (m_output->writeTitles(active->document()) != 0)
        active->model().refresh(kRepaintTitles, oldCurrent);
}

}  // namespace kelm
