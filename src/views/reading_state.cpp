#include "views/reading_state.h"

#include <string>
#include <unordered_map>
#include <vector>

#include "document/display_mode.h"
#include "document/log_document.h"
#include "document/unread_memory.h"
#include "views/close_files.h"
#include "views/restore_normal.h"

namespace kelm {

namespace {

bool isChained(const TitleNode& node, std::int16_t file) {
    return node.fileIndex == file && node.kind != kKindSeparator;
}

// The node whose first line the resume line records: the one that starts last. The end
// node stands at the end of the log, where no line can match when the log is opened again.
const TitleNode* lastStarting(const LogDocument& doc, std::int16_t file) {
    const TitleNode* last = nullptr;
    for (const TitleNode* n = doc.firstNode; n != nullptr; n = n->next) {
        if (!isChained(*n, file) || n->kind == kKindDiscarded || n->kind == kKindEnd) continue;
        if (last == nullptr || n->startOffset > last->startOffset) last = n;
    }
    return last;
}

int writeResumeLine(LogDocument& doc, UnreadMemory& memory, std::int16_t file, bool reloading) {
    const TitleNode* last = lastStarting(doc, file);
    std::int32_t offset = last != nullptr ? last->startOffset : 0;
    std::string text = reloading ? std::string() : resumeTextAt(doc, offset);
    return memory.writeResume(resumeMark(doc, file), offset, text);
}

// The nodes of the file by where they start, each offset's nodes in list order, all still
// flagged Arranged as not yet written.
class Chain {
public:
    Chain(LogDocument& doc, std::int16_t file) {
        for (TitleNode* n = doc.firstNode; n != nullptr; n = n->next) {
            if (!isChained(*n, file)) continue;
            n->flags |= NodeFlag::Arranged;
            m_byStart[n->startOffset].push_back(n);
            if (m_first == nullptr || n->startOffset < m_first->startOffset) m_first = n;
        }
    }

    TitleNode* first() const { return m_first; }

    // The first node not yet written that starts where node ends.
    TitleNode* after(const TitleNode& node) const {
        auto found = m_byStart.find(node.endOffset);
        if (found == m_byStart.end()) return nullptr;
        for (TitleNode* n : found->second)
            if ((n->flags & NodeFlag::Arranged) != 0) return n;
        return nullptr;
    }

private:
    std::unordered_map<std::int32_t, std::vector<TitleNode*>> m_byStart;
    TitleNode* m_first = nullptr;
};

}  // namespace

char resumeMark(const LogDocument& doc, std::int16_t file) {
    for (const TitleNode* n = doc.firstNode; n != nullptr; n = n->next) {
        if (n->fileIndex != file || n->kind >= kKindFirstHeading) continue;
        if ((n->flags & NodeFlag::Unnumbered) != 0) continue;
        if ((n->flags & NodeFlag::Read) == 0) return '*';
    }
    return '@';
}

bool writeFileState(LogDocument& doc, UnreadMemory& memory, std::int16_t file, bool reloading) {
    if (writeResumeLine(doc, memory, file, reloading) != 0) return false;
    Chain chain(doc, file);
    for (TitleNode* n = chain.first(); n != nullptr; n = chain.after(*n)) {
        if (memory.writeNode(*n) != 0) return false;
        n->flags &= static_cast<std::uint16_t>(~NodeFlag::Arranged);
        if (n->kind == kKindEnd) break;
    }
    return true;
}

void saveReadingState(LogDocument& doc, const Settings& settings, bool reloading) {
    if (doc.displayMode != kModeNormal) restoreNormal(doc, settings, RestoreOrder::Regrouped);
    for (std::int16_t file = 1; file <= filesToClose(doc); ++file) {
        if (!useFile(doc, file)) {
            dropMemoryEntry(doc, settings);
            continue;
        }
        if ((doc.fileFlags[static_cast<std::size_t>(file)] & kFileSaveState) == 0) continue;
        UnreadMemory memory(doc, settings);
        if (!memory.usable()) continue;
        if (memory.beginRewrite(false) != 0) return;
        writeFileState(doc, memory, file, reloading);
        memory.closeEntry(true);
    }
}

}  // namespace kelm
