#pragma once
// Closing a log window: the questions the settings call for, the rewrite of the log without
// its deleted items, the reading state in the unread memory, what log organizing asked to be
// done with the log, the file history and the window's layout in the profile. It is the
// only place where the program writes to a log file.

#include <cstdint>
#include <string_view>

namespace kelm {

struct LogDocument;
struct Settings;
struct WindowPlacement;

// What the program is doing when it closes the log (the organizing request).
enum class OrganizeRequest : std::int16_t {
    None = 0,
    AfterOpening = 1,  // organize after opening (-z, -Z)
    Batch = 2,         // batch organizing
    Reopening = 3,     // 読み直し: the log is opened again right after
};

struct CloseRequest {
    OrganizeRequest organizing = OrganizeRequest::None;
    bool fileOrderFirst = false;   // -S: a rewritten log is put back into file order first
    bool memoryOff = false;        // -M: the unread memory is never written
    std::int16_t windowState = 0;  // 0 normal, 1 maximised, 2 minimised
};

// What a close leaves in the profile, beside the log and its memory. The shell supplies it
// (shell/closing_profile.h).
class ClosingProfile {
public:
    virtual ~ClosingProfile() = default;

    // Makes path the newest entry of the file history and writes the history.
    virtual void addToFileHistory(std::string_view path) = 0;
    // Tells every running instance that the file history changed.
    virtual void fileHistoryChanged() = 0;
    // The border of the split layouts: title rows (Line) and title columns (Keta).
    virtual void writeLine(std::int16_t line) = 0;
    virtual void writeKeta(std::int16_t keta) = 0;
    virtual void writeWindowMdi(const WindowPlacement& placement) = 0;
};

enum class CloseResult {
    Refused,         // the window stays open; nothing has changed
    Allowed,         // the log's files are done with: destroy the window
    AllowedLogKept,  // the same, but the rewrite stopped: a log stands as it was (told)
};

CloseResult closeLog(LogDocument& doc, const Settings& settings, const CloseRequest& request,
                     ClosingProfile& profile);

}  // namespace kelm
