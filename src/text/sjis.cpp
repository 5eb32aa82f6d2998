#include "text/sjis.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "text/byte_lanes.h"
#include "text/cleaning_marks.h"

namespace kelm {

namespace {

constexpr unsigned char kBackspace = 0x08;

unsigned char byteAt(std::string_view text, std::size_t i) {
    return static_cast<unsigned char>(text[i]);
}

// The index of the first lane set, or kLanes.
std::size_t firstLane(Lanes set) {
    return std::min<std::size_t>(static_cast<std::size_t>(std::countr_zero(laneMask(set))), kLanes);
}

// text[at, at + 16) and the bytes one further on.
struct Chunk {
    Lanes bytes;
    Lanes next;
};

Chunk chunkAt(const char* text, std::size_t at) {
    return {lanesAt(text + at), lanesAt(text + at + 1)};
}

// The bytes that cleaning may change: control bytes, and those above 0xDF but a lead byte
// that a trail byte follows. Such a lead byte stays, whether it starts a character or ends
// one.
Lanes changeable(const Chunk& chunk) {
    const Lanes& b = chunk.bytes;
    const Lanes& n = chunk.next;
    Lanes trailNext = ((n >= 0x40) & (n <= 0x7E)) | ((n >= 0x80) & (n <= 0xFC));
    return (b < 0x20) | ((b > 0xDF) & ~((b <= 0xFC) & trailNext));
}

// Finds where cleaning first changes a text. Only the bytes it may change are looked at one by
// one: of those a lead byte stays as the end of a character, which the lead bytes before it
// tell, counted from the last character start known.
class ChangeScan {
public:
    explicit ChangeScan(std::string_view text) : m_text(text) {}

    // The first byte changed, at a character boundary, or the length. The chunks hold the byte
    // after each of theirs, so the last one ends a byte before the text's end and starts among
    // bytes already looked at.
    std::size_t firstChange() {
        const std::size_t length = m_text.size();
        std::size_t at = 0;
        for (; at + kLanes < length; at += kLanes)
            if (changesIn(at, 0)) return m_change;
        if (length > kLanes) {
            std::size_t last = length - kLanes - 1;
            if (changesIn(last, at - last)) return m_change;
            at = length - 1;
        }
        for (; at < length; ++at)
            if (cleaningMayChange(m_text, at) && changes(at)) return at;
        return length;
    }

private:
    // Looks at the chunk at `at` from its lane `from` on.
    bool changesIn(std::size_t at, std::size_t from) {
        Lanes left = changeable(chunkAt(m_text.data(), at)) &
                     (kLaneIndex >= static_cast<unsigned char>(from));
        for (std::size_t lane = firstLane(left); lane < kLanes; lane = firstLane(left)) {
            if (changes(at + lane)) {
                m_change = at + lane;
                return true;
            }
            left &= kLaneIndex > static_cast<unsigned char>(lane);
        }
        return false;
    }

    // Of a byte that cleaning may change.
    bool changes(std::size_t i) {
        if (!isLeadByte(byteAt(m_text, i)) || !leadByteBefore(m_text, m_start, i)) return true;
        m_start = i + 1;
        return false;
    }

    std::string_view m_text;
    std::size_t m_start = 0;  // a character starts here
    std::size_t m_change = 0;
};

}  // namespace

bool isDoubleByteAt(std::string_view text, std::size_t i) {
    return i + 1 < text.size() && isLeadByte(byteAt(text, i)) && isTrailByte(byteAt(text, i + 1));
}

std::string_view cutToBytes(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    std::size_t i = 0;
    while (i < maxBytes) {
        std::size_t width = isDoubleByteAt(text, i) ? 2 : 1;
        if (i + width > maxBytes) break;
        i += width;
    }
    return text.substr(0, i);
}

void copyBounded(char* field, std::size_t fieldSize, std::string_view text) {
    if (fieldSize == 0) return;
    std::string_view kept = cutToBytes(text, fieldSize - 1);
    if (!kept.empty()) std::memcpy(field, kept.data(), kept.size());
    field[kept.size()] = '\0';
}

std::size_t findChar(std::string_view text, char c, std::size_t from) {
    for (std::size_t i = from; i < text.size();) {
        if (isDoubleByteAt(text, i)) {
            i += 2;
            continue;
        }
        if (text[i] == c) return i;
        ++i;
    }
    return std::string_view::npos;
}

bool leadByteBefore(std::string_view text, std::size_t from, std::size_t i) {
    std::size_t leads = 0;
    while (i - leads > from && isLeadByte(byteAt(text, i - leads - 1))) ++leads;
    return leads % 2 == 1;
}

// The last chunk ends at the text's end, leaving aside the bytes that the one before has seen.
std::size_t controlFreeLength(std::string_view text) {
    const char* bytes = text.data();
    std::size_t i = 0;
    for (; i + kLanes <= text.size(); i += kLanes)
        if (std::size_t lane = firstLane(lanesAt(bytes + i) < 0x20); lane < kLanes) return i + lane;
    if (i == text.size()) return i;
    if (text.size() < kLanes) {
        while (i < text.size() && byteAt(text, i) >= 0x20) ++i;
        return i;
    }
    std::size_t last = text.size() - kLanes;
    Lanes seen = kLaneIndex < static_cast<unsigned char>(i - last);
    return last + firstLane((lanesAt(bytes + last) < 0x20) & ~seen);
}

char asciiOfFullWidth(unsigned char lead, unsigned char trail) {
    if (lead != 0x82) return 0;
    if (trail >= 0x4F && trail <= 0x58) return static_cast<char>('0' + (trail - 0x4F));
    if (trail >= 0x60 && trail <= 0x79) return static_cast<char>('A' + (trail - 0x60));
    if (trail >= 0x81 && trail <= 0x9A) return static_cast<char>('a' + (trail - 0x81));
    return 0;
}

std::string upperCased(std::string_view text) {
    std::string out(text);
    for (std::size_t i = 0; i < out.size();) {
        unsigned char c = byteAt(out, i);
        if (isDoubleByteAt(out, i)) {
            unsigned char t = byteAt(out, i + 1);
            char ascii = asciiOfFullWidth(c, t);
            if (ascii >= 'a' && ascii <= 'z')
                out[i + 1] = static_cast<char>(0x60 + (ascii - 'a'));  // Ａ is 0x82 0x60
            i += 2;
            continue;
        }
        if (c >= 'a' && c <= 'z') out[i] = static_cast<char>(c - 'a' + 'A');
        ++i;
    }
    return out;
}

// No byte is written before it has been read, so that `to` may be where text lies.
CleanedLine cleanLineCopy(std::string_view text, char* to) {
    const char* from = text.data();
    const std::size_t length = text.size();
    std::size_t kept = ChangeScan(text).firstChange();
    if (to != from && kept > 0) std::memcpy(to, from, kept);
    int ended = 0;
    for (std::size_t i = kept; i < length && from[i] != '\0'; ++i) {
        auto c = static_cast<unsigned char>(from[i]);
        if (c == '\n' || c == '\r') {
            ended = 1;
            break;
        }
        if (isLeadByte(c) && i + 1 < length &&
            isTrailByte(static_cast<unsigned char>(from[i + 1]))) {
            to[kept++] = from[i];
            to[kept++] = from[++i];
        } else if (c == kBackspace) {
            if (kept > 0)
                --kept;
            else
                to[kept++] = ' ';
        } else if (c < 0x20 || c > 0xDF) {
            to[kept++] = ' ';
        } else {
            to[kept++] = from[i];
        }
    }
    to[kept] = '\0';
    return {kept, ended};
}

CleanedLine cleanLine(char* text, std::size_t length) {
    return cleanLineCopy(std::string_view(text, length), text);
}

int cleanLine(char* text) {
    return cleanLine(text, std::strlen(text)).ended;
}

int cleanLine(std::string& text) {
    CleanedLine cleaned = cleanLine(text.data(), text.size());
    text.resize(cleaned.length);
    return cleaned.ended;
}

std::string formatMessage(std::string_view pattern, std::string_view arg) {
    std::string out;
    for (std::size_t i = findChar(pattern, '%'); i != std::string_view::npos;
         i = findChar(pattern, '%', i + 1)) {
        if (i + 1 < pattern.size() && pattern[i + 1] == 's') {
            out.append(pattern.substr(0, i)).append(arg).append(pattern.substr(i + 2));
            return out;
        }
    }
    return std::string(pattern);
}

}  // namespace kelm
