#include "views/search_prefilter.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "document/item_text.h"
#include "text/sjis.h"
#include "views/byte_lanes.h"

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
BlockBits blockBits(const char* p, const SearchPattern& pattern) {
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

// The 64 bytes from k on, or the last ones from a copy with room for the lanes read past them.
BlockBits blockBitsAt(std::string_view item, std::size_t k, const SearchPattern& pattern) {
    if (k + kBlock < item.size()) return blockBits(item.data() + k, pattern);
    char last[kBlock + kLanes] = {};
    const std::size_t left = item.size() - k;
    std::memcpy(last, item.data() + k, left);
    BlockBits bits = blockBits(last, pattern);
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

}  // namespace

bool surelyWithoutMatch(std::string_view item, const SearchPattern& pattern) {
    std::size_t lineStart = 0;
    for (std::size_t k = 0; k < item.size(); k += kBlock) {
        const BlockBits bits = blockBitsAt(item, k, pattern);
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

}  // namespace kelm
