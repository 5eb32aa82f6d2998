#pragma once
// The block reader over a log file. The file is opened only for the read of one 64 KB block,
// or held open while a load or a search reads it through, so the terminal that captures the
// log may keep appending to it; bytes it appends after the open are seen when the reader
// reaches the end it knew.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace kelm {

class FileReader;
class FileSystem;
struct LogDocument;
struct TitleNode;

class LogReader {
public:
    // Large enough that reading a log through costs few system calls.
    static constexpr std::size_t kBlockSize = 65536;

    explicit LogReader(FileSystem& files);
    ~LogReader();
    LogReader(const LogReader&) = delete;
    LogReader& operator=(const LogReader&) = delete;

    // 0 when the file is open for reading, -1 when it cannot be opened, -2 when the block
    // buffer cannot be allocated. Only a regular file opens: a FIFO or a device could hold the
    // reader forever.
    int open(std::string_view path);
    // Why the last open gave -1, in CP932; empty when that is not known.
    const std::string& failure() const { return m_failure; }
    void releaseBuffer();
    bool hasBuffer() const { return m_readBuffer != nullptr; }

    // Keeps the file open from one block read to the next until letGo, for a load or a search
    // that reads the whole log; the bytes read are the same, since a held file is read as it
    // is at each read.
    void holdOpen() { m_holding = true; }
    void letGo();

    // -1 when offset lies beyond the end of the file, else 0.
    int seek(std::int32_t offset);
    std::int32_t tell() const { return m_readPos; }
    bool atEnd();

    // Reads up to n - 1 bytes, up to and including a line feed, into a NUL-terminated buffer;
    // NUL, CR and 0x1A are dropped. Null when nothing is left.
    char* readRawLine(char* buffer, std::size_t n);
    struct RawPiece {
        std::size_t length = 0;  // the bytes stored: 0 where readRawLine gives null
        bool plain = true;       // no control byte among them but a closing line feed
    };
    // The same, telling what was stored.
    RawPiece readRaw(char* buffer, std::size_t n);
    // Gives the last byte read back to the next read.
    void unreadByte();
    // The bytes from the position on, as far as the buffered block, the end of the file and
    // limit go, taken as they stand; empty where readRaw would find nothing.
    std::string_view readSpan(std::int32_t limit);
    // The bytes from the position on that the block in the buffer holds, up to the end known,
    // without moving; empty where the next read would have to load a block or look at the size.
    std::string_view buffered() const;
    // How many of the bytes buffered() gives, at most limit, come before the first that
    // markCleaningStops marks: a control byte or one the cleaner may change.
    std::size_t cleanRun(std::size_t limit);
    // Moves past n of the bytes buffered() gave.
    void skip(std::size_t n) { m_readPos += static_cast<std::int32_t>(n); }

    std::int32_t fileSize() const { return m_fileSize; }
    std::int64_t modifiedTime() const { return m_modified; }

private:
    void refreshSize();
    bool inBlock() const;
    bool loadBlock();

    FileSystem& m_files;
    std::string m_path;
    std::string m_failure;
    std::unique_ptr<char[]> m_readBuffer;
    // The block's cleaning stops, a bit a byte, and a word to spare that stays clear.
    std::unique_ptr<std::uint64_t[]> m_marks;
    bool m_marked = false;               // whether m_marks are the block's
    std::unique_ptr<FileReader> m_held;  // the file while it is held open
    bool m_holding = false;
    std::int64_t m_modified = 0;
    std::int32_t m_fileSize = 0;
    std::int32_t m_readPos = 0;
    std::int32_t m_blockStart = 0;
    std::int32_t m_blockLength = 0;
};

inline constexpr std::size_t kRecognizerLineBytes = 81;  // 80 bytes and a NUL
inline constexpr std::size_t kScriptLineBytes = 257;     // 256 bytes and a NUL

// The load loop's reader: 1 at the end of the file, 2 for a prompt line (a lone space and
// backspace, or "next>") when promptCheck is set, else 0 with the line cleaned. A piece of a
// longer line takes nothing off lineCount's count of physical lines.
int readRecognizerLine(LogDocument& doc, char (&line)[kRecognizerLineBytes], bool promptCheck);
// The same, with strlen(line) in length where 0 or 2 is returned.
int readRecognizerLine(LogDocument& doc, char (&line)[kRecognizerLineBytes], bool promptCheck,
                       std::size_t& length);
// The same for the script switch mode: longer pieces, no prompt check. 1 at the end, else 0.
int readScriptLine(LogDocument& doc, char (&line)[kScriptLineBytes]);

// "%sﾌｧｲﾙがｵｰﾌﾟﾝできません" for path, with the reader's reason on a second line.
std::string cannotOpenMessage(const LogReader& reader, std::string_view path);

// Makes the node's file the one being read and seeks to offset; -1 when that file cannot be
// opened or offset lies beyond its end.
int switchToNodeFile(LogDocument& doc, const TitleNode& node, std::int32_t offset);

}  // namespace kelm
