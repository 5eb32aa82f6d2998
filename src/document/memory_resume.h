#pragma once
// What the unread memory does while one file of a document loads: the title list is restored
// from the file's entry and the scan goes on where the log ended last time, or the file is
// scanned in full and the recorded marks are merged into the new nodes afterwards.

#include <cstdint>
#include <deque>

#include "document/unread_memory.h"

namespace kelm {

class LineRecognizer;
struct LoaderState;
struct LogDocument;
struct Settings;

class MemoryResume {
public:
    // doc.filePath names the file about to be scanned; doc.reader stands at its start.
    MemoryResume(LogDocument& doc, LoaderState& loader, LineRecognizer& recognizer,
                 const Settings& settings);

    // Before the scan. With ignoreMemory (-m) the entry is closed unread. Returns 0 to scan
    // from where the reader stands, 1 when the person cancelled while the list was
    // restored, -1 when the node pool ran out (the message has been shown).
    int start(bool ignoreMemory);
    // After the scan; the marks are merged when the file was scanned in full and merge is set.
    void finish(bool merge);

private:
    bool resumeTextMatches(const EntryHead& head);
    int restore();
    int restoreNumbered();
    bool resume(TitleNode* before, std::int32_t itemsBefore);
    void removeTail(TitleNode* before);
    void dropFrom(TitleNode* before, std::int32_t restart);
    void unlinkLast();
    void carryMarks();
    void discardAfter(TitleNode* before);
    std::int32_t countRestored(std::int32_t itemsBefore);
    void readToResumePoint(const TitleNode& tail, std::int32_t resumePoint);
    void rebuildRecognizerState(const TitleNode& tail);
    void mergeLater(MemoryForm form);

    LogDocument& m_doc;
    LoaderState& m_loader;
    LineRecognizer& m_recognizer;
    UnreadMemory m_memory;
    bool m_merge = false;
    // While restoring: the last number given, and the tagged nodes restored.
    std::int32_t m_number = 0;
    std::int32_t m_tagged = 0;
    MemoryForm m_form = MemoryForm::Full;
    // Where the scan went on after a restore: the last node kept, and the marks of the nodes
    // dropped after it, by where they started.
    struct Marks {
        std::int32_t offset;
        std::uint16_t flags;
    };
    TitleNode* m_resumedAfter = nullptr;
    std::deque<Marks> m_carried;
};

}  // namespace kelm
