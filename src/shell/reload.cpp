/*
 * Closes a log window and opens the same log again, or those files of its list that still exist.
 * What the reopening needs is copied out of the document before the close, since the document is
 * reached through the window that is then destroyed.
 */
#include "shell/reload.h"

#include <string>
#include <vector>

#include "document/log_document.h"
#include "document/log_window.h"
#include "platform/platform.h"

namespace kelm {

namespace {

std::vector<std::string> existingFiles(const LogDocument& doc) {
    std::vector<std::string> paths;
    for (const std::string& path : doc.fileNames)
        if (doc.platform.files.status(path)) paths.push_back(path);
    return paths;
}

// The current section's file is to have its reading state written.
void markCurrentFileVisited(LogDocument& doc) {
    // Without a current section the document's current file counts; a number outside 1 to
    // kMaxFiles marks nothing.
    const TitleNode* current = doc.view.current;
    const std::int16_t file = current != nullptr ? current->fileIndex : doc.currentFile;
    if (file >= 1 && file <= kMaxFiles)
        doc.fileFlags[static_cast<std::size_t>(file)] |= kFileSaveState;
}

}  // namespace

ReloadResult reloadLog(LogWindow& window, const OpenContext& context, CloseRequest request,
                       ClosingProfile& profile) {
    LogDocument& doc = window.document();
    markCurrentFileVisited(doc);
    std::vector<std::string> listFiles;
    if (doc.multiFile != 0) {
        // Looked up before the close, while the window can still be kept.
        listFiles = existingFiles(doc);
        if (listFiles.empty()) return {};
    }
    // A copy, because doc must not be used after destroy().
    const std::string path = doc.filePath;
    request.organizing = OrganizeRequest::Reopening;
    doc.view.closeKind = 0;
    if (closeLog(doc, context.settings, request, profile) == CloseResult::Refused)
        return {ReloadResult::Outcome::Refused, {}};
    window.destroy();
    // An empty list can only mean a single-file log here, so it is enough to choose the way of
    // opening.
    OpenResult opened =
        listFiles.empty() ? openLog(context, path) : openListDocument(context, listFiles);
    return {ReloadResult::Outcome::Reopened, opened};
}

}  // namespace kelm
