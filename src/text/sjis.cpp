#include "text/sjis.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace kelm {

namespace {

constexpr unsigned char kBackspace = 0x08;

unsigned char byteAt(std::string_view text, std::size_t i) {
    return static_cast<unsigned char>(text[i]);
}

// Texts are scanned 16 bytes at a time in the compiler's vector type; a comparison of lanes
// sets all the bits of those for which it holds.
using Lanes = unsigned char __attribute__((vector_size(16)));
constexpr std::size_t kLanes = sizeof(Lanes);
constexpr Lanes kLaneIndex = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

Lanes lanesAt(const char* bytes) {
    Lanes lanes;
    std::memcpy(&lanes, bytes, kLanes);
    return lanes;
}

// The index of the first lane set, or kLanes.
std::size_t firstLane(Lanes set) {
    std::uint64_t half[2];
    std::memcpy(half, &set, sizeof half);
    for (std::size_t h = 0; h < 2; ++h) {
        if (half[h] == 0) continue;
        int bit = std::endian::native == std::endian::little ? std::countr_zero(half[h])
                                                               : std::countl_zero(half[h]);
        return 8 * h + static_cast<std::size_t>(bit) / 8;
    }
    return kLanes;
}

// text[at, at + 16) and the bytes one further on, blanks past length.
struct Chunk {
    Lanes bytes;
    Lanes next;
};

Chunk chunkAt(const char* text, std::size_t at, std::size_t length) {
    if (length - at > kLanes) return {lanesAt(text + at), lanesAt(text + at + 1)};
    char padded[kLanes + 1];
    std::memset(padded, ' ', sizeof padded);
    std::memcpy(padded, text + at, length - at);
    return {lanesAt(padded), lanesAt(padded + 1)};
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

// Whether text[i] is the trail byte of a character, counting from `from`, where one starts:
// lead bytes are trail bytes too, so a run of them pairs up.
bool endsPair(const char* text, std::size_t from, std::size_t i) {
    std::size_t leads = 0;
    while (i - leads > from && isLeadByte(static_cast<unsigned char>(text[i - leads - 1]))) ++leads;
    return leads % 2 == 1;
}

// The start of text that cleaning leaves as it is, up to a character boundary. Of the bytes it
// may change only a lead byte without a trail byte after it stays, as the end of a character.
std::size_t untouchedLength(const char* text, std::size_t length) {
    std::size_t boundary = 0;
    for (std::size_t at = 0; at < length; at += kLanes) {
        Lanes left = changeable(chunkAt(text, at, length));
        for (std::size_t lane = firstLane(left); lane < kLanes; lane = firstLane(left)) {
            std::size_t i = at + lane;
            if (!isLeadByte(static_cast<unsigned char>(text[i])) || !endsPair(text, boundary, i))
                return i;
            boundary = i + 1;
            left &= kLaneIndex > static_cast<unsigned char>(lane);
        }
    }
    return length;
}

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

std::size_t controlFreeLength(std::string_view text) {
    std::size_t i = 0;
    for (; i + kLanes <= text.size(); i += kLanes)
        if (std::size_t lane = firstLane(lanesAt(text.data() + i) < 0x20); lane < kLanes)
            return i + lane;
    while (i < text.size() && byteAt(text, i) >= 0x20) ++i;
    return i;
}

// Lane by lane, so that the bytes are read once.
std::size_t copyControlFree(std::string_view text, char* to) {
    std::size_t i = 0;
    for (; i + kLanes <= text.size(); i += kLanes) {
        Lanes lanes = lanesAt(text.data() + i);
        std::size_t lane = firstLane(lanes < 0x20);
        if (lane < kLanes) {
            std::memcpy(to + i, text.data() + i, lane);
            return i + lane;
        }
        std::memcpy(to + i, &lanes, kLanes);
    }
    for (; i < text.size() && byteAt(text, i) >= 0x20; ++i) to[i] = text[i];
    return i;
}

std::string upperCased(std::string_view text) {
    std::string out(text);
    for (std::size_t i = 0; i < out.size();) {
        unsigned char c = byteAt(out, i);
        if (isDoubleByteAt(out, i)) {
            unsigned char t = byteAt(out, i + 1);
            if (c == 0x82 && t >= 0x81 && t <= 0x9A) out[i + 1] = static_cast<char>(t - 0x21);
            i += 2;
            continue;
        }
        if (c >= 'a' && c <= 'z') out[i] = static_cast<char>(c - 'a' + 'A');
        ++i;
    }
    return out;
}

// Reads from `from` and writes to `to`, which may be the same: no byte is written before it
// has been read.
CleanedLine cleanLineCopy(std::string_view text, char* to) {
    const char* from = text.data();
    const std::size_t length = text.size();
    std::size_t kept = untouchedLength(from, length);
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
