#pragma once
// What the frame gives copy, cut and title output: the destination dialogs, the printer for
// the name "PRT", the launcher of the copy command, and the proposals and options kept from
// run to run. The script in force is looked up at every run, since the person may switch it
// between two.

#include "gui/destination_dialogs.h"
#include "output/output_services.h"
#include "output/print_file.h"
#include "shell/program_start.h"
#include "views/output_commands.h"

namespace kelm {

class FrameOutput final : public OutputCommands {
public:
    // frame is the window the destination dialogs belong to.
    FrameOutput(ProgramState& program, Platform& platform, Launcher& launcher,
                TemporaryFiles& temporaryFiles, PagePrinter::PrinterSource printer, QWidget& frame,
                HelpRequest help);

    int copyItems(LogDocument& doc, bool cut) override;
    // タイトル出力: 1 when writing began.
    int writeTitles(LogDocument& doc);
    // The destinations proposed next, which user commands insert.
    const OutputChoices& choices() const { return m_choices; }

private:
    ItemOutputServices services();

    ProgramState& m_program;
    Launcher& m_launcher;
    TemporaryFiles& m_temporaryFiles;
    PagePrinter m_printer;
    QtOutputDialogs m_dialogs;
    OutputChoices m_choices;
};

}  // namespace kelm
