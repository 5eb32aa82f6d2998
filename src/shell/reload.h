#pragma once
// 読み直し: the log window is closed as for reopening and the same log, or the files of its
// list that still exist, opened again. The front end puts the new window in the old one's
// state (maximised or minimised).

#include "document/open_log.h"
#include "views/close_log.h"

namespace kelm {

class LogWindow;
struct Settings;

struct ReloadResult {
    enum class Outcome {
        NothingLeft,  // no file of the list exists any more: the window stays as it was
        Refused,      // the close was refused: the window stays
        Reopened,     // the old window is gone; opened tells how the new open went
    };
    Outcome outcome = Outcome::NothingLeft;
    OpenResult opened;
};

// request gives the start-up options and the window state; its organizing request is
// Reopening for the time of the close.
ReloadResult reloadLog(LogWindow& window, const OpenContext& context, CloseRequest request,
                       ClosingProfile& profile);

}  // namespace kelm
