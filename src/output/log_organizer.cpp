#include "output/log_organizer.h"

#include <optional>
#include <unordered_map>

#include "document/item_text.h"
#include "document/log_document.h"
#include "document/unread_memory.h"
#include "output/confined_name.h"
#include "output/messages.h"
#include "output/organize_name.h"
#include "output/output_file.h"
#include "output/script_references.h"
#include "text/encoding.h"
#include "text/sjis.h"
#include "views/marks.h"

namespace kelm {

namespace {

constexpr int kFiled = 0;
constexpr int kSkipped = -1;
constexpr int kStopped = 1;

bool isListed(const TitleNode& node) {
    return node.seqNo != 0 && (node.flags & NodeFlag::Deleted) == 0;
}

// One run over one document, from the first item to the closed output file.
class OrganizeRun {
public:
    OrganizeRun(LogDocument& doc, const OrganizeServices& services, int mode,
                std::string_view outputDirectory)
        : m_doc(doc),
          m_services(services),
          m_table(mode == kOrganizeDetailed ? services.environment.detailedOrganize
                                            : services.environment.coarseOrganize),
          m_outputDirectory(outputDirectory),
          m_logBaseName(logNamesOf(doc.filePath, doc.platform.paths.separator()).baseName),
          m_now(doc.platform.clock.now()),
          m_scriptFields(services.script, services.scriptMode) {}

    // 0 filed or nothing to do, -1 skipped, 1 the run is to stop.
    int fileItem(const TitleNode& node) {
        if (node.seqNo == 0) return kFiled;
        m_scriptFields.capture(m_doc, node);
        takeOrganizerValues(node, m_values);
        if (node.kind == kKindSeparator) return kFiled;
        const OrganizeSlot* entry = entryFor(node.kind);
        if (entry == nullptr) {
            closeFile();
            return kSkipped;
        }
        const OrganizeName name = expandOrganizeName(entry->fileName, nameContext());
        const std::string path = destination(confinedFileName(name.expanded));
        if (path.empty()) {
            closeFile();
            return kSkipped;
        }
        bool created = false;
        if (!continuesOpenFile(path, name.overwrite)) {
            closeFile();
            if (int opened = open(path, name.overwrite, created); opened != kFiled) return opened;
        }
        return fileInto(node, titleLineCodes(entry->fileName), name.overwrite, created);
    }

    // Ends the run with the output file closed.
    void finish() { closeFile(); }
    void stopped() { m_clean = false; }
    bool clean() const { return m_clean; }
    std::vector<FiledFile> filed() { return std::move(m_filed); }

private:
    // The kind's own entry when the table has one, else entry 000; none without text.
    const OrganizeSlot* entryFor(std::int16_t kind) const {
        const OrganizeSlot& own = m_table[static_cast<std::size_t>(kind) % m_table.size()];
        const OrganizeSlot& entry = own.defined ? own : m_table[0];
        return entry.defined && entry.fileName[0] != '\0' ? &entry : nullptr;
    }

    OrganizeNameContext nameContext() const {
        return {m_values,
                m_now,
                m_logBaseName,
                m_services.environment.forumFiles,
                m_services.environment.defaultForumFile,
                m_scriptFields.source()};
    }

    // A name is taken inside the output directory unless the template gave it a root.
    std::string destination(const std::string& name) const {
        if (name.empty() || m_doc.platform.paths.isAbsolute(name)) return name;
        std::string path = m_outputDirectory;
        if (!path.empty() && path.back() != m_doc.platform.paths.separator())
            path += m_doc.platform.paths.separator();
        return path + name;
    }

    bool same(std::string_view a, std::string_view b) const {
        return m_doc.platform.paths.same(a, b);
    }

    bool continuesOpenFile(const std::string& path, bool overwrite) const {
        if (overwrite || !m_file) return false;
        if (same(path, m_file->path())) return true;
        return !m_redirected.empty() && same(path, m_redirected) &&
               same(m_file->path(), m_redirectTarget);
    }

    // A file this run wrote to is known to be there, without a Ctrl-Z at its end.
    bool tryOpen(const std::string& path, bool overwrite, bool& created) {
        FileSystem& files = m_doc.platform.files;
        const bool written = m_filedAt.contains(path);
        created = !written && !files.status(path).has_value();
        const OutputOpening opening{.overwrite = overwrite,
                                    .countLines = false,
                                    .report = false,
                                    .mayEndWithMark = !written};
        m_file = openOutputFile(files, m_doc.platform.ui, path, m_doc.platform.paths.separator(),
                                opening);
        return m_file.has_value();
    }

    int open(const std::string& path, bool overwrite, bool& created) {
        if (tryOpen(path, overwrite, created)) return kFiled;
        m_redirected = path;
        return askAfterFailure(path, overwrite, created);
    }

    // "ErrFileDlg" until a file opens under the name in its field, or the person skips the
    // item or stops the run. A file opened under another name takes the failed name's items
    // while it stays open.
    int askAfterFailure(std::string failed, bool overwrite, bool& created) {
        for (;;) {
            FailedOutputAnswer answer = m_services.failures.askAfterFailure(failed);
            if (answer.choice != FailedOutputChoice::Retry || answer.name.empty()) {
                m_redirected.clear();
                m_clean = false;
                return answer.choice == FailedOutputChoice::Stop ? kStopped : kSkipped;
            }
            const std::string path = destination(answer.name);
            if (same(path, m_redirected)) m_redirected.clear();
            if (tryOpen(path, overwrite, created)) {
                m_redirectTarget = path;
                return kFiled;
            }
            failed = path;
        }
    }

    // A write that fails closes the file and asks; a retry writes the whole item again into
    // the file opened then.
    int fileInto(const TitleNode& node, const TitleLineCodes& codes, bool overwrite, bool created) {
        if (!codes.titlesOnly) readItemText(m_doc, &node, false, m_services.settings);
        while (!writeItem(node, codes, created)) {
            const std::string failed = m_file->path();
            m_file->close();
            m_file.reset();
            m_redirected = failed;
            if (int reopened = askAfterFailure(failed, overwrite, created); reopened != kFiled)
                return reopened;
        }
        countFiled(m_file->path());
        return kFiled;
    }

    // The item goes to the file in one write, so that a failure is the item's and a retry
    // knows what to write again.
    bool writeItem(const TitleNode& node, const TitleLineCodes& codes, bool created) {
        m_itemBytes.clear();
        if (codes.titlesOnly || codes.sectionTitle || (created && codes.titleWhenNew)) {
            const TitleNode* heading = node.parent != nullptr ? node.parent : &node;
            const char* title =
                codes.titlesOnly && !codes.sectionTitle ? node.title : heading->title;
            // A heading gets no title line of its own from $O or $o.
            if (codes.titlesOnly || heading != &node) (m_itemBytes += title) += '\n';
        }
        if (!codes.titlesOnly) {
            const ItemText& text = m_doc.itemText;
            for (int i = 0; i < text.lineCount(); ++i) m_itemBytes += text.line(i);
        }
        return m_itemBytes.empty() || m_file->write(m_itemBytes);
    }

    void countFiled(const std::string& path) {
        auto [at, added] = m_filedAt.try_emplace(path, m_filed.size());
        if (added) m_filed.push_back({path, 0});
        ++m_filed[at->second].items;
    }

    // The file's unread memory gets the time of the change, its bytes unchanged, so that
    // the memory is not taken for one older than the file.
    void touchMemory(const std::string& path) {
        FileSystem& files = m_doc.platform.files;
        std::optional<MemoryNames> names =
            memoryNamesFor(m_services.settings, m_doc.platform.paths, path);
        if (!names) return;
        std::optional<FileStatus> status = files.status(names->memoryFileName);
        if (!status || !status->isRegular) return;
        if (std::optional<std::string> bytes = files.readAll(names->memoryFileName))
            replaceFileAtomically(files, names->memoryFileName, *bytes);
    }

    void closeFile() {
        if (!m_file) return;
        const std::string path = m_file->path();
        if (!m_file->close(m_doc.platform.ui)) m_clean = false;
        m_file.reset();
        if (m_doc.unreadMode != 0) touchMemory(path);
    }

    LogDocument& m_doc;
    const OrganizeServices& m_services;
    const OrganizeTable& m_table;
    std::string m_outputDirectory;
    std::string m_logBaseName;
    LocalTime m_now;
    // Each run starts with none, so that no log names its files by the one before it.
    OrganizerValues m_values;
    ItemScriptFields m_scriptFields;
    std::optional<OutputFile> m_file;
    std::string m_redirected;      // the name that failed and was replaced
    std::string m_redirectTarget;  // the file opened in its place
    bool m_clean = true;
    std::vector<FiledFile> m_filed;
    std::unordered_map<std::string, std::size_t> m_filedAt;
    std::string m_itemBytes;
};

std::string question(const LogDocument& doc, int mode) {
    const bool coarse = mode == kOrganizeCoarse;
    std::string prefix;
    if (doc.selectedCount > 0)
        prefix = sjis(kOrganizeSelectedPrefix);
    else if (doc.organizeState == mode + 1)
        prefix = sjis(coarse ? kOrganizedCoarsePrefix : kOrganizedDetailedPrefix);
    return prefix + sjis(coarse ? kOrganizeCoarseQuestion : kOrganizeDetailedQuestion);
}

bool loadedCompletely(const LogDocument& doc) {
    return (doc.errorFlags & kErrorNoMemory) == 0;
}

}  // namespace

AfterOrganizing afterOrganizing(const Settings& settings, bool cleanRun) {
    switch (splitLogEndMode(settings.LogEndMode).afterOrganize) {
        case 1:
        case 2:
            return cleanRun ? AfterOrganizing::CloseAndDispose : AfterOrganizing::StayOpen;
        case 3:
            return AfterOrganizing::Close;
        default:
            return AfterOrganizing::StayOpen;
    }
}

int LogOrganizer::organizeLog(LogDocument& doc, int mode, std::string_view outputDirectory) {
    m_clean = false;
    m_filed.clear();
    if (!loadedCompletely(doc) || doc.lastNode == nullptr) return 0;
    if (!doc.platform.ui.confirm(question(doc, mode))) return 0;
    fileItems(doc, mode, outputDirectory,
              sjis(mode == kOrganizeCoarse ? kOrganizeCoarseCaption : kOrganizeDetailedCaption),
              doc.selectedCount > 0);
    return 1;
}

bool LogOrganizer::organizeBatch(LogDocument& doc, int mode, std::string_view outputDirectory) {
    m_clean = false;
    m_filed.clear();
    if (!loadedCompletely(doc) || doc.lastNode == nullptr) return false;
    fileItems(
        doc, mode, outputDirectory,
        formatMessage(sjis(mode == kOrganizeCoarse ? kBatchCoarseCaption : kBatchDetailedCaption),
                      doc.fileName),
        false);
    return m_clean;
}

void LogOrganizer::fileItems(LogDocument& doc, int mode, std::string_view outputDirectory,
                             const std::string& caption, bool selection) {
    UserInterface& ui = doc.platform.ui;
    const bool keepSelection = keepsSelection(m_services.settings);
    const std::int32_t total =
        selection ? doc.selectedCount : doc.lastNode->seqNo - doc.deletedCount - 1;
    OrganizeRun run(doc, m_services, mode, outputDirectory);
    // Every item is read, one after another, as a search reads them.
    doc.reader.holdOpen();
    ui.openProgress(caption);
    std::int32_t done = 0;
    for (TitleNode* n = doc.firstNode; n != nullptr && n->kind != kKindEnd; n = n->next) {
        if (!isListed(*n)) continue;
        const bool selected = (n->flags & NodeFlag::Selected) != 0;
        if (selection && !selected) continue;
        if (run.fileItem(*n) == kStopped) break;
        if (selection && !keepSelection) {
            setSelected(doc, *n, false);
        }
        if (ui.advanceProgress(++done, total) != 0) {
            run.stopped();
            break;
        }
    }
    ui.advanceProgress(0, 0);
    doc.reader.letGo();
    doc.organizeState = static_cast<std::int16_t>(mode + 1);
    run.finish();
    m_clean = run.clean();
    m_filed = run.filed();
}

}  // namespace kelm
