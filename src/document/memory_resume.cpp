#include "document/memory_resume.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "document/append_node.h"
#include "document/line_recognizer.h"
#include "document/loader_state.h"
#include "document/log_document.h"
#include "document/log_reader.h"
#include "text/sjis.h"

namespace kelm {

namespace {

constexpr int kProgressNodes = 11;

// The screen a list ending on a node of this kind was showing; restoring leaves the kind of
// the last node restored for the others.
std::uint8_t screenAfter(int kind) {
    switch (kind) {
        case kKindMailEntry:
        case kKindMailPost:
        case kKindReceivedList:
        case kKindSentBook:
        case kKindReceivedBook:
            return 3;
        case kKindForumMessage:
        case kKindRoomPost:
        case kKindGuestInfo:
        case kKindForumOpening:
        case kKindForumHeading:
        case kKindRoomHeading:
            return 4;
        case kKindPartyPost:
        case kKindPartyGuestInfo:
        case kKindPartyHeading:
        case kKindPartyTitleList:
            return 2;
        case kKindLibraryHeading:
        case kKindLibraryEntry:
            return 21;
        case kKindPatioHeading:
            return 37;
        default:
            return static_cast<std::uint8_t>(kind);
    }
}

// Mail and forum screens are told apart by the kinds of the nodes the file has so far: the
// last of them that sets the context, found going back from the tail, the list's last node.
void rebuildMailForumContext(LoaderState& loader, const TitleNode& tail) {
    for (const TitleNode* n = &tail; n && n->fileIndex == tail.fileIndex; n = n->prev) {
        if (std::optional<std::int16_t> context = mailForumContextAfter(n->kind)) {
            loader.mailForumContext = *context;
            return;
        }
    }
}

std::string cleanedLine(std::string_view text) {
    std::string line(text);
    cleanLine(line);
    return line;
}

}  // namespace

MemoryResume::MemoryResume(LogDocument& doc, LoaderState& loader, LineRecognizer& recognizer,
                           const Settings& settings)
    : m_doc(doc), m_loader(loader), m_recognizer(recognizer), m_memory(doc, settings) {}

int MemoryResume::start(bool ignoreMemory) {
    if (m_memory.openEntry() != 0) return 0;
    if (ignoreMemory) {
        m_memory.closeEntry(false);
        return 0;
    }
    EntryHead head = m_memory.readHead();
    if (!head.hasNodes) {
        m_memory.closeEntry(false);
        return 0;
    }
    bool restorable = head.form == MemoryForm::Full &&
                      (!head.hasResume || head.rewritten || resumeTextMatches(head));
    if (!restorable) {
        mergeLater(head.form);
        return 0;
    }
    return restore();
}

void MemoryResume::finish(bool merge) {
    if (m_merge && merge) m_memory.mergeMarks(m_form);
    carryMarks();
    m_memory.closeEntry(false);
}

void MemoryResume::mergeLater(MemoryForm form) {
    m_merge = true;
    m_form = form;
}

// The log still holds, where its last item began, the line it held then.
bool MemoryResume::resumeTextMatches(const EntryHead& head) {
    LogReader& reader = m_doc.reader;
    std::int32_t at = reader.tell();
    std::string text = resumeTextAt(m_doc, head.offset);
    bool matches = !text.empty() && cleanedLine(text) == head.text;
    reader.seek(at);
    return matches;
}

int MemoryResume::restore() {
    TitleNode* before = m_doc.lastNode;
    std::int32_t itemsBefore = m_doc.itemCount;
    std::int32_t taggedBefore = m_doc.taggedCount;
    std::uint8_t screenBefore = m_doc.screen;
    int cancelled = 0;
    int rc = 0;
    m_number = itemsBefore;
    for (int restored = 1; (rc = restoreNumbered()) == 0; ++restored) {
        if (restored % kProgressNodes == 0)
            cancelled = m_doc.platform.ui.advanceProgress(
                std::clamp(m_doc.lastNode->startOffset, 0, m_doc.reader.fileSize()),
                m_doc.reader.fileSize());
    }
    if (rc < 0 || !resume(before, itemsBefore)) {
        // A list half restored has no end to resume from.
        discardAfter(before);
        m_doc.itemCount = itemsBefore;
        m_doc.taggedCount = taggedBefore;
        m_doc.screen = screenBefore;
        if (rc < 0) return -1;
        // The entry does not fit the log as it is now: scan it, keep the marks.
        if (m_memory.openEntry() == 0 && m_memory.readHead().hasNodes) mergeLater(MemoryForm::Full);
        return cancelled;
    }
    m_memory.closeEntry(false);
    return cancelled;
}

// The numbers follow on from the files before while the nodes are fresh in the cache; the
// nodes dropped from the end later give theirs back.
int MemoryResume::restoreNumbered() {
    TitleNode* last = m_doc.lastNode;
    int rc = m_memory.restoreNode();
    for (TitleNode* n = last ? last->next : m_doc.firstNode; n; n = n->next) {
        n->seqNo = (n->flags & NodeFlag::Unnumbered) ? 0 : ++m_number;
        if (n->flags & NodeFlag::Tagged) ++m_tagged;
    }
    return rc;
}

// False when the entry gave no node to go on from, or one beyond the end of the log. The last
// item is read again by the scan, as the old log may have ended inside it (a header cut
// after its first line, a command typed last); what the recognizer needs at its start is
// found again from the nodes before it.
bool MemoryResume::resume(TitleNode* before, std::int32_t itemsBefore) {
    removeTail(before);
    if (m_doc.lastNode == before) return false;
    std::int32_t restart = m_doc.lastNode->startOffset;
    bool item = !isHeading(m_doc.lastNode->kind);
    dropFrom(before, restart);
    // An item can make the heading just above it (a room named by the line over a message),
    // and must then find it not yet made.
    if (item && m_doc.lastNode != before && isHeading(m_doc.lastNode->kind)) {
        restart = m_doc.lastNode->startOffset;
        dropFrom(before, restart);
    }
    TitleNode* tail = m_doc.lastNode;
    if (tail == before || m_doc.reader.seek(tail->startOffset) != 0) return false;
    std::int32_t restored = countRestored(itemsBefore);
    m_loader.nodeAllowance = std::max(0, m_loader.nodeAllowance - restored);
    readToResumePoint(*tail, restart);
    rebuildRecognizerState(*tail);
    m_resumedAfter = tail;
    return true;
}

// The end node and a discarded stretch at the end of the file are made again by the scan.
void MemoryResume::removeTail(TitleNode* before) {
    while (m_doc.lastNode != before &&
           (m_doc.lastNode->kind == kKindEnd || m_doc.lastNode->kind == kKindDiscarded))
        unlinkLast();
}

// The nodes from restart on, separators before a message included, are made again by the
// scan; the marks the person set on them are kept for the new ones.
void MemoryResume::dropFrom(TitleNode* before, std::int32_t restart) {
    while (m_doc.lastNode != before && m_doc.lastNode->startOffset >= restart) {
        const TitleNode& gone = *m_doc.lastNode;
        if (gone.kind != kKindSeparator)
            m_carried.push_front(
                {gone.startOffset, static_cast<std::uint16_t>(gone.flags & kPersonMarks)});
        unlinkLast();
    }
}

void MemoryResume::unlinkLast() {
    TitleNode* gone = m_doc.lastNode;
    if (gone->kind != kKindDiscarded) --m_doc.itemCount;
    if (!(gone->flags & NodeFlag::Unnumbered)) --m_number;
    if (gone->flags & NodeFlag::Tagged) --m_tagged;
    m_doc.lastNode = gone->prev;
    if (m_doc.lastNode)
        m_doc.lastNode->next = nullptr;
    else
        m_doc.firstNode = m_doc.arrangeCursor = nullptr;
    m_doc.nodePool.giveBack(gone);
}

// Each node made again where a dropped one started takes its marks, in list order.
void MemoryResume::carryMarks() {
    if (!m_resumedAfter) return;
    auto mark = m_carried.begin();
    for (TitleNode* n = m_resumedAfter->next; n && mark != m_carried.end(); n = n->next) {
        if (n->kind == kKindSeparator) continue;
        while (mark != m_carried.end() && mark->offset < n->startOffset) ++mark;
        if (mark == m_carried.end() || mark->offset != n->startOffset) continue;
        if (!(n->flags & NodeFlag::Tagged) && (mark->flags & NodeFlag::Tagged)) ++m_doc.taggedCount;
        n->flags |= mark->flags;
        ++mark;
    }
}

void MemoryResume::discardAfter(TitleNode* before) {
    TitleNode* n = before ? before->next : m_doc.firstNode;
    while (n) {
        TitleNode* next = n->next;
        m_doc.nodePool.giveBack(n);
        n = next;
    }
    m_doc.lastNode = before;
    if (before)
        before->next = nullptr;
    else
        m_doc.firstNode = m_doc.arrangeCursor = nullptr;
}

// The counts take in the nodes restored; the count of the numbered ones.
std::int32_t MemoryResume::countRestored(std::int32_t itemsBefore) {
    m_doc.itemCount = m_number;
    m_doc.taggedCount += m_tagged;
    m_doc.arrangeCursor = m_doc.firstNode;
    while (m_doc.arrangeCursor && m_doc.arrangeCursor->seqNo == 0)
        m_doc.arrangeCursor = m_doc.arrangeCursor->next;
    if (!m_doc.arrangeCursor) m_doc.arrangeCursor = m_doc.firstNode;
    return m_number - itemsBefore;
}

// Reads the last node kept again up to where the scan goes on, so that line numbers, the count of
// lines since the last node and the previous line are what a full scan would have left.
void MemoryResume::readToResumePoint(const TitleNode& tail, std::int32_t resumePoint) {
    char line[kRecognizerLineBytes];
    m_doc.lineCount = std::max(0, tail.startLine - 1);
    m_loader.linesSinceNode = 0;
    while (m_doc.reader.tell() < resumePoint) {
        std::int32_t start = m_doc.reader.tell();
        std::int32_t lineNo = m_doc.lineCount;
        if (readRecognizerLine(m_doc, line, true) == 1) break;
        ++m_doc.lineCount;
        ++m_loader.linesSinceNode;
        if (std::strlen(line) < 2) continue;
        copyBounded(m_loader.prevLine, sizeof m_loader.prevLine, line);
        m_loader.prevLineStart = start;
        m_loader.prevLineNo = lineNo;
    }
}

void MemoryResume::rebuildRecognizerState(const TitleNode& tail) {
    m_loader.sectionNo = tail.section ? tail.section->seqNo - 1 : m_doc.itemCount;
    m_loader.sectionCache = nullptr;
    m_doc.screen = screenAfter(tail.kind);
    rebuildMailForumContext(m_loader, tail);
    copyBounded(m_loader.senderId, sizeof m_loader.senderId, userIdAfter(tail));
    m_recognizer.resumeAfter(tail);
}

}  // namespace kelm
