#include "views/search_prefilter.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "document/item_text.h"
#include "text/byte_lanes.h"
#include "text/sjis.h"

namespace kelm {

namespace {

constexpr std::size_t kRowBytes = ItemText::kLineBytes - 1;
constexpr std::size_t kBlock = 4 * kLanes;

// SSE2 compares bytes as signed only. Adding 0x80 - lo to the bytes makes those from lo on
// compare as signed from -0x80 on, so that a range of bytes is one comparison.
using SignedLanes = signed char __attribute__((vector_size(16)));

SignedLanes from(Lanes bytes, unsigned char lo) {
    return std::bit_cast<SignedLanes>(bytes + static_cast<unsigned char>(0x80 - lo));
}

constexpr signed char atMost(unsigned char lo, unsigned char hi) {
    return static_cast<signed char>(hi - lo - 0x80);
}

// The bytes outside lo..hi.
Lanes outside(Lanes bytes, unsigned char lo, unsigned char hi) {
    return std::bit_cast<Lanes>(from(bytes, lo) > atMost(lo, hi));
}

// One bit a byte for 64 bytes of an item, read with the byte after them: the line feeds, and
// the bytes that keep the item from being passed over unsearched.
struct BlockBits {
    std::uint64_t lineFeeds = 0;
    std::uint64_t flagged = 0;
};

// Flagged are the control bytes but line ends; the bytes above 0xDF that cleaning may turn
// into blanks, all but lead bytes followed by a trail byte; and the places where a first form
// of the pattern starts or, followed by no trail byte (a line end among them), could start
// once the line is joined to a later one. Each is looked at more closely.
[[gnu::always_inline]] inline BlockBits blockBits(const char* p, const SearchPattern& pattern) {
    BlockBits bits;
    for (std::size_t c = 0; c < 4; ++c) {
        const Lanes bytes = lanesAt(p + c * kLanes);
        const Lanes next = lanesAt(p + c * kLanes + 1);
        const Lanes lineFeed = bytes == '\n';
        const Lanes lineEnd = lineFeed | ((bytes == '\r') & (next == '\n'));
        const Lanes noTrailNext = outside(next, 0x40, 0xFC) | (next == 0x7F);
        const Lanes high = outside(bytes, 0x00, 0xDF);
        const Lanes flagged = (outside(bytes, 0x20, 0xFC) & ~lineEnd) | (high & noTrailNext) |
                              pattern.firstFormLanes(bytes, next, noTrailNext);
        bits.lineFeeds |= std::uint64_t{laneMask(lineFeed)} << (c * kLanes);
        bits.flagged |= std::uint64_t{laneMask(flagged)} << (c * kLanes);
    }
    return bits;
}

#if KELM_WIDE_LANES
using SignedWideLanes = signed char __attribute__((vector_size(32)));

KELM_WIDE WideLanes outside(WideLanes bytes, unsigned char lo, unsigned char hi) {
    // The builtin, since std::bit_cast is compiled without AVX.
    const auto shifted =
        __builtin_bit_cast(SignedWideLanes, bytes + static_cast<unsigned char>(0x80 - lo));
    return __builtin_bit_cast(WideLanes, shifted > atMost(lo, hi));
}

// The same 32 bytes at a time.
KELM_WIDE BlockBits wideBlockBits(const char* p, const SearchPattern& pattern) {
    BlockBits bits;
    for (std::size_t c = 0; c < 2; ++c) {
        const WideLanes bytes = wideLanesAt(p + c * kWideLanes);
        const WideLanes next = wideLanesAt(p + c * kWideLanes + 1);
        const WideLanes lineFeed = bytes == '\n';
        const WideLanes lineEnd = lineFeed | ((bytes == '\r') & (next == '\n'));
        const WideLanes noTrailNext = outside(next, 0x40, 0xFC) | (next == 0x7F);
        const WideLanes high = outside(bytes, 0x00, 0xDF);
        const WideLanes flagged = (outside(bytes, 0x20, 0xFC) & ~lineEnd) | (high & noTrailNext) |
                                  pattern.firstFormLanes(bytes, next, noTrailNext);
        bits.lineFeeds |= std::uint64_t{laneMask(lineFeed)} << (c * kWideLanes);
        bits.flagged |= std::uint64_t{laneMask(flagged)} << (c * kWideLanes);
    }
    return bits;
}
#endif

using BlockScan = BlockBits (*)(const char* p, const SearchPattern& pattern);

// The 64 bytes from k on, or the last ones from a copy with room for the lanes read past them.
template <BlockScan scan>
[[gnu::always_inline]] inline BlockBits blockBitsAt(std::string_view item, std::size_t k,
                                                    const SearchPattern& pattern) {
    if (k + kBlock < item.size()) return scan(item.data() + k, pattern);
    char last[kBlock + kLanes] = {};
    const std::size_t left = item.size() - k;
    std::memcpy(last, item.data() + k, left);
    BlockBits bits = scan(last, pattern);
    const std::uint64_t inItem =
        left == kBlock ? ~std::uint64_t{0} : (std::uint64_t{1} << left) - 1;
    bits.lineFeeds &= inItem;
    bits.flagged &= inItem;
    return bits;
}

// A byte above 0xDF that starts a character is made a blank unless it leads a double-byte
// one. A character starts after the last byte that is no lead byte, which a line end is, and
// after every pair of lead bytes since.
bool cleaningChanges(std::string_view item, std::size_t p) {
    if (leadByteBefore(item, 0, p) && isTrailByte(static_cast<unsigned char>(item[p])))
        return false;
    return !isDoubleByteAt(item, p);
}

bool harmless(std::string_view item, std::size_t p, const SearchPattern& pattern) {
    const auto c = static_cast<unsigned char>(item[p]);
    return c >= 0x20 && (c <= 0xDF || !cleaningChanges(item, p)) &&
           !pattern.mayStartInLine(item, p);
}

template <BlockScan scan>
[[gnu::always_inline]] inline bool withoutMatch(std::string_view item,
                                                const SearchPattern& pattern) {
    std::size_t lineStart = 0;
    for (std::size_t k = 0; k < item.size(); k += kBlock) {
        const BlockBits bits = blockBitsAt<scan>(item, k, pattern);
        for (std::uint64_t flagged = bits.flagged; flagged != 0; flagged &= flagged - 1) {
            if (!harmless(item, k + static_cast<std::size_t>(std::countr_zero(flagged)), pattern))
                return false;
        }
        // Lines that end in the block after its first line end are shorter than a row.
        if (bits.lineFeeds == 0) continue;
        const std::size_t end = k + static_cast<std::size_t>(std::countr_zero(bits.lineFeeds));
        const std::size_t length = end - lineStart;  // with the CR before the line feed
        if (length > kRowBytes || (length == kRowBytes && item[end - 1] != '\r')) return false;
        lineStart = k + kBlock - static_cast<std::size_t>(std::countl_zero(bits.lineFeeds));
    }
    return lineStart == item.size();
}

}  // namespace

bool surelyWithoutMatchNarrow(std::string_view item, const SearchPattern& pattern) {
    return withoutMatch<blockBits>(item, pattern);
}

#if KELM_WIDE_LANES
// Flattened, since the scan cannot be inlined into the driver compiled without AVX2.
[[gnu::flatten]] KELM_WIDE bool surelyWithoutMatchWide(std::string_view item,
                                                       const SearchPattern& pattern) {
    return withoutMatch<wideBlockBits>(item, pattern);
}
#endif

bool surelyWithoutMatch(std::string_view item, const SearchPattern& pattern) {
#if KELM_WIDE_LANES
    if (wideLanesSupported()) return surelyWithoutMatchWide(item, pattern);
#endif
    return surelyWithoutMatchNarrow(item, pattern);
}

}  // namespace kelm
