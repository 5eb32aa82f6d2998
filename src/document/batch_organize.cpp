/*
 * Organises a loaded log into an output directory and then deletes, backs up or keeps the log.
 * organizeInBatch settles the directory, runs the organizer and releases the reader's buffer; only
 * after a successful run does it hand the log to disposeOrganizedLog. Each failure on the way
 * shows its message and leaves the log in place.
 */
#include "document/batch_organize.h"

#include <optional>
#include <string>

#include "document/batch_organizer.h"
#include "document/log_backup.h"
#include "document/log_document.h"
#include "document/messages.h"
#include "document/settings.h"
#include "text/encoding.h"
#include "text/sjis.h"

namespace kelm {

namespace {

constexpr int kAfterBatchDelete = 1;
constexpr int kAfterBatchKeepCopy = 2;
constexpr int kAfterBatchStayOpen = 3;

// Each missing level of path is made.
bool makeDirectories(FileSystem& files, char separator, const std::string& path) {
    // The search starts at 1 so that a leading separator does not give an empty first level:
    // "/a/b" is handled as "/a", then "/a/b". The last level is the whole path, taken when no
    // separator is left. A level that exists as something other than a directory fails the call.
    for (std::size_t at = path.find(separator, 1);; at = path.find(separator, at + 1)) {
        std::string level = path.substr(0, at);
        if (!level.empty()) {
            std::optional<FileStatus> st = files.status(level);
            if (!st && !files.makeDirectory(level)) return false;
            if (st && !st->isDirectory) return false;
        }
        if (at == std::string::npos) return true;
    }
}

// Returns false so that callers can report and fail in one statement.
bool failed(Platform& platform, std::string_view target) {
    platform.ui.error(formatMessage(sjis(kMsgWriteFailed), target));
    return false;
}

bool copyToBackupDirectory(Platform& platform, const Settings& settings, std::string_view logPath) {
    std::optional<std::string> dir = platform.paths.makeAbsolute(settings.BakDir, kMaxPathBytes);
    std::optional<std::string> target =
        dir ? directoryBackupPath(platform.paths, *dir, logPath) : std::nullopt;
    if (!target) return failed(platform, settings.BakDir);
    // A backup directory that holds the log already has its copy: the log is its own backup.
    if (platform.paths.same(*target, logPath)) return true;
    // The copy must succeed before the remove below, or a failed write would cost the only log.
    if (!copyLogExactly(platform.files, logPath, *target)) return failed(platform, *target);
    platform.files.remove(logPath);
    return true;
}

// The rename replaces an older backup in one step, so one of the two names always holds
// the log.
bool renameToSuffixBackup(Platform& platform, const Settings& settings, std::string_view logPath) {
    std::optional<std::string> target =
        suffixBackupPath(platform.paths, logPath, settings.SavSafix);
    if (!target) return failed(platform, logPath);
    // A suffix that yields the log's own name leaves nothing to rename, and the log counts as
    // backed up.
    if (platform.paths.same(*target, logPath)) return true;
    if (!platform.files.rename(logPath, *target)) return failed(platform, *target);
    return true;
}

}  // namespace

std::optional<std::string> organizeOutputDirectory(Platform& platform, const Settings& settings,
                                                   std::string_view environmentDirectory) {
    // The error message below shows this text as it was given, not the absolute form, which may
    // not exist.
    std::string_view typed =
        environmentDirectory.empty() ? std::string_view(settings.LogoutDir) : environmentDirectory;
    if (typed.empty()) typed = ".";
    std::optional<std::string> dir = platform.paths.makeAbsolute(typed, kMaxPathBytes);
    if (!dir || !makeDirectories(platform.files, platform.paths.separator(), *dir)) {
        platform.ui.error(formatMessage(sjis(kMsgCannotOpen), typed));
        return std::nullopt;
    }
    return dir;
}

bool disposeOrganizedLog(Platform& platform, const Settings& settings, std::string_view logPath,
                         int afterBatch) {
    if (afterBatch == kAfterBatchDelete) {
        platform.files.remove(logPath);
        return true;
    }
    if (afterBatch != kAfterBatchKeepCopy) return true;
    // BakDir decides the kind of backup: a copy in that directory when it is set, otherwise a
    // rename by suffix.
    if (!settings.BakDir.empty()) return copyToBackupDirectory(platform, settings, logPath);
    return renameToSuffixBackup(platform, settings, logPath);
}

BatchOutcome organizeInBatch(LogDocument& doc, const Settings& settings, BatchOrganizer* organizer,
                             int organizeMode, std::string_view environmentDirectory) {
    BatchOutcome outcome;
    // The directory is settled, and its missing levels made, even without an organizer. An empty
    // result skips organising, so organized stays false.
    std::optional<std::string> dir =
        organizeOutputDirectory(doc.platform, settings, environmentDirectory);
    // The open modes 1 and 2 become the organizer's 0 (coarse) and 1 (detailed).
    if (dir && organizer) outcome.organized = organizer->organizeBatch(doc, organizeMode - 1, *dir);
    // Done before disposal, which may remove or rename the file this reader was reading.
    doc.reader.releaseBuffer();
    int afterBatch = splitLogEndMode(settings.LogEndMode).afterBatch;
    // A failed backup does not take back organized: the items have been filed, and the log merely
    // stays where it is.
    if (outcome.organized) disposeOrganizedLog(doc.platform, settings, doc.filePath, afterBatch);
    // Depends on the setting alone, so the window also stays open when organising failed.
    outcome.staysOpen = afterBatch == kAfterBatchStayOpen;
    return outcome;
}

}  // namespace kelm
