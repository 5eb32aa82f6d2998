#include "text/cleaning_marks.h"

#include <bit>
#include <cstring>

#include "text/byte_lanes.h"
#include "text/sjis.h"

namespace kelm {

namespace {

// A byte is marked below 0x20, and above 0xDF unless it is at most 0xFC and a trail byte
// follows it. The lanes compare as signed bytes, which takes one instruction where unsigned
// ones take two; flipping the top bit keeps the bytes' order.
constexpr signed char kFlip = -128;
constexpr signed char kBelowControl = 0x20 - 128;
constexpr signed char kAboveHigh = static_cast<signed char>(0xDF - 128);
constexpr signed char kPastLead = static_cast<signed char>(0xFD - 128);
constexpr signed char kBelowTrail = 0x3F - 128;
constexpr signed char kBetweenTrails = 0x7F - 128;

std::uint64_t marksOfBytes(std::string_view text, std::size_t from) {
    std::uint64_t bits = 0;
    for (std::size_t i = from; i < text.size() && i < from + 64; ++i)
        bits |= static_cast<std::uint64_t>(cleaningMayChange(text, i)) << (i - from);
    return bits;
}

// The lanes of one pass over bytes b, with the bytes one further on in n.
template <class V>
V markedLanes(V b, V n) {
    b ^= kFlip;
    n ^= kFlip;
    V trailNext =
        ((n > kBelowTrail) & (n < kBetweenTrails)) | ((n > kBetweenTrails) & (n < kPastLead));
    return (b < kBelowControl) | ((b > kAboveHigh) & ~((b < kPastLead) & trailNext));
}

using Narrow = signed char __attribute__((vector_size(16)));

Narrow narrowAt(const char* bytes) {
    return std::bit_cast<Narrow>(lanesAt(bytes));
}

std::uint64_t narrowBits(Narrow set) {
    return laneMask(std::bit_cast<Lanes>(set));
}

// The words whose 64 bytes and the byte after them lie in text; the rest go byte by byte.
std::size_t wholeWords(std::string_view text) {
    return text.size() > 64 ? (text.size() - 1) / 64 : 0;
}

void markNarrow(const char* text, std::size_t words, std::uint64_t* marks) {
    for (std::size_t word = 0; word < words; ++word) {
        std::uint64_t bits = 0;
        for (std::size_t at = 0; at < 64; at += sizeof(Narrow)) {
            const char* bytes = text + 64 * word + at;
            bits |= narrowBits(markedLanes(narrowAt(bytes), narrowAt(bytes + 1))) << at;
        }
        marks[word] = bits;
    }
}

#if defined(KELM_WIDE_LANES)
using Wide = signed char __attribute__((vector_size(32)));

KELM_WIDE void markWide(const char* text, std::size_t words, std::uint64_t* marks) {
    for (std::size_t word = 0; word < words; ++word) {
        std::uint64_t bits = 0;
        for (std::size_t at = 0; at < 64; at += sizeof(Wide)) {
            const char* bytes = text + 64 * word + at;
            // markedLanes spelt out: a wide vector passed to a function needs AVX's ABI.
            Wide b, n;
            std::memcpy(&b, bytes, sizeof b);
            std::memcpy(&n, bytes + 1, sizeof n);
            b ^= kFlip;
            n ^= kFlip;
            Wide trailNext = ((n > kBelowTrail) & (n < kBetweenTrails)) |
                             ((n > kBetweenTrails) & (n < kPastLead));
            Wide set = (b < kBelowControl) | ((b > kAboveHigh) & ~((b < kPastLead) & trailNext));
            bits |= static_cast<std::uint64_t>(laneMask(__builtin_bit_cast(WideLanes, set))) << at;
        }
        marks[word] = bits;
    }
}
#endif

}  // namespace

bool cleaningMayChange(std::string_view text, std::size_t i) {
    auto c = static_cast<unsigned char>(text[i]);
    bool trailNext = i + 1 < text.size() && isTrailByte(static_cast<unsigned char>(text[i + 1]));
    return c < 0x20 || (c > 0xDF && !(c <= 0xFC && trailNext));
}

MarkLanes widestMarkLanes() {
#if defined(KELM_WIDE_LANES)
    return wideLanesSupported() ? MarkLanes::Wide : MarkLanes::Narrow;
#else
    return MarkLanes::Narrow;
#endif
}

void markCleaningStops(std::string_view text, std::uint64_t* marks) {
    markCleaningStops(text, marks, widestMarkLanes());
}

void markCleaningStops(std::string_view text, std::uint64_t* marks, MarkLanes lanes) {
    const std::size_t words = wholeWords(text);
#if defined(KELM_WIDE_LANES)
    if (lanes == MarkLanes::Wide)
        markWide(text.data(), words, marks);
    else
#endif
        markNarrow(text.data(), words, marks);
    (void)lanes;
    for (std::size_t word = words; 64 * word < text.size(); ++word)
        marks[word] = marksOfBytes(text, 64 * word);
}

}  // namespace kelm
