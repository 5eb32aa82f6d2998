// The frame's organizing commands: ログ整理(大分類) and (詳細分類) of the active log, and the
// organizer the batch opens use.

#include "document/batch_organize.h"
#include "gui/frame_window.h"
#include "views/window_commands.h"

namespace kelm {

namespace {

// Written to the view's closeKind before the close procedure runs, for a log that is to be closed
// and disposed of.
constexpr std::int16_t kClosedAfterOrganizing = 2;

}  // namespace

OrganizeServices FrameWindow::organizeServices() {
    const ActiveScript& active = m_program.script;
    return {m_program.settings, m_program.environment, m_failedOutput, scriptInForce(active),
            active.mode};
}

void FrameWindow::organizeActive(int command) {
    LogWindowWidget* active = activeLogWindow();
    if (active == nullptr) return;
    LogDocument& doc = active->document();
    const Settings& settings = m_program.settings;
    std::optional<std::string> directory =
        organizeOutputDirectory(m_platform, settings, m_program.environment.logOutputDir);
    // Without a directory the command ends before anything of the log is touched.
    if (!directory) return;
    // Taken before the run, which may move the current title; refresh() needs the one from before.
    TitleNode* oldCurrent = doc.view.current;
    LogOrganizer organizer(organizeServices());
    const int mode = command == kCmdOrganizeCoarse ? kOrganizeCoarse : kOrganizeDetailed;
    if (organizer.organizeLog(doc, mode, *directory) == 0) return;
    const AfterOrganizing after = afterOrganizing(settings, organizer.lastRunClean());
    if (after != AfterOrganizing::StayOpen) {
        // The close kind has to be set before closeLogWindow(), which hands this document to the
        // close procedure. A refused close leaves the window standing, and after destroy() it must
        // not be used, hence the return.
        if (after == AfterOrganizing::CloseAndDispose) doc.view.closeKind = kClosedAfterOrganizing;
        if (closeLogWindow(*active)) active->destroy();
        return;
    }
    active->model().refresh(kRelayoutAndMenus, oldCurrent);
}

}  // namespace kelm
