#pragma once
// What the frame gives copy, cut and title output: the destination dialogs, the printer for
// the name "PRT", the launcher of the copy command, and the proposals and options kept from
// run to run. The script in force is looked up at every run, since the person may switch it
// between two.

#include <functional>

#include "gui/destination_dialogs.h"
#include "output/output_services.h"
#include "shell/program_start.h"
#include "views/output_commands.h"

namespace kelm {

class FrameOutput final : public OutputCommands, private TextPrinter {
public:
    using PrintText = std::function<bool(std::string_view path, std::string_view logPath)>;

    // frame is the window the destination dialogs belong to.
    FrameOutput(ProgramState& program, Platform& platform, Launcher& launcher,
                TemporaryFiles& temporaryFiles, PrintText print, QWidget& frame, HelpRequest help);

    int copyItems(LogDocument& doc, bool cut) override;
    // タイトル出力: 1 when writing began.
    int writeTitles(LogDocument& doc);

private:
    bool printTextFile(std::string_view path, std::string_view title) override;
    ItemOutputServices services();

    ProgramState& m_program;
    Launcher& m_launcher;
    TemporaryFiles& m_temporaryFiles;
    PrintText m_print;
    QtOutputDialogs m_dialogs;
    OutputChoices m_choices;
};

}  // namespace kelm
