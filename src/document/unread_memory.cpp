#include "document/unread_memory.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>
#include <map>
#include <utility>

#include "document/log_document.h"
#include "document/memory_lines.h"
#include "document/messages.h"
#include "document/settings.h"
#include "platform/file_system.h"
#include "text/encoding.h"
#include "text/sjis.h"

namespace kelm {

namespace {

constexpr std::size_t kLineBytes = 300;        // a line of the memory file as read
constexpr std::size_t kShortMergeBytes = 150;  // a short-form line while merging
constexpr std::size_t kTitleBytes = 80;
constexpr std::size_t kResumeTextBytes = 80;

std::string_view titleOf(const TitleNode& node) {
    return std::string_view(node.title, strnlen(node.title, sizeof node.title));
}

std::string cleaned(std::string_view text) {
    std::string out(text);
    cleanLine(out);
    return out;
}

// Each missing directory on the way to path is made; where one cannot be, opening the file
// fails and says so.
void makeDirectories(FileSystem& files, char separator, std::string_view path) {
    for (std::size_t at = path.find(separator, 1); at != std::string_view::npos;
         at = path.find(separator, at + 1)) {
        std::string level(path.substr(0, at));
        if (!files.status(level)) files.makeDirectory(level);
    }
}

bool isMessage(const TitleNode& node) {
    return node.kind == kKindForumMessage || node.kind == kKindPartyMessage;
}

// Nodes the scan gives the ID of the user logged in ("ID" when there is none): the login,
// the top menu, mail, a discarded stretch and the end of the log.
bool carriesUserId(int kind) {
    switch (kind) {
        case kKindOpeningHeading:
        case kKindTopMenuHeading:
        case kKindMailHeading:
        case kKindDiscarded:
        case kKindEnd:
            return true;
        default:
            return false;
    }
}

// The user ID the scan knew after this node; nothing when the node leaves it as it was.
// The log-off ends the user's visit.
std::optional<std::string_view> userIdSetBy(const TitleNode& node) {
    if (node.kind == kKindLogOffHeading) return std::string_view();
    if (!carriesUserId(node.kind)) return std::nullopt;
    return senderIdOf(node) == "ID" ? std::string_view() : senderIdOf(node);
}

}  // namespace

// The old memory file. For a rewrite it is read whole: reading it once means a terminal or
// another instance cannot change it under a rewrite halfway through. While the log loads it
// is read a piece at a time into a window that stays in the cache, sparing the copy of
// megabytes into fresh memory.
struct UnreadMemory::Source {
    static constexpr std::size_t kChunkBytes = std::size_t{64} << 10;

    std::string bytes;
    std::size_t pos = 0;
    std::size_t lineStart = 0;
    // While the file is read in pieces: where the window's end stands in it.
    std::unique_ptr<FileReader> file;
    std::int64_t fileAt = 0;

    // The next line without its line feed, cleaned and cut to limit - 1 bytes (the rest of
    // a longer line is passed over). False at the end. text keeps its room from line to line.
    bool next(std::string& text, std::size_t limit = kLineBytes) {
        std::optional<std::string_view> line = nextRaw(limit);
        if (!line) return false;
        text.assign(*line);
        cleanLine(text);
        return true;
    }
    // The same line cleaned into to, which has room for limit bytes, without a copy first.
    std::optional<std::string_view> next(char* to, std::size_t limit) {
        std::optional<std::string_view> line = nextRaw(limit);
        if (!line) return std::nullopt;
        return std::string_view(to, cleanLineCopy(*line, to).length);
    }
    void putBack() { pos = lineStart; }
    std::string_view rest() const { return std::string_view(bytes).substr(pos); }

private:
    // The next line as it stands in the window, cut to limit - 1 bytes.
    std::optional<std::string_view> nextRaw(std::size_t limit) {
        std::size_t end = bytes.find('\n', pos);
        while (end == std::string::npos && readOn()) end = bytes.find('\n', pos);
        if (pos >= bytes.size()) return std::nullopt;
        lineStart = pos;
        std::size_t stop = end == std::string::npos ? bytes.size() : end;
        pos = end == std::string::npos ? bytes.size() : end + 1;
        return cutToBytes(std::string_view(bytes).substr(lineStart, stop - lineStart), limit - 1);
    }

    // Moves the line begun to the window's front and reads the next piece behind it; false
    // at the end of the file.
    bool readOn() {
        if (!file) return false;
        bytes.erase(0, pos);
        pos = lineStart = 0;
        const std::size_t kept = bytes.size();
        bytes.resize(kept + kChunkBytes);
        const std::int64_t got = file->readAt(fileAt, bytes.data() + kept, kChunkBytes);
        bytes.resize(kept + static_cast<std::size_t>(std::max<std::int64_t>(got, 0)));
        if (got <= 0) {
            file.reset();
            return false;
        }
        fileAt += got;
        return true;
    }
};

UnreadMemory::UnreadMemory(LogDocument& doc, const Settings& settings)
    : m_doc(doc),
      m_settings(settings),
      m_names(memoryNamesFor(settings, doc.platform.paths, doc.filePath)),
      m_line(kLineBytes, '\0') {}

UnreadMemory::~UnreadMemory() {
    if (!m_temp) return;
    m_temp->close();
    m_doc.platform.files.remove(m_names->memoryTempName);
}

int UnreadMemory::openEntry() {
    m_source.reset();
    if (!m_names) return 1;
    FileSystem& files = m_doc.platform.files;
    // A FIFO or a device might never end.
    std::optional<FileStatus> status = files.status(m_names->memoryFileName);
    if (!status || !status->isRegular) return 1;
    std::unique_ptr<FileReader> file = files.openReader(m_names->memoryFileName);
    if (!file) return 1;
    m_source = std::make_unique<Source>();
    m_source->file = std::move(file);
    std::string key = cleaned(m_names->memoryKey);
    std::string line;
    while (m_source->next(line))
        if (line == key && isKeyLine(line, m_doc.platform.paths)) return 0;
    m_source.reset();
    return 1;
}

EntryHead UnreadMemory::readHead() {
    EntryHead head;
    std::string line;
    if (!m_source || !m_source->next(line)) return head;
    if (isResumeLine(line)) {
        head.hasResume = true;
        head.rewritten = line.starts_with("**");
        std::size_t comma = line.find(',');
        head.offset = static_cast<std::int32_t>(parseHex(line.substr(1, comma - 1)));
        if (comma != std::string::npos) head.text = line.substr(comma + 1);
        if (!m_source->next(line)) return head;
    }
    m_source->putBack();
    if (isKeyLine(line, m_doc.platform.paths)) return head;
    head.hasNodes = true;
    head.form = line.size() <= kShortLineBytes ? MemoryForm::Short : MemoryForm::Full;
    return head;
}

int UnreadMemory::restoreNode() {
    if (!m_source) return 1;
    // The list is looked up by the numbers the nodes had when linked: the caller may number
    // the restored ones afresh meanwhile.
    if (!m_numbered) {
        for (TitleNode* n = m_doc.firstNode; n; n = n->next) number(n);
        if (m_doc.lastNode) m_lastSeqNo = m_doc.lastNode->seqNo;
        m_numbered = true;
    }
    std::optional<std::string_view> read = m_source->next(m_line.data(), m_line.size());
    if (!read) return 1;
    const std::string_view line = *read;
    if (isKeyLine(line, m_doc.platform.paths)) {
        m_source->putBack();
        return 1;
    }
    NodeLine n = parseNodeLine(line);
    TitleNode* node = m_doc.nodePool.take();
    if (!node) return outOfNodes(nullptr);
    node->kind = n.kind;
    node->flags = n.flags & kPersistentFlags;
    if (node->kind == kKindDiscarded) node->flags |= NodeFlag::Unnumbered | NodeFlag::Deleted;
    node->seqNo = n.seqNo;
    node->fileIndex = m_doc.currentFile;
    node->startOffset = n.startOffset;
    node->endOffset = n.endOffset;
    node->depth = n.depth;
    node->startLine = n.startLine;
    std::string_view sender = cutToBytes(n.senderId, sizeof node->senderId);
    sender.copy(node->senderId, sender.size());
    node->msgNo = n.msgNo;
    node->count = n.count;
    node->commentTo = n.commentTo;
    copyBounded(node->title, kTitleBytes + 1, n.title);
    node->parent = node->section = parentOf(*node, n.parentSeqNo);
    if (node->kind != kKindDiscarded && node->kind != kKindEnd)
        m_doc.screen = static_cast<std::uint8_t>(node->kind);
    if (needsSeparator(*node) && appendSeparator(*node) < 0) return outOfNodes(node);
    link(node);
    follow(*node);
    return node->kind == kKindEnd ? 1 : 0;
}

// What the scan knew after this node: the user logged in and the last message's number.
void UnreadMemory::follow(const TitleNode& node) {
    if (std::optional<std::string_view> id = userIdSetBy(node)) m_userId = *id;
    // A party's numbering starts afresh.
    if (isMessage(node)) m_prevMsgNo = node.msgNo;
    if (node.kind == kKindPartyHeading) m_prevMsgNo = 0;
}

// The nearest node back from the end of the list with that number; the map stands for the
// backward walk, which would cost the whole list for every node whose parent is missing.
TitleNode* UnreadMemory::parentOf(TitleNode& node, std::int32_t parentSeqNo) {
    if (parentSeqNo == node.seqNo) return &node;
    TitleNode* found = nullptr;
    if (parentSeqNo >= 0 && parentSeqNo < kListedSeqNos) {
        if (static_cast<std::size_t>(parentSeqNo) < m_bySeqNo.size())
            found = m_bySeqNo[static_cast<std::size_t>(parentSeqNo)];
    } else if (auto other = m_byOtherSeqNo.find(parentSeqNo); other != m_byOtherSeqNo.end()) {
        found = other->second;
    }
    return found ? found : &node;
}

// Numbers a list can hold are looked up by index; others, from a memory file gone wrong, by
// hash.
void UnreadMemory::number(TitleNode* node) {
    const std::int32_t seqNo = node->seqNo;
    if (seqNo < 0 || seqNo >= kListedSeqNos) {
        m_byOtherSeqNo[seqNo] = node;
        return;
    }
    if (static_cast<std::size_t>(seqNo) >= m_bySeqNo.size())
        m_bySeqNo.resize(
            std::max<std::size_t>(static_cast<std::size_t>(seqNo) + 1, 2 * m_bySeqNo.size()));
    m_bySeqNo[static_cast<std::size_t>(seqNo)] = node;
}

// A gap between a message's number and the last message's, headings between them or not,
// was a separator in the list; separators are not written, so one is made again, as a scan
// with separators on would have made it.
bool UnreadMemory::needsSeparator(const TitleNode& node) const {
    if ((m_settings.SepaMode & 1) == 0 || !isMessage(node) || m_prevMsgNo == 0 || node.msgNo == 0)
        return false;
    // A forum may be read backwards; a party's messages only count up.
    std::int64_t gap = std::int64_t{node.msgNo} - m_prevMsgNo;
    return gap != 1 && (gap != -1 || node.kind == kKindPartyMessage);
}

int UnreadMemory::appendSeparator(const TitleNode& node) {
    TitleNode* separator = m_doc.nodePool.take();
    if (!separator) return -1;
    separator->kind = kKindSeparator;
    separator->seqNo = m_lastSeqNo + 1;
    separator->fileIndex = node.fileIndex;
    separator->startOffset = separator->endOffset = node.startOffset;
    separator->startLine = node.startLine;
    separator->parent = separator->section = node.section;
    std::string_view id = m_userId.empty() ? std::string_view("ID") : m_userId;
    id.copy(separator->senderId, sizeof separator->senderId);
    std::string_view title = separatorTitle();
    std::memcpy(separator->title, title.data(), title.size());
    link(separator);
    return 0;
}

void UnreadMemory::link(TitleNode* node) {
    // The file before ends where this one's first node starts, as the scan of this file
    // would have made it.
    if (m_doc.lastNode && m_doc.itemCount != 0 && m_doc.lastNode->fileIndex != node->fileIndex)
        m_doc.lastNode->endOffset = node->startOffset;
    node->prev = m_doc.lastNode;
    if (m_doc.lastNode)
        m_doc.lastNode->next = node;
    else
        m_doc.firstNode = m_doc.arrangeCursor = node;
    m_doc.lastNode = node;
    if (node->kind != kKindDiscarded) ++m_doc.itemCount;
    number(node);
    m_lastSeqNo = node->seqNo;
}

int UnreadMemory::outOfNodes(TitleNode* taken) {
    if (taken) m_doc.nodePool.giveBack(taken);
    m_doc.platform.ui.error(sjis(kMsgNoMemory));
    m_doc.errorFlags |= kErrorNoMemory;
    return -1;
}

void UnreadMemory::mergeMarks(MemoryForm form) {
    if (!m_source) return;
    if (form == MemoryForm::Short)
        mergeShort();
    else
        mergeFull();
}

void UnreadMemory::mergeShort() {
    std::string line;
    for (TitleNode* node = m_doc.firstNode; node && node->kind != kKindEnd; node = node->next) {
        if (node->fileIndex != m_doc.currentFile || node->kind == kKindSeparator) continue;
        if (!m_source->next(line, kShortMergeBytes)) return;
        if (isKeyLine(line, m_doc.platform.paths) || line.starts_with("ffff")) return;
        addMarks(*node, static_cast<std::uint16_t>(parseHex(line)));
    }
}

// Each node takes the first recorded line of its kind and title after the line the node
// before it took. A node with no such line (an item new to the log) takes none and leaves
// the lines after it to the nodes that follow.
void UnreadMemory::mergeFull() {
    std::map<std::pair<int, std::string>, std::deque<std::pair<std::size_t, std::uint16_t>>>
        recorded;
    std::string line;
    for (std::size_t at = 0; m_source->next(line); ++at) {
        if (isKeyLine(line, m_doc.platform.paths) || isEndLine(line)) break;
        NodeLine n = parseNodeLine(line);
        recorded[{n.kind, std::string(n.title)}].emplace_back(at, n.flags);
    }
    std::size_t taken = 0;
    for (TitleNode* node = m_doc.firstNode; node && node->kind != kKindEnd; node = node->next) {
        if (node->fileIndex != m_doc.currentFile || node->kind == kKindSeparator) continue;
        auto found = recorded.find({node->kind, std::string(titleOf(*node))});
        if (found == recorded.end()) continue;
        std::deque<std::pair<std::size_t, std::uint16_t>>& lines = found->second;
        while (!lines.empty() && lines.front().first < taken) lines.pop_front();
        if (lines.empty()) continue;
        taken = lines.front().first + 1;
        addMarks(*node, lines.front().second);
        lines.pop_front();
    }
}

// Only the marks the person set are merged into a fresh scan: the scan has made the rest,
// and a recorded line that no longer belongs to its node must not make an item Unnumbered.
void UnreadMemory::addMarks(TitleNode& node, std::uint16_t flags) {
    bool wasTagged = node.flags & NodeFlag::Tagged;
    node.flags |= flags & kPersonMarks;
    if (!wasTagged && (node.flags & NodeFlag::Tagged)) ++m_doc.taggedCount;
}

int UnreadMemory::beginRewrite(bool drop) {
    if (m_failed || !m_names) return -1;
    FileSystem& files = m_doc.platform.files;
    const MemoryNames& names = *m_names;
    files.remove(names.memoryTempName);
    if (!loadForRewrite()) return fail(kMsgMemoryOpenFailed, names.memoryFileName);
    makeDirectories(files, m_doc.platform.paths.separator(), names.memoryTempName);
    m_temp = files.openWriter(names.memoryTempName, WriteMode::Append);
    if (!m_temp) return fail(kMsgMemoryOpenFailed);
    bool found = copyOtherEntries();
    if (m_failed) return -1;
    if (drop) return 0;
    // An old file that ends without a line feed must not take the key into its last line.
    const std::string& old = m_source->bytes;
    bool newLine = !found && !old.empty() && old.back() != '\n';
    return write((newLine ? "\n" : "") + names.memoryKey + '\n');
}

// The old file, or an empty one when there is none. A file in its place that is not a
// memory file (another log named like the memory) is never written over.
bool UnreadMemory::loadForRewrite() {
    FileSystem& files = m_doc.platform.files;
    m_source = std::make_unique<Source>();
    if (!files.status(m_names->memoryFileName)) return true;
    std::optional<std::string> bytes = files.readAll(m_names->memoryFileName);
    if (!bytes) return false;
    m_source->bytes = std::move(*bytes);
    std::string first;
    while (m_source->next(first) && first.empty()) {
    }
    m_source->pos = 0;
    return first.empty() || isKeyLine(first, m_doc.platform.paths);
}

// Copies up to this log's entry and passes over it; true when it was there. Otherwise
// everything is copied.
bool UnreadMemory::copyOtherEntries() {
    std::string key = cleaned(m_names->memoryKey);
    std::string line;
    std::size_t copiedTo = m_source->bytes.size();
    bool found = false;
    while (!found && m_source->next(line))
        found = line == key && isKeyLine(line, m_doc.platform.paths);
    if (found) {
        copiedTo = m_source->lineStart;
        skipEntry();
    }
    if (copiedTo > 0) write(std::string_view(m_source->bytes).substr(0, copiedTo));
    return found;
}

void UnreadMemory::skipEntry() {
    std::string line;
    bool skipNext = false;
    while (m_source->next(line)) {
        if (isKeyLine(line, m_doc.platform.paths)) {
            m_source->putBack();
            return;
        }
        if (std::exchange(skipNext, false)) continue;
        if (isResumeLine(line))
            skipNext = true;
        else if (isEndLine(line))
            return;
    }
}

int UnreadMemory::writeResume(char mark, std::int32_t offset, std::string_view lineText) {
    lineText = lineText.substr(0, std::min(lineText.find('\n'), kResumeTextBytes));
    std::string line(1, mark);
    char number[16];
    std::snprintf(number, sizeof number, "%x", static_cast<unsigned>(offset));
    line.append(number).append(",").append(lineText).append("\n");
    return write(line);
}

int UnreadMemory::writeNoResume() {
    return write("**\n");
}

int UnreadMemory::writeNode(TitleNode& node) {
    if (node.kind == kKindSeparator) return m_failed ? -1 : 0;
    node.flags &= static_cast<std::uint16_t>(~NodeFlag::Arranged);
    return write(writtenForm(m_settings) == MemoryForm::Short ? shortNodeLine(node)
                                                              : fullNodeLine(node));
}

int UnreadMemory::closeEntry(bool commit) {
    if (!commit || !m_temp) {
        m_source.reset();
        return m_failed ? -1 : 0;
    }
    if (m_failed) return -1;
    if (m_source && !m_source->rest().empty() && write(m_source->rest()) < 0) return -1;
    bool synced = m_temp->flushAndSync();
    bool closed = m_temp->close();
    m_temp.reset();
    m_source.reset();
    FileSystem& files = m_doc.platform.files;
    // The memory holds the log's titles: it is as private as the log, or as its old self.
    keepPermissions(files, m_doc.filePath, m_names->memoryTempName);
    keepPermissions(files, m_names->memoryFileName, m_names->memoryTempName);
    if (!synced || !closed || !files.rename(m_names->memoryTempName, m_names->memoryFileName))
        return fail(kMsgWriteFailed);
    return 0;
}

int UnreadMemory::write(std::string_view bytes) {
    if (m_failed || !m_temp) return -1;
    return m_temp->write(bytes) ? 0 : fail(kMsgWriteFailed);
}

int UnreadMemory::fail(std::u8string_view message) {
    return fail(message, m_names ? std::string_view(m_names->memoryTempName) : m_doc.filePath);
}

// The old memory file is left as it was; the work file goes.
int UnreadMemory::fail(std::u8string_view message, std::string_view name) {
    m_doc.platform.ui.error(formatMessage(sjis(message), name));
    if (m_temp) m_temp->close();
    m_temp.reset();
    if (m_names) m_doc.platform.files.remove(m_names->memoryTempName);
    m_source.reset();
    m_failed = true;
    return -1;
}

std::string resumeTextAt(LogDocument& doc, std::int32_t offset) {
    char line[kResumeTextBytes + 1] = {};
    if (doc.reader.seek(offset) != 0 || !doc.reader.readRawLine(line, sizeof line)) return {};
    return line;
}

std::string userIdAfter(const TitleNode& last) {
    for (const TitleNode* n = &last; n && n->fileIndex == last.fileIndex; n = n->prev)
        if (std::optional<std::string_view> id = userIdSetBy(*n)) return std::string(*id);
    return {};
}

std::string_view separatorTitle() {
    // Asked for at every gap restored: the converted texts' cache is searched once.
    static const std::string& title =
        sjis(u8"　－－－－－－－－－－－－－－－－－－－－－－－－－－－－－－－－－－－－－　");
    return title;
}

}  // namespace kelm
