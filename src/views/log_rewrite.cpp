#include "views/log_rewrite.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "document/display_mode.h"
#include "document/log_backup.h"
#include "document/log_document.h"
#include "document/messages.h"
#include "document/settings.h"
#include "document/unread_memory.h"
#include "text/encoding.h"
#include "text/sjis.h"
#include "views/close_files.h"
#include "views/log_replace.h"
#include "views/messages.h"
#include "views/reading_state.h"
#include "views/restore_normal.h"

namespace kelm {

namespace {

constexpr std::int32_t kProgressNodes = 10;
// Rounds of copying what a terminal appends while the new log is finished.
constexpr int kTailRounds = 16;

bool hasText(const TitleNode& node) {
    return node.endOffset > node.startOffset;
}

std::int32_t textLength(const TitleNode& node) {
    return hasText(node) ? node.endOffset - node.startOffset : 0;
}

// Each node's number of lines: up to the first other node of its file (not a separator)
// that starts where it ends. The count lives in seqNo until the node gets its new number.
void holdLineCounts(LogDocument& doc) {
    auto keyOf = [](std::int16_t file, std::int32_t offset) {
        return (static_cast<std::int64_t>(file) << 32) | static_cast<std::uint32_t>(offset);
    };
    std::unordered_map<std::int64_t, std::array<TitleNode*, 2>> starting;
    for (TitleNode* n = doc.firstNode; n != nullptr; n = n->next) {
        if (n->kind == kKindSeparator) continue;
        std::array<TitleNode*, 2>& first = starting[keyOf(n->fileIndex, n->startOffset)];
        if (first[0] == nullptr)
            first[0] = n;
        else if (first[1] == nullptr)
            first[1] = n;
    }
    for (TitleNode* n = doc.firstNode; n != nullptr; n = n->next) {
        auto found = starting.find(keyOf(n->fileIndex, n->endOffset));
        TitleNode* next = nullptr;
        if (found != starting.end())
            next = found->second[0] != n ? found->second[0] : found->second[1];
        n->seqNo = next != nullptr ? std::max(0, next->startLine - n->startLine) : 0;
    }
}

bool holdsDeletedItems(const LogDocument& doc, std::int16_t file) {
    for (const TitleNode* n = doc.firstNode; n != nullptr; n = n->next)
        if (n->fileIndex == file && n->kind != kKindSeparator && isUserDeleted(*n)) return true;
    return false;
}

class Progress {
public:
    Progress(UserInterface& ui, std::int32_t total) : m_ui(ui), m_total(total) {
        m_ui.openProgress(sjis(kMsgRewriting));
    }
    ~Progress() { m_ui.advanceProgress(0, 0); }

    // The rewrite runs to its end whatever the dialog's cancel button says.
    void node() {
        if (++m_done % kProgressNodes == 0) m_ui.advanceProgress(m_done, m_total);
    }

private:
    UserInterface& m_ui;
    std::int32_t m_total;
    std::int32_t m_done = 0;
};

// Where the text of one file's nodes lies in the log as loaded.
struct Extent {
    std::int32_t firstStart = 0;  // bytes before it belong to no node
    std::int32_t firstLine = 1;
    std::int32_t loadedEnd = 0;  // bytes after it were appended since the log was loaded
};

Extent extentOf(const LogDocument& doc, std::int16_t file) {
    Extent extent;
    const TitleNode* first = nullptr;
    for (const TitleNode* n = doc.firstNode; n != nullptr; n = n->next) {
        if (n->fileIndex != file || n->kind == kKindSeparator) continue;
        if (first == nullptr || n->startOffset < first->startOffset) first = n;
        extent.loadedEnd = std::max({extent.loadedEnd, n->startOffset, n->endOffset});
    }
    if (first != nullptr) {
        extent.firstStart = first->startOffset;
        extent.firstLine = std::max(1, first->startLine);
    }
    return extent;
}

// One file written anew: its kept nodes in list order into the temporary file, each node
// line into the memory entry with the node's place in the new file, then the log replaced.
// The log is the file a link at its path leads to, so that the link stays a link.
class FileRewrite {
public:
    FileRewrite(LogDocument& doc, const Settings& settings, std::int16_t file, Progress& progress,
                UnreadMemory* memory)
        : m_doc(doc),
          m_files(doc.platform.files),
          m_settings(settings),
          m_file(file),
          m_progress(progress),
          m_memory(memory),
          m_path(m_files.linkTarget(doc.filePath)),
          m_temp(rewriteTempPath(doc.platform.paths, m_path)),
          m_extent(extentOf(doc, file)) {}

    enum class Outcome {
        Stopped,   // the log is as it was
        Replaced,  // the new log stands under the log's name
        Removed,   // every item was deleted: so is the log
    };

    Outcome run() {
        m_doc.reader.letGo();
        m_reader = m_files.openReader(m_path);
        m_old = m_reader.get();
        if (!isStillLoaded() || !openTemp()) return Outcome::Stopped;
        if (!writePrefix() || !writeNodes()) return abandon();
        // From here on the log is read only through the hold, which a second descriptor of
        // this program's own would refuse.
        m_reader.reset();
        Hold hold = m_files.hold(m_path);
        if (hold.outcome == HoldOutcome::InUse) return abandon(kMsgLogInUse);
        m_held = std::move(hold.file);
        if (!m_held) m_reader = m_files.openReader(m_path);
        m_old = m_held ? m_held.get() : m_reader.get();
        if (!isStillLoaded()) return abandon();
        const FileStatus st = m_oldStatus;
        if (!keepOldLog(m_doc.platform, m_settings,
                        {m_path, m_doc.fileName, *m_old, st.size, st.permissions}) ||
            !writeTail(st.size) || !closeTemp())
            return abandon();
        if (!m_textWritten) {
            m_files.remove(m_path);
            m_files.remove(m_temp);
            return Outcome::Removed;
        }
        keepPermissions(m_files, m_path, m_temp);
        return replace();
    }

private:
    // A log replaced, cut short or written over since it was loaded is no longer the log the
    // nodes describe.
    bool isStillLoaded() {
        std::optional<FileStatus> st = m_old ? m_old->status() : std::nullopt;
        if (st && isLoadedFile(m_doc.loadedFiles[static_cast<std::size_t>(m_file)], *st, *m_old)) {
            m_oldStatus = *st;
            return true;
        }
        showStopped(kMsgLogChanged);
        return false;
    }

    bool openTemp() {
        m_files.remove(m_temp);
        m_writer = m_files.openWriter(m_temp, WriteMode::Create);
        if (m_writer) return true;
        showWriteFailed(m_temp);
        return false;
    }

    bool copy(std::int64_t from, std::int64_t to) {
        if (!copyRange(*m_old, from, to, *m_writer)) {
            showWriteFailed(m_temp);
            return false;
        }
        m_written += to - from;
        if (to > from) m_textWritten = true;
        return true;
    }

    bool writePrefix() {
        if (m_extent.firstStart > 0) m_line = m_extent.firstLine;
        return copy(0, m_extent.firstStart);
    }

    bool writeNodes() {
        for (TitleNode* n = m_doc.firstNode; n != nullptr; n = n->next) {
            if (n->fileIndex == m_file) {
                if (isUserDeleted(*n)) {
                    n->flags &= static_cast<std::uint16_t>(~NodeFlag::Deleted);
                    --m_doc.deletedCount;
                    continue;
                }
                if (m_memory != nullptr && n->kind != kKindSeparator && !writeNodeLine(*n))
                    return false;
                m_progress.node();
                if (hasText(*n) && !copy(n->startOffset, n->endOffset)) return false;
            }
            if (n->kind == kKindEnd) break;
        }
        return true;
    }

    // The node line tells where the node stands in the new file; the node keeps its old
    // offsets for the copy.
    bool writeNodeLine(TitleNode& node) {
        const std::int32_t lines = node.seqNo;
        node.seqNo = m_nodeNo++;
        node.startLine = m_line;
        m_line += lines;
        keepParentWritten(node);
        const std::int32_t oldStart = node.startOffset, oldEnd = node.endOffset;
        const std::int32_t length = textLength(node);
        node.startOffset = static_cast<std::int32_t>(m_written);
        node.endOffset = node.startOffset + length;
        const int rc = m_memory->writeNode(node);
        node.startOffset = oldStart;
        node.endOffset = oldEnd;
        m_lineWritten.insert(&node);
        if (isHeading(node.kind)) m_lastHeading = &node;
        return rc == 0;
    }

    // A node line names its parent by number, so the parent must be a node already written:
    // a deleted heading, or one that regrouping left after the node, gives way to the heading
    // that stands before the node in the new file.
    void keepParentWritten(TitleNode& node) {
        if (node.parent == nullptr || node.parent == &node || m_lineWritten.contains(node.parent))
            return;
        node.parent = node.section = m_lastHeading != nullptr ? m_lastHeading : &node;
    }

    // Bytes a terminal appended to the log since it was loaded. While the log is held nobody
    // can add to it; otherwise it is copied until it stops growing.
    bool writeTail(std::int64_t size) {
        m_copiedTo = m_extent.loadedEnd;
        for (int round = 0; round < kTailRounds; ++round) {
            if (size > m_copiedTo) {
                if (!copy(m_copiedTo, size)) return false;
                m_copiedTo = size;
            }
            std::optional<FileStatus> st = m_held ? std::nullopt : m_old->status();
            if (!st || st->size <= m_copiedTo) return true;
            size = st->size;
        }
        return true;
    }

    Outcome replace() {
        if (m_held) {
            switch (m_held->replaceWith(m_temp)) {
                case ReplaceOutcome::Replaced:
                    return Outcome::Replaced;
                case ReplaceOutcome::InUse:
                    return abandon(kMsgLogInUse);
                case ReplaceOutcome::Failed:
                    break;
            }
        } else if (m_files.rename(m_temp, m_path)) {
            appendLateBytes();
            return Outcome::Replaced;
        }
        showWriteFailed(m_path);
        return abandon();
    }

    // Where the log cannot be held, bytes that reached the old file between the last copy
    // and the rename are read through the descriptor still open on it.
    void appendLateBytes() {
        std::optional<FileStatus> st = m_old->status();
        if (!st || st->inode != m_oldStatus.inode || st->device != m_oldStatus.device ||
            st->size <= m_copiedTo)
            return;
        std::unique_ptr<FileWriter> log = m_files.openWriter(m_path, WriteMode::Append);
        if (!log || !copyRange(*m_old, m_copiedTo, st->size, *log) || !log->close())
            showWriteFailed(m_path);
    }

    bool closeTemp() {
        bool synced = m_writer->flushAndSync();
        bool closed = m_writer->close();
        m_writer.reset();
        if (synced && closed) return true;
        showWriteFailed(m_temp);
        return false;
    }

    Outcome abandon() {
        if (m_writer) m_writer->close();
        m_writer.reset();
        m_files.remove(m_temp);
        return Outcome::Stopped;
    }

    Outcome abandon(std::u8string_view message) {
        showStopped(message);
        return abandon();
    }

    void showStopped(std::u8string_view message) {
        m_doc.platform.ui.error(formatMessage(sjis(message), m_doc.fileName));
    }

    void showWriteFailed(std::string_view path) {
        m_doc.platform.ui.error(formatMessage(sjis(kMsgWriteFailed), path) + "\n" +
                                formatMessage(sjis(kMsgLogLeftAsItWas), m_doc.fileName));
    }

    LogDocument& m_doc;
    FileSystem& m_files;
    const Settings& m_settings;
    std::int16_t m_file;
    Progress& m_progress;
    UnreadMemory* m_memory;
    std::string m_path;
    std::string m_temp;
    Extent m_extent;
    std::unique_ptr<HeldFile> m_held;
    std::unique_ptr<FileReader> m_reader;  // where the log cannot be held
    FileReader* m_old = nullptr;           // the one of the two in use
    FileStatus m_oldStatus;
    std::int64_t m_copiedTo = 0;
    std::unique_ptr<FileWriter> m_writer;
    std::int64_t m_written = 0;
    bool m_textWritten = false;
    std::int32_t m_nodeNo = 1;
    std::int32_t m_line = 1;
    std::unordered_set<const TitleNode*> m_lineWritten;
    TitleNode* m_lastHeading = nullptr;
};

// A file without deleted items keeps its text; its entry is written as for a plain close.
bool keepFileState(LogDocument& doc, UnreadMemory& memory, std::int16_t file) {
    if (memory.beginRewrite(false) != 0) return false;
    if (!writeFileState(doc, memory, file, false)) return false;
    return memory.closeEntry(true) == 0;
}

// False when the rewrite stops here for every file left.
bool rewriteFile(LogDocument& doc, const Settings& settings, const RewriteOptions& options,
                 std::int16_t file, Progress& progress) {
    if (!useFile(doc, file)) {
        if (options.memoryOn) dropMemoryEntry(doc, settings);
        return true;
    }
    doc.currentFile = file;
    std::uint8_t& flags = doc.fileFlags[static_cast<std::size_t>(file)];
    const bool rewrite = holdsDeletedItems(doc, file);
    if (rewrite) flags |= kFileRewrite;
    std::optional<UnreadMemory> memory;
    if (options.memoryOn && flags != 0) memory.emplace(doc, settings);
    if (memory && !memory->usable()) memory.reset();
    if (!rewrite) return !memory || keepFileState(doc, *memory, file);
    if (memory && (memory->beginRewrite(false) != 0 || memory->writeNoResume() != 0)) return false;
    // The entry is committed only once the log it describes stands under the log's name.
    switch (FileRewrite(doc, settings, file, progress, memory ? &*memory : nullptr).run()) {
        case FileRewrite::Outcome::Stopped:
            return false;
        case FileRewrite::Outcome::Replaced:
            return !memory || memory->closeEntry(true) == 0;
        case FileRewrite::Outcome::Removed:
            break;
    }
    if (memory) {
        memory.reset();
        dropMemoryEntry(doc, settings);
    }
    return true;
}

}  // namespace

bool rewriteLog(LogDocument& doc, const Settings& settings, const RewriteOptions& options) {
    if (options.fileOrderFirst)
        restoreNormal(doc, settings, RestoreOrder::FileOrder);
    else if (doc.displayMode != kModeNormal)
        restoreNormal(doc, settings, RestoreOrder::Regrouped);
    holdLineCounts(doc);
    Progress progress(doc.platform.ui, doc.itemCount - doc.deletedCount);
    for (std::int16_t file = 1; file <= filesToClose(doc); ++file)
        if (!rewriteFile(doc, settings, options, file, progress)) return false;
    return true;
}

bool rewriteFindsLogInUse(LogDocument& doc) {
    doc.reader.letGo();
    FileSystem& files = doc.platform.files;
    for (std::int16_t file = 1; file <= filesToClose(doc); ++file) {
        if (!holdsDeletedItems(doc, file)) continue;
        const std::string path = pathOfFile(doc, file);
        if (files.hold(files.linkTarget(path)).outcome != HoldOutcome::InUse) continue;
        doc.platform.ui.error(formatMessage(sjis(kMsgLogInUse), doc.platform.paths.fileName(path)));
        return true;
    }
    return false;
}

}  // namespace kelm
