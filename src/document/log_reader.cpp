#include "document/log_reader.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <new>
#include <optional>

#include "document/lead_byte.h"
#include "document/log_document.h"
#include "document/messages.h"
#include "platform/file_system.h"
#include "text/cleaning_marks.h"
#include "text/encoding.h"
#include "text/native_names.h"
#include "text/sjis.h"

namespace kelm {

namespace {

// Offsets are 32-bit in every node; a larger file is read as far as they reach.
std::int32_t offsetLimited(std::int64_t size) {
    return static_cast<std::int32_t>(std::min<std::int64_t>(
        std::max<std::int64_t>(size, 0), std::numeric_limits<std::int32_t>::max()));
}

struct RawCopy {
    std::size_t taken = 0;   // bytes of the block
    std::size_t stored = 0;  // bytes of the line
    bool lineEnded = false;
    bool plain = true;  // no control byte stored but the line feed
};

bool isControl(char c) {
    return static_cast<unsigned char>(c) < 0x20;
}

bool isSkipped(char c) {
    return c == '\0' || c == '\r' || c == '\x1A';
}

// Copies the bytes of `from` into at most room bytes at `to`, dropping the skipped ones and
// ending after a line feed; the runs between control bytes go over whole.
RawCopy copyRaw(std::string_view from, char* to, std::size_t room) {
    RawCopy copy;
    while (copy.taken < from.size() && copy.stored < room) {
        char c = from[copy.taken];
        if (!isControl(c)) {
            std::size_t run = controlFreeLength(
                from.substr(copy.taken, std::min(from.size() - copy.taken, room - copy.stored)));
            std::memcpy(to + copy.stored, from.data() + copy.taken, run);
            copy.taken += run;
            copy.stored += run;
            continue;
        }
        ++copy.taken;
        if (isSkipped(c)) continue;
        to[copy.stored++] = c;
        if (c == '\n') {
            copy.lineEnded = true;
            break;
        }
        copy.plain = false;
    }
    return copy;
}

bool isPromptLine(std::string_view line) {
    return line == " \b\n" || line.starts_with("next>");
}

std::string pathOfFile(const LogDocument& doc, int index) {
    if (doc.multiFile) {
        if (index < 1 || index > static_cast<int>(doc.fileNames.size())) return {};
        return doc.fileNames[static_cast<std::size_t>(index - 1)];
    }
    return index == 1 ? std::string(doc.filePath) : std::string();
}

}  // namespace

LogReader::LogReader(FileSystem& files) : m_files(files) {}

LogReader::~LogReader() = default;

void LogReader::letGo() {
    m_holding = false;
    m_held.reset();
}

int LogReader::open(std::string_view path) {
    m_held.reset();
    m_path.clear();
    m_failure.clear();
    m_fileSize = m_readPos = m_blockStart = m_blockLength = 0;
    std::optional<FileStatus> st = m_files.status(path);
    if (st && !st->isRegular) {
        m_failure = sjis(kMsgNotRegularFile);
        return -1;
    }
    char probe = 0;
    if (!st || m_files.readAt(path, 0, &probe, 0) < 0) {
        m_failure = m_files.lastFailure();
        return -1;
    }
    m_path.assign(path);
    m_fileSize = offsetLimited(st->size);
    m_modified = st->modified;
    if (!m_readBuffer) m_readBuffer.reset(new (std::nothrow) char[kBlockSize]);
    if (!m_marks) m_marks.reset(new (std::nothrow) std::uint64_t[kBlockSize / 64 + 1]());
    return m_readBuffer && m_marks ? 0 : -2;
}

void LogReader::releaseBuffer() {
    m_readBuffer.reset();
    m_marks.reset();
    m_held.reset();
    m_blockLength = 0;
}

int LogReader::seek(std::int32_t offset) {
    if (offset >= m_fileSize) refreshSize();
    if (offset < 0 || offset >= m_fileSize) return -1;
    m_readPos = offset;
    return 0;
}

bool LogReader::atEnd() {
    if (m_readPos < m_fileSize) return false;
    refreshSize();
    return m_readPos >= m_fileSize;
}

char* LogReader::readRawLine(char* buffer, std::size_t n) {
    return readRaw(buffer, n).length > 0 ? buffer : nullptr;
}

// Each pass takes the bytes up to the end of the block or the end known, whichever comes
// first, so that the file's size is looked at again only where the text known ends.
LogReader::RawPiece LogReader::readRaw(char* buffer, std::size_t n) {
    RawPiece piece;
    if (n < 2 || !m_readBuffer || atEnd()) return piece;
    bool lineEnded = false;
    while (!lineEnded && piece.length + 1 < n && !atEnd() && (inBlock() || loadBlock())) {
        const std::int32_t end = std::min(m_blockStart + m_blockLength, m_fileSize);
        RawCopy copy = copyRaw(std::string_view(m_readBuffer.get() + (m_readPos - m_blockStart),
                                                static_cast<std::size_t>(end - m_readPos)),
                               buffer + piece.length, n - 1 - piece.length);
        m_readPos += static_cast<std::int32_t>(copy.taken);
        piece.length += copy.stored;
        piece.plain = piece.plain && copy.plain;
        lineEnded = copy.lineEnded;
    }
    buffer[piece.length] = '\0';
    return piece;
}

std::string_view LogReader::readSpan(std::int32_t limit) {
    if (!m_readBuffer || m_readPos >= limit || atEnd() || !(inBlock() || loadBlock())) return {};
    const std::int32_t end = std::min({m_blockStart + m_blockLength, m_fileSize, limit});
    std::string_view span(m_readBuffer.get() + (m_readPos - m_blockStart),
                          static_cast<std::size_t>(end - m_readPos));
    m_readPos = end;
    return span;
}

std::string_view LogReader::buffered() const {
    if (!m_readBuffer || m_readPos >= m_fileSize || !inBlock()) return {};
    const std::int32_t end = std::min(m_blockStart + m_blockLength, m_fileSize);
    return {m_readBuffer.get() + (m_readPos - m_blockStart),
            static_cast<std::size_t>(end - m_readPos)};
}

// The marks are made for the whole block once a line asks, which costs less than looking at
// every line's bytes on their own.
std::size_t LogReader::cleanRun(std::size_t limit) {
    limit = std::min(limit, buffered().size());
    if (limit == 0) return 0;
    if (!m_marked) {
        markCleaningStops(
            std::string_view(m_readBuffer.get(), static_cast<std::size_t>(m_blockLength)),
            m_marks.get());
        m_marked = true;
    }
    const auto from = static_cast<std::size_t>(m_readPos - m_blockStart);
    // Most lines end within the 64 marks from `from` on, which the word it lies in and the
    // next hold; the marks have a word to spare past the block for this.
    const std::size_t word = from / 64;
    const std::size_t shift = from % 64;
    std::uint64_t ahead = m_marks[word] >> shift;
    if (shift != 0) ahead |= m_marks[word + 1] << (64 - shift);
    if (ahead != 0) return std::min(static_cast<std::size_t>(std::countr_zero(ahead)), limit);
    if (limit <= 64) return limit;
    std::size_t i = from;
    std::uint64_t bits = m_marks[i / 64] >> (i % 64);
    while (bits == 0 && (i = (i / 64 + 1) * 64) < from + limit) bits = m_marks[i / 64];
    if (bits == 0) return limit;
    return std::min(i + static_cast<std::size_t>(std::countr_zero(bits)) - from, limit);
}

void LogReader::unreadByte() {
    if (m_readPos > 0) --m_readPos;
}

// The size known at the open, or at the last look, is only where the terminal had got to.
void LogReader::refreshSize() {
    if (m_path.empty()) return;
    std::optional<FileStatus> st = m_files.status(m_path);
    if (st && !st->isDirectory) m_fileSize = offsetLimited(st->size);
}

bool LogReader::inBlock() const {
    return m_readPos >= m_blockStart && m_readPos - m_blockStart < m_blockLength;
}

bool LogReader::loadBlock() {
    m_blockStart = m_readPos - m_readPos % static_cast<std::int32_t>(kBlockSize);
    m_marked = false;
    if (m_holding && !m_held) m_held = m_files.openReader(m_path);
    std::int64_t got = m_held
                           ? m_held->readAt(m_blockStart, m_readBuffer.get(), kBlockSize)
                           : m_files.readAt(m_path, m_blockStart, m_readBuffer.get(), kBlockSize);
    m_blockLength = got > 0 && got <= static_cast<std::int64_t>(kBlockSize)
                        ? static_cast<std::int32_t>(got)
                        : 0;
    // A failed read, or a file cut short under the reader, ends the text here.
    if (inBlock()) return true;
    m_readPos = m_fileSize;
    return false;
}

namespace {

// Most lines lie whole in the buffered block, end in CR LF or LF and hold no other control
// byte: such a line is cleaned straight from the block, and what readRaw would do to it (drop
// the CR, store the line feed that cleaning then ends the text at) is known. Where the block's
// marks show nothing for the cleaner to change, cleaning is a copy. The bytes after the text
// are zero, as the general path leaves them. False when the line is not of that kind.
bool readPlainLine(LogReader& reader, char (&line)[kRecognizerLineBytes], bool promptCheck,
                   std::size_t& length) {
    constexpr std::size_t kMostText = kRecognizerLineBytes - 2;  // leaves room for the line feed
    std::string_view ahead = reader.buffered().substr(0, kMostText + 2);
    std::size_t unchanged = reader.cleanRun(ahead.size());
    std::size_t text = unchanged < ahead.size() && isControl(ahead[unchanged])
                           ? unchanged
                           : unchanged + controlFreeLength(ahead.substr(unchanged));
    if (text > kMostText || text == ahead.size()) return false;
    std::size_t end = ahead[text] == '\n' ? 1 : 0;
    if (end == 0 && ahead.substr(text).starts_with("\r\n")) end = 2;
    if (end == 0) return false;
    std::string_view kept = ahead.substr(0, text);
    if (promptCheck && kept.starts_with("next>")) return false;
    std::size_t cleaned = text;
    if (unchanged < text)
        cleaned = cleanLineCopy(kept, line).length;
    else if (ahead.size() == sizeof line)
        std::memcpy(line, ahead.data(), sizeof line);  // a fixed length copies fastest
    else
        std::memcpy(line, kept.data(), text);
    std::memset(line + cleaned, 0, sizeof line - cleaned);
    reader.skip(text + end);
    length = cleaned;
    return true;
}

}  // namespace

int readRecognizerLine(LogDocument& doc, char (&line)[kRecognizerLineBytes], bool promptCheck) {
    std::size_t length = 0;
    return readRecognizerLine(doc, line, promptCheck, length);
}

int readRecognizerLine(LogDocument& doc, char (&line)[kRecognizerLineBytes], bool promptCheck,
                       std::size_t& length) {
    if (readPlainLine(doc.reader, line, promptCheck, length)) return 0;
    std::memset(line, 0, sizeof line);
    length = doc.reader.readRaw(line, sizeof line).length;
    if (length == 0) return 1;
    std::size_t last = kRecognizerLineBytes - 2;
    if (length == last + 1 && isLeadByteAt(std::string_view(line, length), last)) {
        line[last] = '\0';
        length = last;
        doc.reader.unreadByte();
    }
    if (promptCheck && isPromptLine(std::string_view(line, length))) return 2;
    CleanedLine cleaned = cleanLine(line, length);
    length = cleaned.length;
    if (cleaned.ended == 0) --doc.lineCount;
    return 0;
}

int readScriptLine(LogDocument& doc, char (&line)[kScriptLineBytes]) {
    std::memset(line, 0, sizeof line);
    std::size_t length = doc.reader.readRaw(line, sizeof line).length;
    if (length == 0) return 1;
    if (cleanLine(line, length).ended == 0) --doc.lineCount;
    return 0;
}

std::string cannotOpenMessage(const LogReader& reader, std::string_view path) {
    std::string message = formatMessage(sjis(kMsgCannotOpen), legibleName(path));
    if (!reader.failure().empty()) message += "\n" + reader.failure();
    return message;
}

int switchToNodeFile(LogDocument& doc, const TitleNode& node, std::int32_t offset) {
    if (node.fileIndex != doc.currentFile) {
        doc.reader.releaseBuffer();
        std::string path = pathOfFile(doc, node.fileIndex);
        // Until a file is open again no node's file counts as the current one.
        doc.currentFile = 0;
        if (path.empty() || path.size() >= sizeof doc.filePath) return -1;
        std::memcpy(doc.filePath, path.c_str(), path.size() + 1);
        copyBounded(doc.fileName, sizeof doc.fileName, doc.platform.paths.fileName(path));
        if (doc.reader.open(path) != 0) return -1;
        doc.currentFile = node.fileIndex;
    }
    return doc.reader.seek(offset);
}

}  // namespace kelm
