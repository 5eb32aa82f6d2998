#include "views/search_hits.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "document/cut_filter.h"
#include "document/item_text.h"
#include "document/log_document.h"
#include "text/byte_lanes.h"
#include "text/sjis.h"
#include "views/search_prefilter.h"

namespace kelm {

namespace {

// Line i of the cleaned lines is searched with line i + 1 behind it, so that a word broken
// over them is found once. A match found there could start at its place in the whole text
// too, so only the lines holding such a place are searched.
int hitsInLines(std::string_view text, const std::vector<std::size_t>& lineEnds,
                const SearchPattern& pattern) {
    int hits = 0;
    std::size_t line = 0;
    for (std::size_t at = pattern.nextPossibleStart(text, 0); at != std::string_view::npos;
         at = pattern.nextPossibleStart(text, lineEnds[line++])) {
        while (lineEnds[line] <= at) ++line;
        const std::size_t start = line == 0 ? 0 : lineEnds[line - 1];
        const std::size_t end = lineEnds[std::min(line + 1, lineEnds.size() - 1)];
        hits += pattern.count(text.substr(start, end - start), lineEnds[line] - start);
    }
    return hits;
}

// The bytes above 0xDF that cleaning may turn into blanks: all but lead bytes followed by a
// trail byte, which may start a character. Cleaning itself tells for those that are flagged.
Lanes mayChange(Lanes bytes, Lanes next) {
    const Lanes trailNext = (next >= 0x40) & (next != 0x7F) & (next <= 0xFC);
    return (bytes > 0xDF) & ~((bytes <= 0xFC) & trailNext);
}

// Splits the bytes of an item into lines while every line is plain: its bytes but a CR before
// the line feed are no control bytes and fewer than a display row, so that the display line
// is the line itself and the lines are those the store would hold. The lines are cleaned end
// to end into one text; with raw given they are also kept there as the store would hold them,
// each with its line feed, for a cut table to see.
class PlainLines {
public:
    PlainLines(CleanedText& cleaned, std::vector<std::size_t>& lineEnds, RawLines* raw)
        : m_cleaned(cleaned), m_lineEnds(lineEnds), m_raw(raw) {
        m_cleaned.clear();
        m_lineEnds.clear();
        if (m_raw != nullptr) m_raw->clear();
    }

    // False at the first line that is not plain.
    bool feed(std::string_view bytes) {
        while (!bytes.empty()) {
            std::size_t taken = m_partLength == 0 ? takeWholeLines(bytes) : 0;
            if (taken == kNotPlain) return false;
            bytes.remove_prefix(taken);
            if (bytes.empty()) break;
            taken = takeLineByParts(bytes);
            if (taken == kNotPlain) return false;
            bytes.remove_prefix(taken);
        }
        return true;
    }

    // An item ending inside a line is left to the store, which reads on where it ends.
    bool complete() const { return m_partLength == 0; }

private:
    static constexpr std::size_t kRowBytes = ItemText::kLineBytes - 1;
    static constexpr std::size_t kNotPlain = std::string_view::npos;

    // The whole lines at the start of bytes, found and copied 16 bytes at a time while a chunk
    // and the byte after it lie in bytes; the bytes taken. The chunks copied beyond a line's
    // end are overwritten by the next line.
    std::size_t takeWholeLines(std::string_view bytes) {
        const char* in = bytes.data();
        char* out = m_cleaned.room(bytes.size());
        std::size_t written = 0;
        std::size_t lineStart = 0;
        Lanes changeable = {};
        for (std::size_t k = 0; k + kLanes < bytes.size();) {
            const Lanes chunk = lanesAt(in + k);
            storeLanes(out + written + (k - lineStart), chunk);
            const Lanes next = lanesAt(in + k + 1);
            const std::uint32_t controls = laneMask(chunk < 0x20);
            if (controls == 0) {
                if (k + kLanes - lineStart >= kRowBytes) return kNotPlain;
                changeable |= mayChange(chunk, next);
                k += kLanes;
                continue;
            }
            const auto lane = static_cast<unsigned>(std::countr_zero(controls));
            changeable |= mayChange(chunk, next) & (kLaneIndex < static_cast<unsigned char>(lane));
            const std::size_t end = k + lane;
            const std::size_t length = end - lineStart;
            const bool crlf = in[end] == '\r' && in[end + 1] == '\n';
            if ((!crlf && in[end] != '\n') || length >= kRowBytes ||
                m_lineEnds.size() == static_cast<std::size_t>(kMaxItemLines))
                return kNotPlain;
            keepRaw(bytes.substr(lineStart, length));
            written += anyLane(changeable)
                           ? cleanLineCopy(bytes.substr(lineStart, length), out + written).length
                           : length;
            m_lineEnds.push_back(m_cleaned.size() + written);
            changeable = Lanes{};
            lineStart = k = end + (crlf ? 2 : 1);
        }
        m_cleaned.commit(written);
        return lineStart;
    }

    // The same a line at a time, holding the part of a line that runs on into the next bytes.
    std::size_t takeLineByParts(std::string_view bytes) {
        const auto* lineFeed =
            static_cast<const char*>(std::memchr(bytes.data(), '\n', bytes.size()));
        const std::size_t n =
            lineFeed != nullptr ? static_cast<std::size_t>(lineFeed - bytes.data()) : bytes.size();
        if (m_partLength + n > sizeof m_part) return kNotPlain;
        std::memcpy(m_part + m_partLength, bytes.data(), n);
        m_partLength += n;
        if (lineFeed == nullptr) return n;
        std::string_view line(m_part, m_partLength);
        m_partLength = 0;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.size() >= kRowBytes || controlFreeLength(line) != line.size()) return kNotPlain;
        keepRaw(line);
        return add(cleanLineCopy(line, m_cleaned.room(line.size())).length) ? n + 1 : kNotPlain;
    }

    // Takes the cleaned line written at the room's start.
    bool add(std::size_t cleanedLength) {
        if (m_lineEnds.size() == static_cast<std::size_t>(kMaxItemLines)) return false;
        m_cleaned.commit(cleanedLength);
        m_lineEnds.push_back(m_cleaned.size());
        return true;
    }

    void keepRaw(std::string_view line) {
        if (m_raw != nullptr) m_raw->add(line);
    }

    CleanedText& m_cleaned;
    std::vector<std::size_t>& m_lineEnds;
    RawLines* m_raw;
    char m_part[kRowBytes];  // a line begun in the bytes before, with its CR
    std::size_t m_partLength = 0;
};

// The stored lines cleaned end to end into the buffers given, and counted.
int countStored(const ItemText& text, const SearchPattern& pattern, CleanedText& cleaned,
                std::vector<std::size_t>& lineEnds) {
    cleaned.clear();
    lineEnds.clear();
    for (int i = 0; i < text.lineCount(); ++i) {
        const std::string_view line = text.line(i);
        cleaned.commit(cleanLineCopy(line, cleaned.room(line.size())).length);
        lineEnds.push_back(cleaned.size());
    }
    return hitsInLines(cleaned.text(), lineEnds, pattern);
}

}  // namespace

int countHits(const ItemText& text, const SearchPattern& pattern) {
    if (pattern.empty()) return 0;
    CleanedText cleaned;
    std::vector<std::size_t> lineEnds;
    return countStored(text, pattern, cleaned, lineEnds);
}

int itemHits(LogDocument& doc, const TitleNode& node, const SearchPattern& pattern,
             const Settings& settings) {
    if (readItemText(doc, &node, true, settings) == 0) return 0;
    return countHits(doc.itemText, pattern);
}

void CleanedText::grow(std::size_t bytes) {
    const std::size_t capacity = std::max(2 * m_capacity, m_size + bytes + kRoom + 4096);
    auto grown = std::make_unique<char[]>(capacity);
    if (m_size > 0) std::memcpy(grown.get(), m_bytes.get(), m_size);
    m_bytes = std::move(grown);
    m_capacity = capacity;
}

void RawLines::add(std::string_view line) {
    m_starts.push_back(m_bytes.size());
    char* to = m_bytes.room(line.size() + 1);
    std::memcpy(to, line.data(), line.size());
    to[line.size()] = '\n';
    m_bytes.commit(line.size() + 1);
}

std::string_view RawLines::line(std::size_t i) const {
    const std::size_t end = i + 1 < m_starts.size() ? m_starts[i + 1] : m_bytes.size();
    return m_bytes.text().substr(m_starts[i], end - m_starts[i]);
}

ItemHitCounter::ItemHitCounter(LogDocument& doc, const SearchPattern& pattern,
                               const Settings& settings)
    : m_doc(doc),
      m_pattern(pattern),
      m_settings(settings),
      m_takenFirstBytes(firstBytesTaken(doc.cutTable)) {
    m_doc.reader.holdOpen();
}

ItemHitCounter::~ItemHitCounter() {
    m_doc.reader.letGo();
}

int ItemHitCounter::hits(const TitleNode& node) {
    int hits = plainHits(node);
    m_unstored = hits >= 0 ? &node : nullptr;
    if (hits < 0) hits = itemHits(m_doc, node, m_pattern, m_settings);
    m_lastHit = hits > 0;
    return hits;
}

void ItemHitCounter::finish() {
    if (m_unstored != nullptr) readItemText(m_doc, m_unstored, true, m_settings);
    m_unstored = nullptr;
}

// Items without text, read to the file's end or failing to open are the store's: its reading
// also clears it or leaves it as they make it.
int ItemHitCounter::plainHits(const TitleNode& node) {
    if (m_pattern.empty() || node.endOffset == 0 || node.endOffset <= node.startOffset) return -1;
    if (switchToNodeFile(m_doc, node, node.startOffset) < 0) return -1;
    const std::string_view bytes = itemBytes(node);
    if (bytes.empty()) return -1;
    // Where the item before held a match, this one likely does too: the pass over it would
    // only add to its count.
    if (!m_lastHit && surelyWithoutMatch(bytes, m_pattern)) return 0;
    const bool cut = m_doc.cutTable.mode != 0;
    PlainLines lines(m_cleaned, m_lineEnds, cut ? &m_raw : nullptr);
    if (!lines.feed(bytes) || !lines.complete()) return -1;
    return cut ? cutHits(node) : hitsInLines(m_cleaned.text(), m_lineEnds, m_pattern);
}

// An item running on past the block read is joined from the blocks, so that it is searched
// as any other; the copy costs less than cleaning it to find it holds nothing.
std::string_view ItemHitCounter::itemBytes(const TitleNode& node) {
    LogReader& reader = m_doc.reader;
    std::string_view bytes = reader.readSpan(node.endOffset);
    if (bytes.empty() || reader.tell() >= node.endOffset) return bytes;
    m_joined.clear();
    for (; !bytes.empty(); bytes = reader.readSpan(node.endOffset)) {
        std::memcpy(m_joined.room(bytes.size()), bytes.data(), bytes.size());
        m_joined.commit(bytes.size());
        if (reader.tell() >= node.endOffset) return m_joined.text();
    }
    return {};
}

// Plain lines that no row of the cut table takes stay as they are, but for those the table's
// mode drops at the item's end; otherwise they go through the cut table into a store of the
// counter's own, as the item reader would put them into the document's.
int ItemHitCounter::cutHits(const TitleNode& node) {
    const CutTable& table = m_doc.cutTable;
    const auto lines = static_cast<int>(m_raw.size());
    for (std::size_t i = 0; i < m_raw.size(); ++i) {
        const std::string_view line = m_raw.line(i);
        if (m_takenFirstBytes[static_cast<unsigned char>(line[0])] && rowTakes(table, line))
            return storedCutHits(node);
    }
    const int kept = keptBeforeTrailing(table, node.kind, true, lines, [this](int i) {
        return m_raw.line(static_cast<std::size_t>(i));
    });
    if (kept == 0) return 0;
    m_lineEnds.resize(static_cast<std::size_t>(kept));
    return hitsInLines(m_cleaned.text().substr(0, m_lineEnds.back()), m_lineEnds, m_pattern);
}

int ItemHitCounter::storedCutHits(const TitleNode& node) {
    m_cut.clear();
    CutFilter filter(m_cut, m_doc.cutTable);
    for (std::size_t i = 0; i < m_raw.size() && !filter.full(); ++i) filter.accept(m_raw.line(i));
    filter.finish(node.kind, true);
    return countStored(m_cut, m_pattern, m_cleaned, m_lineEnds);
}

}  // namespace kelm
