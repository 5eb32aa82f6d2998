#include "document/open_log.h"

#include <cstring>
#include <new>
#include <optional>
#include <string>

#include "document/batch_organize.h"
#include "document/current_node.h"
#include "document/line_recognizer.h"
#include "document/load_loop.h"
#include "document/loader_state.h"
#include "document/log_backup.h"
#include "document/log_document.h"
#include "document/log_window.h"
#include "document/messages.h"
#include "document/settings.h"
#include "platform/instances.h"
#include "text/encoding.h"
#include "text/native_names.h"
#include "text/sjis.h"

namespace kelm {

namespace {

constexpr std::size_t kTitleBytes = 50;

std::optional<std::string> absolutePath(const OpenContext& context, std::string_view path) {
    std::optional<std::string> full = context.platform.paths.makeAbsolute(path, kMaxPathBytes);
    if (!full) context.platform.ui.error(formatMessage(sjis(kMsgCannotOpen), legibleName(path)));
    return full;
}

// Every file of a list document by its absolute path; nothing when one does not fit.
std::optional<std::vector<std::string>> absolutePaths(const OpenContext& context,
                                                      const std::vector<std::string>& paths) {
    std::vector<std::string> full;
    for (const std::string& path : paths) {
        if (full.size() == kMaxFiles) break;
        std::optional<std::string> one = absolutePath(context, path);
        if (!one) return std::nullopt;
        full.push_back(std::move(*one));
    }
    return full;
}

// The spare node is taken before the file is opened, so that the end node can always be
// appended.
bool openFirstFile(LogDocument& doc) {
    UserInterface& ui = doc.platform.ui;
    doc.spareNode = doc.nodePool.take();
    if (!doc.spareNode) {
        ui.error(sjis(kMsgNoMemory));
        return false;
    }
    int opened = doc.reader.open(doc.filePath);
    if (opened != 0) {
        ui.error(opened == -2 ? sjis(kMsgNoMemory) : cannotOpenMessage(doc.reader, doc.filePath));
        return false;
    }
    doc.fileStamp[1] = doc.reader.modifiedTime();
    doc.loadedFiles[1] = loadedFileAt(doc.platform.files, doc.filePath);
    doc.displayMode = 6;
    return true;
}

class Opener {
public:
    Opener(const OpenContext& context, std::string path, int organizeMode)
        : m_context(context), m_path(std::move(path)), m_organizeMode(organizeMode) {}

    OpenResult open(std::vector<std::string> listFiles) {
        std::unique_ptr<LogDocument> doc(new (std::nothrow) LogDocument(m_context.platform));
        if (!doc) return {};
        setUp(*doc, std::move(listFiles));
        if (m_context.instances.isOpen(m_path) && !m_context.platform.ui.confirm(formatMessage(
                                                      sjis(kMsgAlreadyOpen), legibleName(m_path))))
            return {OpenOutcome::Declined};
        std::string title = m_context.platform.paths.shortened(legibleName(m_path), kTitleBytes);
        LogWindow* window =
            m_context.windows.createWindow(std::move(doc), title, m_organizeMode != 0);
        if (!window) return {};
        OpenOutcome outcome = loadInto(*window);
        if (outcome != OpenOutcome::Opened) {
            window->destroy();
            return {outcome};
        }
        return {outcome, window};
    }

private:
    void setUp(LogDocument& doc, std::vector<std::string> listFiles) {
        const Settings& settings = m_context.settings;
        doc.readOnly = static_cast<std::int16_t>(settings.Writemode & 1);
        doc.unreadMode = static_cast<std::uint8_t>(settings.Tagmode);
        doc.multiFile = listFiles.empty() ? 0 : 1;
        doc.fileCount = static_cast<std::int16_t>(listFiles.empty() ? 1 : listFiles.size());
        doc.fileNames = std::move(listFiles);
        std::memcpy(doc.filePath, m_path.c_str(), m_path.size() + 1);
        copyBounded(doc.fileName, sizeof doc.fileName, m_context.platform.paths.fileName(m_path));
        doc.nextFile = doc.currentFile = 1;
    }

    OpenOutcome loadInto(LogWindow& window) {
        LogDocument& doc = window.document();
        doc.batchMode = static_cast<std::int16_t>(m_organizeMode);
        if (!openFirstFile(doc)) return OpenOutcome::Failed;
        LoaderState loader;
        std::unique_ptr<LineRecognizer> recognizer =
            m_context.recognizers ? m_context.recognizers(doc, loader) : nullptr;
        if (!recognizer) {
            m_context.platform.ui.error(sjis(kMsgNoMemory));
            return OpenOutcome::Failed;
        }
        int cancelled = loadLog(doc, loader, *recognizer, m_context.settings, kMaxItems,
                                m_context.scriptMode, m_context.ignoreMemory);
        recognizer.reset();
        if (cancelled) return OpenOutcome::Cancelled;
        if (doc.itemCount == 0) {
            if (m_context.settings.EndMode)
                m_context.platform.ui.error(
                    formatMessage(sjis(kMsgNoLogData), legibleName(m_path)));
            return OpenOutcome::NoLogData;
        }
        if (m_organizeMode != 0) {
            BatchOutcome batch = organizeInBatch(doc, m_context.settings, m_context.organizer,
                                                 m_organizeMode, m_context.organizeDirectory);
            if (!batch.staysOpen)
                return batch.organized ? OpenOutcome::Organized : OpenOutcome::Failed;
            doc.reader.open(doc.filePath);
            doc.batchMode = 0;
            window.show();
        }
        chooseCurrentNode(doc, m_context.settings);
        window.place();
        return OpenOutcome::Opened;
    }

    const OpenContext& m_context;
    std::string m_path;
    int m_organizeMode;
};

}  // namespace

OpenResult openLog(const OpenContext& context, std::string_view path, int organizeMode) {
    std::optional<std::string> full = absolutePath(context, path);
    if (!full) return {};
    return Opener(context, std::move(*full), organizeMode).open({});
}

OpenResult openListDocument(const OpenContext& context, const std::vector<std::string>& paths) {
    if (paths.empty()) return {};
    std::optional<std::vector<std::string>> full = absolutePaths(context, paths);
    if (!full) return {};
    std::string first = full->front();
    return Opener(context, std::move(first), 0).open(std::move(*full));
}

std::vector<OpenResult> openChosenFiles(const OpenContext& context, const ChosenFiles& files,
                                        bool oneDocument, int organizeMode,
                                        const HandOver& handOver) {
    std::vector<OpenResult> results;
    if (files.leftOut() > 0)
        context.platform.ui.error(
            formatMessage(sjis(kMsgTooManyFiles), std::to_string(files.leftOut())));
    if (files.empty()) return results;
    if (oneDocument) {
        std::vector<std::string> paths;
        for (const ChosenFile& file : files.files()) paths.push_back(file.path);
        results.push_back(openListDocument(context, paths));
        return results;
    }
    for (const ChosenFile& file : files.files()) {
        if (handOver && handOver(file.path)) continue;
        results.push_back(openLog(context, file.path, organizeMode));
        if (results.back().outcome == OpenOutcome::Cancelled) break;
    }
    return results;
}

}  // namespace kelm
