#pragma once
// The unread memory: per log an entry in a small text file beside the log (or in the DatFile
// directory) that keeps the marks and the title list from one session to the next, so that a
// log that only grew opens without a full scan.
//
// One entry: the key line (the log's full path), an optional resume line ("@" or "*", the
// hexadecimal offset of the last item, ",", that item's first line; or "**" while the log is
// rewritten), then one line per node except separators, ending with the end node. Node lines
// are short (the persistent flags in hexadecimal, "ffff" for the end) or full (13 fields).
//
// A memory file is only ever replaced whole: the new one is written to the ".###" file,
// synced, and renamed over the old, so a crash leaves either the old or the new file.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kelm {

class FileWriter;
class PathRules;
struct LogDocument;
struct Settings;
struct TitleNode;

struct MemoryNames {
    std::string memoryFileName;  // the memory file
    std::string memoryTempName;  // its replacement while being written
    std::string memoryKey;       // the key line of the log's entry
};

// The names for the log at logPath (absolute, as the document holds it). With DatFile set the
// memory lies in that directory (a plain prefix), else beside the log; ZebSafix replaces the
// extension, or when empty the name's first character becomes "~". Nothing when the log can
// have no memory: a name that would be the log itself, or a path that cannot be a key line.
std::optional<MemoryNames> memoryNamesFor(const Settings& settings, const PathRules& paths,
                                          std::string_view logPath);

enum class MemoryForm { Short, Full };

// The form Write node uses: Tagmode2 (簡易未読記憶) asks for the short one.
MemoryForm writtenForm(const Settings& settings);

// What stands at the head of a log's entry.
struct EntryHead {
    bool hasResume = false;              // a resume line was recorded
    bool rewritten = false;              // it was "**": the log was being rewritten
    std::int32_t offset = 0;             // start of the log's last item
    std::string text;                    // that item's first line, cleaned
    bool hasNodes = false;               // at least one node line follows
    MemoryForm form = MemoryForm::Full;  // the form of the first node line
};

// The entry of one file of a document: doc.filePath at construction names it. Failures show
// their message through the document's platform; no caller shows it again.
class UnreadMemory {
public:
    UnreadMemory(LogDocument& doc, const Settings& settings);
    ~UnreadMemory();  // an uncommitted rewrite is abandoned; the old file stays
    UnreadMemory(const UnreadMemory&) = delete;
    UnreadMemory& operator=(const UnreadMemory&) = delete;

    // False when the log can have no memory (memoryNamesFor gave nothing).
    bool usable() const { return m_names.has_value(); }
    const MemoryNames& names() const { return *m_names; }

    // Reading, while the log loads.

    // 0 when the memory file has an entry for the log (it is then read from the line after
    // the key), nonzero when there is no file or no entry.
    int openEntry();
    // Reads the resume line, if any, and looks at the first node line without taking it.
    EntryHead readHead();
    // Appends the node of the next full-form line: 0 for a node, 1 at the end of the entry,
    // -1 when the node pool is exhausted (the message has been shown). Separators are made
    // again before a message whose number leaves a gap after the last message's.
    int restoreNode();
    // ORs the recorded marks into the nodes of the current file made by a full scan.
    void mergeMarks(MemoryForm form);

    // Writing, on closing: beginRewrite, then the resume line, then writeNode for each node
    // of the file in log order, then closeEntry(true). Each returns 0, or -1 after a failure;
    // after a failure every later call does nothing and returns -1.

    // Copies every other log's entry to the temporary file and skips this log's. Without
    // drop the log's key line is written where its entry stood (or at the end); with drop
    // the log loses its entry. -1 without a message when the log can have no memory.
    int beginRewrite(bool drop);
    // "%c%lx,%s": mark, offset, and the log's line there (at most 80 bytes; an empty text
    // gives a lone line feed).
    int writeResume(char mark, std::int32_t offset, std::string_view lineText);
    // "**": the log is being rewritten, no resume is possible.
    int writeNoResume();
    // One node line in the written form; clears the node's Arranged bit. A separator writes
    // nothing.
    int writeNode(TitleNode& node);
    // Without commit only lets go of the memory file. With commit the rest of the old file
    // follows the new entry and the temporary file replaces the memory file.
    int closeEntry(bool commit);

private:
    struct Source;

    TitleNode* parentOf(TitleNode& node, std::int32_t parentSeqNo);
    void number(TitleNode* node);
    void follow(const TitleNode& node);
    bool needsSeparator(const TitleNode& node) const;
    int appendSeparator(const TitleNode& node);
    void link(TitleNode* node);
    int outOfNodes(TitleNode* taken);
    void mergeShort();
    void mergeFull();
    void addMarks(TitleNode& node, std::uint16_t flags);
    bool loadForRewrite();
    bool copyOtherEntries();
    void skipEntry();
    int write(std::string_view bytes);
    int fail(std::u8string_view message);
    int fail(std::u8string_view message, std::string_view name);

    LogDocument& m_doc;
    const Settings& m_settings;
    std::optional<MemoryNames> m_names;
    std::unique_ptr<Source> m_source;    // memoryFile: the old file being read
    std::unique_ptr<FileWriter> m_temp;  // memoryTemp: the new file being written
    bool m_failed = false;
    // The nodes of the list by number, the latest one kept, while parents are looked up.
    static constexpr std::int32_t kListedSeqNos = 1 << 17;
    std::vector<TitleNode*> m_bySeqNo;
    std::unordered_map<std::int32_t, TitleNode*> m_byOtherSeqNo;
    bool m_numbered = false;
    // The number the last node linked came with; a separator restored after it takes the next.
    std::int32_t m_lastSeqNo = 0;
    // While restoring: the user logged in, and the last message's number (0 for none).
    std::string m_userId;
    std::int32_t m_prevMsgNo = 0;
    std::string m_line;  // room for the node line being restored, cleaned
};

// The log's line at offset in the file being read (at most 80 bytes, as read), for the
// resume line; empty when it cannot be read.
std::string resumeTextAt(LogDocument& doc, std::int32_t offset);

// The ID of the user logged in after last, a node of the list; empty when there is none.
std::string userIdAfter(const TitleNode& last);

// The title of a separator, as the recognizers make it.
std::string_view separatorTitle();

}  // namespace kelm
