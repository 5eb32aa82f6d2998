/*
 * Closes a log in stages: first the questions and tests that can still refuse, then either a
 * rewrite of the log or the saving of its reading state, and last the file history and layout for
 * the profile. Small predicates over the document, settings and request decide each stage, and
 * closeLog runs them in order. A refusal returns before any of the writing stages, whereas a
 * rewrite that fails does not stop the close and is reported as AllowedLogKept.
 */
#include "views/close_log.h"

#include <optional>
#include <string>

#include "document/batch_organize.h"
#include "document/log_document.h"
#include "document/settings.h"
#include "text/encoding.h"
#include "text/sjis.h"
#include "views/close_files.h"
#include "views/log_replace.h"
#include "views/log_rewrite.h"
#include "views/messages.h"
#include "views/reading_state.h"

namespace kelm {

namespace {

// This closeKind skips the closing question and, being nonzero, also the rewrite and the reading
// state. finishFiles then passes the files to disposeOrganizedLog instead of the history.
constexpr std::int16_t kClosedAfterOrganizing = 2;

enum class RewriteChoice { Keep, Rewrite, Refuse };

std::string aboutLog(const LogDocument& doc, std::u8string_view pattern) {
    return formatMessage(sjis(pattern), doc.fileName);
}

bool isPlainClose(const LogDocument& doc) {
    return doc.view.closeKind == 0 && (doc.errorFlags & kErrorNoMemory) == 0;
}

bool asksToClose(const LogDocument& doc, const Settings& settings, const CloseRequest& request) {
    return request.organizing == OrganizeRequest::None && settings.EndMode != 0 &&
           doc.view.closeKind != kClosedAfterOrganizing;
}

RewriteChoice rewriteChoice(const LogDocument& doc, const Settings& settings,
                            const CloseRequest& request) {
    // Without deleted items, after a memory error or with a nonzero closeKind the log is kept and
    // nothing is asked.
    const bool considered = (request.organizing == OrganizeRequest::None ||
                             request.organizing == OrganizeRequest::Reopening) &&
                            isPlainClose(doc) && doc.deletedCount != 0;
    if (!considered) return RewriteChoice::Keep;
    // With the lowest bit of SakujyoMode clear the choice is made silently, by readOnly alone.
    if ((settings.SakujyoMode & 1) == 0)
        return doc.readOnly != 0 ? RewriteChoice::Keep : RewriteChoice::Rewrite;
    UserInterface& ui = doc.platform.ui;
    // A reload is never refused here: a no keeps the log, and a yes on a read-only one shows an
    // error and keeps it as well.
    if (request.organizing == OrganizeRequest::Reopening) {
        if (!ui.confirm(aboutLog(doc, kMsgAskRewriteOnReload))) return RewriteChoice::Keep;
        if (doc.readOnly == 0) return RewriteChoice::Rewrite;
        ui.error(aboutLog(doc, kMsgReadOnlyNotRewritten));
        return RewriteChoice::Keep;
    }
    // A no means different things in the two questions. For a read-only log it is about closing at
    // all, so no refuses; otherwise it is about rewriting, so no keeps the log and the close goes
    // on.
    if (doc.readOnly != 0)
        return ui.confirm(aboutLog(doc, kMsgReadOnlyAskClose)) ? RewriteChoice::Keep
                                                               : RewriteChoice::Refuse;
    return ui.confirm(aboutLog(doc, kMsgAskRewrite)) ? RewriteChoice::Rewrite : RewriteChoice::Keep;
}

// Used on both paths, as a condition for saving the reading state and as an argument to
// rewriteLog, so that they agree on when the memory is written.
bool memoryWritten(const LogDocument& doc, const CloseRequest& request) {
    return !request.memoryOff && doc.view.closeKind == 0 && doc.unreadMode != 0;
}

bool savesReadingState(const LogDocument& doc, const CloseRequest& request) {
    if (request.organizing == OrganizeRequest::AfterOpening ||
        request.organizing == OrganizeRequest::Batch)
        return false;
    if (!isPlainClose(doc) || !memoryWritten(doc, request)) return false;
    // One file marked kFileSaveState is enough. fileFlags is indexed by the file number itself, so
    // entry 0 is not looked at.
    for (std::int16_t file = 1; file <= filesToClose(doc); ++file)
        if ((doc.fileFlags[static_cast<std::size_t>(file)] & kFileSaveState) != 0) return true;
    return false;
}

bool canBeOpened(FileSystem& files, const std::string& path) {
    std::optional<FileStatus> st = files.status(path);
    char probe = 0;
    // Asks for zero bytes, so only the sign of the result counts: a negative one keeps the file
    // out of the history. st is tested first because an empty optional must not be dereferenced.
    return st && !st->isDirectory && files.readAt(path, 0, &probe, 0) >= 0;
}

void finishFiles(LogDocument& doc, const Settings& settings, ClosingProfile& profile) {
    const std::int16_t afterOrganize = splitLogEndMode(settings.LogEndMode).afterOrganize;
    // Goes from the last file to the first, so three files are handled as 3, 2, 1 and the first
    // one is added to the history last.
    for (std::int16_t file = filesToClose(doc); file >= 1; --file) {
        const std::string path = pathOfFile(doc, file);
        if (doc.view.closeKind == kClosedAfterOrganizing)
            disposeOrganizedLog(doc.platform, settings, path, afterOrganize);
        else if (canBeOpened(doc.platform.files, path))
            profile.addToFileHistory(path);
    }
}

void saveLayout(const LogDocument& doc, const Settings& settings, const CloseRequest& request,
                ClosingProfile& profile) {
    // Only the measure that belongs to the current layout is written; in a layout other than 0 and
    // 1 neither is.
    if (doc.view.layout == 0) profile.writeLine(settings.Line);
    if (doc.view.layout == 1) profile.writeKeta(settings.Keta);
    const PaneRect& rect = doc.view.windowRect;
    profile.writeWindowMdi({rect.left, rect.top, rect.width, rect.height, request.windowState});
}

}  // namespace

CloseResult closeLog(LogDocument& doc, const Settings& settings, const CloseRequest& request,
                     ClosingProfile& profile) {
    if (asksToClose(doc, settings, request) &&
        !doc.platform.ui.confirm(aboutLog(doc, kMsgAskClose)))
        return CloseResult::Refused;
    const RewriteChoice choice = rewriteChoice(doc, settings, request);
    if (choice == RewriteChoice::Refuse) return CloseResult::Refused;
    // The window stays with its marks, so that the log can be closed again once the other
    // program is done with it.
    if (choice == RewriteChoice::Rewrite && rewriteFindsLogInUse(doc)) return CloseResult::Refused;
    // Stays true when no rewrite is made, so AllowedLogKept is returned only after one was tried
    // and failed.
    bool rewritten = true;
    if (choice == RewriteChoice::Rewrite)
        rewritten =
            rewriteLog(doc, settings, {request.fileOrderFirst, memoryWritten(doc, request)});
    else if (savesReadingState(doc, request))
        saveReadingState(doc, settings, request.organizing == OrganizeRequest::Reopening);
    // Comes after the rewrite, so canBeOpened tests the files as they were left by it.
    finishFiles(doc, settings, profile);
    profile.fileHistoryChanged();
    saveLayout(doc, settings, request, profile);
    return rewritten ? CloseResult::Allowed : CloseResult::AllowedLogKept;
}

}  // namespace kelm
