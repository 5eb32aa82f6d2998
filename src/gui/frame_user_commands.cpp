// The frame's user commands: 利用者コマンド起動 from the menu, and コマンド１ … コマンドＦ from
// keys, mouse buttons and the function-key bar, which come with their command code.

#include <QMdiArea>

#include "gui/frame_output.h"
#include "gui/frame_posts.h"
#include "gui/frame_window.h"
#include "gui/user_command_dialogs.h"
#include "output/user_command.h"
#include "shell/command_table.h"

namespace kelm {

CommandProposals FrameWindow::commandProposals() const {
    const OutputChoices& output = m_output->choices();
    return {proposalDirectory(m_posts->proposal(), m_platform), output.proposal,
            output.titleProposal};
}

void FrameWindow::runUserCommand(int code) {
    LogWindowWidget* active = activeLogWindow();
    LogDocument* doc = active != nullptr ? &active->document() : nullptr;
    TitleNode* oldCurrent = doc != nullptr ? doc->view.current : nullptr;
    QtUserCommandDialogs dialogs(this, helpRequest());
    const ActiveScript& script = m_program.script;
    const UserCommandServices services{m_program.settings,
                                       m_program.environment,
                                       m_launcher,
                                       m_temporary,
                                       dialogs,
                                       scriptInForce(script),
                                       script.mode,
                                       m_program.commandLine.memoryOff};
    const UserCommandRun run =
        kelm::runUserCommand({doc, userCommandOfCode(code), commandProposals()}, services);
    if (active == nullptr) return;
    // The frame was minimised while it waited, and its area lost the active window.
    m_mdi->setActiveSubWindow(active->subWindow());
    switch (run.result) {
        case kLogChanged:
            reloadActive();
            break;
        // Nothing is left to write back to a file that is gone.
        case kLogDeleted:
            active->destroy();
            break;
        default:
            // The temporary file took the selection.
            active->model().refresh(kRepaintTitles, oldCurrent);
            break;
    }
}

}  // namespace kelm
