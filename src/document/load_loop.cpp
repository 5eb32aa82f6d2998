#include "document/load_loop.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "document/append_node.h"
#include "document/line_recognizer.h"
#include "document/loader_state.h"
#include "document/memory_resume.h"
#include "document/messages.h"
#include "document/settings.h"
#include "text/encoding.h"
#include "text/sjis.h"

namespace kelm {

namespace {

enum class ScanEnd { FileEnd, Stopped, Cancelled };

std::string loadingCaption(std::int32_t fileSize) {
    std::string caption = sjis(kMsgLoading);
    char number[24];
    std::snprintf(number, sizeof number, "%8ld", static_cast<long>(fileSize));
    std::size_t at = caption.find("%8ld");
    if (at != std::string::npos) caption.replace(at, 4, number);
    return caption;
}

std::string_view titleOf(const TitleNode& node) {
    return std::string_view(node.title, strnlen(node.title, sizeof node.title));
}

class LoadLoop {
public:
    LoadLoop(LogDocument& doc, LoaderState& loader, LineRecognizer& recognizer,
             const Settings& settings, ScriptMode script, bool ignoreMemory)
        : m_doc(doc),
          m_loader(loader),
          m_recognizer(recognizer),
          m_settings(settings),
          m_script(script),
          m_ignoreMemory(ignoreMemory) {}

    int run(std::int32_t allowance) {
        m_loader.nodeAllowance = allowance;
        ScanEnd end = scanFile();
        while (end == ScanEnd::FileEnd && m_doc.nextFile < m_doc.fileCount && takeNextFile())
            end = scanFile();
        complete();
        return end == ScanEnd::Cancelled ? 1 : 0;
    }

private:
    ScanEnd scanFile() {
        m_doc.platform.ui.openProgress(loadingCaption(m_doc.reader.fileSize()));
        m_cancelled = 0;
        m_reads = 0;
        MemoryResume memory(m_doc, m_loader, m_recognizer, m_settings);
        int started = m_doc.unreadMode != 0 ? memory.start(m_ignoreMemory) : 0;
        m_cancelled = started > 0;
        m_doc.loadState = 1;
        m_doc.reader.holdOpen();
        ScanEnd end = scanLines(started < 0);
        m_doc.reader.letGo();
        memory.finish(end != ScanEnd::Cancelled);
        return end;
    }

    ScanEnd scanLines(bool stopped) {
        // A list restored from the memory may hold every item it can before a line is read.
        m_endPosition = m_doc.reader.tell();
        m_endLineNo = m_doc.lineCount;
        while (m_doc.itemCount < kMaxItems) {
            m_endPosition = m_doc.reader.tell();
            m_endLineNo = m_doc.lineCount;
            if (stopped || m_loader.nodeAllowance == 0) return ScanEnd::Stopped;
            if (m_cancelled) return ScanEnd::Cancelled;
            int result = offerNextLine();
            if (result == 1) return ScanEnd::FileEnd;
            if (result < 0) return ScanEnd::Stopped;
        }
        return ScanEnd::Stopped;
    }

    // 1 at the end of the file, 2 for a prompt line, else 0 with the line's length.
    int readLine(std::size_t& length) {
        if (m_script != ScriptMode::Switch) return readRecognizerLine(m_doc, m_line, true, length);
        int read = readScriptLine(m_doc, m_longLine);
        length = std::strlen(m_longLine);
        return read;
    }

    // 1 at the end of the file, -1 when the load must stop, else 0.
    int offerNextLine() {
        char* line = m_script == ScriptMode::Switch ? m_longLine : m_line;
        std::int32_t start = m_loader.lineStart = m_doc.reader.tell();
        std::int32_t lineNo = m_loader.lineNo = m_doc.lineCount;
        std::size_t length = 0;
        int read = readLine(length);
        if (read == 1) return 1;
        ++m_doc.lineCount;
        ++m_loader.linesSinceNode;
        m_loader.nextLineStart = m_doc.reader.tell();
        if (m_loader.linesSinceNode > kLongItemLines && m_loader.pendingKind == 0 &&
            repeatLastNode() < 0)
            return -1;
        // Counted per read, not by lineCount: the pieces of one endless line keep lineCount
        // still, and the person must still be able to cancel.
        if (++m_reads % kProgressLines == 0)
            m_cancelled =
                m_doc.platform.ui.advanceProgress(m_doc.reader.tell(), m_doc.reader.fileSize());
        if (m_doc.skipToPrompt) {
            if (read == 2) m_doc.skipToPrompt = false;
            return 0;
        }
        if (m_script == ScriptMode::None && length < 2) return 0;
        int recognized = m_recognizer.recognizeMeasured(line, length);
        if (recognized == -1) return -1;
        if (recognized == -2) return 1;
        keepAsPrevious(line, length);
        m_loader.prevLineStart = start;
        m_loader.prevLineNo = lineNo;
        return 0;
    }

    // A recognizer line fits loader.prevLine whole and is copied at its fixed size, which is
    // quicker than a copy of its length; what follows the line's NUL is never read. A piece of
    // switch mode is cut to fit.
    void keepAsPrevious(const char* line, std::size_t length) {
        static_assert(sizeof m_loader.prevLine == sizeof m_line);
        if (line == m_line) {
            std::memcpy(m_loader.prevLine, m_line, sizeof m_line);
            m_loader.prevLine[length] = '\0';
        } else {
            copyBounded(m_loader.prevLine, sizeof m_loader.prevLine,
                        std::string_view(line, length));
        }
    }

    // A copy of the last node that starts at the line just read, which would otherwise be
    // line 10000 of its item. Splitting only when a line follows keeps a log that ends on
    // line 9999 of an item from getting an empty copy. -1 when memory ran out.
    int repeatLastNode() {
        if (!m_doc.lastNode) return 0;
        const TitleNode last = *m_doc.lastNode;
        int appended =
            appendNode(m_doc, m_loader, m_settings, last.kind, m_loader.sectionNo, titleOf(last));
        if (appended != 1) return appended;
        TitleNode& copy = *m_doc.lastNode;
        copy.flags = last.flags;
        copy.parent = last.parent;
        copy.section = last.section;
        copy.depth = last.depth;
        copy.msgNo = last.msgNo;
        copy.count = last.count;
        copy.commentTo = last.commentTo;
        std::memcpy(copy.senderId, last.senderId, sizeof copy.senderId);
        return 1;
    }

    // Closes the file just read with a discarded stretch and opens the next one of the list
    // that can be opened. False when the load is to end here.
    bool takeNextFile() {
        if (m_doc.lastNode && m_doc.lastNode->endOffset == 0)
            m_doc.lastNode->endOffset = m_endPosition;
        placeAtEnd();
        if (appendHeadingOnce(m_doc, m_loader, m_settings, kKindDiscarded, {}) < 0) return false;
        m_doc.reader.releaseBuffer();
        closeProgress();
        while (m_doc.nextFile < m_doc.fileCount) {
            ++m_doc.nextFile;
            if (openListFile(m_doc.nextFile)) {
                startNextFile();
                return true;
            }
        }
        // Nodes of the last file read must still find their text.
        m_doc.reader.open(m_doc.filePath);
        return false;
    }

    bool openListFile(int index) {
        UserInterface& ui = m_doc.platform.ui;
        if (index < 1 || index > static_cast<int>(m_doc.fileNames.size())) return false;
        const std::string& path = m_doc.fileNames[static_cast<std::size_t>(index - 1)];
        int opened = path.size() < sizeof m_doc.filePath ? m_doc.reader.open(path) : -1;
        if (opened != 0) {
            ui.error(opened == -2 ? sjis(kMsgNoMemory) : cannotOpenMessage(m_doc.reader, path));
            return false;
        }
        std::memcpy(m_doc.filePath, path.c_str(), path.size() + 1);
        copyBounded(m_doc.fileName, sizeof m_doc.fileName, m_doc.platform.paths.fileName(path));
        m_doc.currentFile = static_cast<std::int16_t>(index);
        m_doc.fileStamp[static_cast<std::size_t>(index)] = m_doc.reader.modifiedTime();
        m_doc.loadedFiles[static_cast<std::size_t>(index)] =
            loadedFileAt(m_doc.platform.files, path);
        return true;
    }

    // Nothing learned from one file of a list carries over to the next, except how many
    // more nodes may be appended.
    void startNextFile() {
        std::int32_t allowance = m_loader.nodeAllowance;
        m_loader = LoaderState{};
        m_loader.nodeAllowance = allowance;
        m_doc.screen = 0;
        m_doc.skipToPrompt = false;
        m_doc.lineCount = 0;
        m_recognizer.resetForNextFile();
    }

    void complete() {
        if (m_doc.spareNode) m_doc.nodePool.giveBack(m_doc.spareNode);
        m_doc.spareNode = nullptr;
        if (m_doc.itemCount > 0) {
            // The end node takes the last number the list can hold.
            if (m_doc.itemCount >= kMaxItems) removeLastNode();
            placeAtEnd();
            appendHeading(m_doc, m_loader, m_settings, kKindEnd, endNodeTitle());
            m_doc.loadState = 2;
        }
        closeProgress();
    }

    void removeLastNode() {
        TitleNode* last = m_doc.lastNode;
        m_doc.lastNode = last->prev;
        if (m_doc.lastNode)
            m_doc.lastNode->next = nullptr;
        else
            m_doc.firstNode = m_doc.arrangeCursor = nullptr;
        if (last->seqNo != 0) --m_doc.itemCount;
        m_loader.sectionCache = nullptr;
        m_doc.nodePool.giveBack(last);
    }

    void placeAtEnd() {
        m_loader.lineStart = m_endPosition;
        m_loader.lineNo = m_endLineNo;
    }

    void closeProgress() { m_doc.platform.ui.advanceProgress(m_doc.reader.fileSize(), 0); }

    LogDocument& m_doc;
    LoaderState& m_loader;
    LineRecognizer& m_recognizer;
    const Settings& m_settings;
    const ScriptMode m_script;
    const bool m_ignoreMemory;  // -m: entries are closed unread
    char m_line[kRecognizerLineBytes] = {};
    char m_longLine[kScriptLineBytes] = {};  // switch mode's lines
    std::int32_t m_endPosition = 0;          // where the end node goes if the scan ends now
    std::int32_t m_endLineNo = 0;
    int m_cancelled = 0;
    int m_reads = 0;
};

}  // namespace

int loadLog(LogDocument& doc, LoaderState& loader, LineRecognizer& recognizer,
            const Settings& settings, std::int32_t allowance, ScriptMode script,
            bool ignoreMemory) {
    return LoadLoop(doc, loader, recognizer, settings, script, ignoreMemory).run(allowance);
}

std::string_view endNodeTitle() {
    return sjis(u8"　　　　　　　　　　<<　データの終わり　>>");
}

}  // namespace kelm
