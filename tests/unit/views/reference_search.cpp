/*
 * Finds a pattern in Shift-JIS text by expanding each pattern character into the byte strings
 * accepted for it under the match options. The constructor does this expansion once; find then
 * tries lengthAt at one character boundary after another, and count repeats find behind each hit.
 * Positions and lengths are in bytes of the text, so a hit can differ in length from the pattern
 * when widths are mixed.
 */
#include "reference_search.h"

#include <string>
#include <vector>

#include "text/sjis.h"
#include "views/char_variants.h"

namespace kelm::test {

namespace {

struct Form {
    std::string bytes;
    bool loneLead = false;   // a lead byte of the pattern without its trail byte
    bool takesMark = false;  // a full-width form that also stands for the next kana mark
};
using Unit = std::vector<Form>;

unsigned char byteAt(std::string_view text, std::size_t i) {
    return static_cast<unsigned char>(text[i]);
}

// High byte first, as in the text: 0x8341 becomes 83 41.
std::string bytesOf(CharCode c) {
    return {static_cast<char>(c >> 8), static_cast<char>(c & 0xFF)};
}

Unit doubleByteUnit(CharCode g, MatchOptions options) {
    CharCode a = options.distinguishCase ? g : kanaOrCaseVariantOf(g);
    Unit unit{{bytesOf(g)}};
    if (a != g) unit.push_back({bytesOf(a)});
    if (!options.distinguishWidth && g < 0x839E) {
        // A character that is not katakana but has a katakana variant borrows that variant's
        // half-width form. With distinguishCase set, a equals g, so only the character's own form
        // is looked up.
        HalfWidthForm half = halfWidthOf(!isKatakana(g) && isKatakana(a) ? a : g);
        if (half.length != 0)
            unit.push_back({std::string(reinterpret_cast<const char*>(half.bytes), half.length)});
    }
    return unit;
}

Unit singleByteUnit(std::string_view pattern, std::size_t i, MatchOptions options) {
    unsigned char p = byteAt(pattern, i);
    Unit unit{{std::string(1, static_cast<char>(p)), isLeadByte(p)}};
    bool letter = (p >= 'A' && p <= 'Z') || (p >= 'a' && p <= 'z');
    // Flipping bit 0x20 switches ASCII case: 0x41 'A' becomes 0x61 'a'.
    if (!options.distinguishCase && letter)
        unit.push_back({std::string(1, static_cast<char>(p ^ 0x20))});
    if (!options.distinguishWidth) {
        // Two pattern bytes may combine into one full-width character, which then replaces the
        // plain full-width form of the first byte.
        CharCode marked = i + 1 < pattern.size() ? markedFullWidthOf(p, byteAt(pattern, i + 1)) : 0;
        CharCode full = marked != 0 ? marked : fullWidthOf(p);
        if (full != 0) unit.push_back({bytesOf(full), false, marked != 0});
    }
    return unit;
}

std::vector<Unit> unitsOf(std::string_view pattern, MatchOptions options) {
    std::vector<Unit> units;
    for (std::size_t i = 0; i < pattern.size();) {
        if (isDoubleByteAt(pattern, i)) {
            units.push_back(doubleByteUnit(
                static_cast<CharCode>(byteAt(pattern, i) << 8 | byteAt(pattern, i + 1)), options));
            i += 2;
        } else {
            // The mark after a combined form still gets its own unit, needed when the text spells
            // the two bytes separately.
            units.push_back(singleByteUnit(pattern, i, options));
            ++i;
        }
    }
    return units;
}

// Each character takes the first of its forms that fits.
std::size_t lengthAt(std::string_view text, const std::vector<Unit>& units, std::size_t at) {
    std::size_t pos = at;
    for (std::size_t u = 0; u < units.size();) {
        const Form* hit = nullptr;
        for (const Form& form : units[u]) {
            if (text.substr(pos, form.bytes.size()) != form.bytes) continue;
            // A lone lead byte must not match the first half of a complete character in the text.
            if (form.loneLead && isDoubleByteAt(text, pos)) continue;
            hit = &form;
            // The choice is final: if a later unit fails, no other form is tried here.
            break;
        }
        // Zero can stand for no match because a real match covers at least one byte.
        if (hit == nullptr) return 0;
        pos += hit->bytes.size();
        u += hit->takesMark ? 2 : 1;
    }
    return pos - at;
}

}  // namespace

struct ReferencePattern::Units {
    std::vector<Unit> units;
};

ReferencePattern::ReferencePattern(std::string_view pattern, MatchOptions options)
    : m_units(std::make_unique<Units>(Units{unitsOf(pattern, options)})) {}

// Defined here, where Units is complete, because unique_ptr needs the full type to delete it.
ReferencePattern::~ReferencePattern() = default;

std::optional<MatchSpan> ReferencePattern::find(std::string_view text, std::size_t from,
                                                std::size_t startLimit) const {
    const std::vector<Unit>& units = m_units->units;
    if (units.empty()) return std::nullopt;
    // Stepping starts at from, which must therefore be a character boundary. startLimit restricts
    // only where a match starts; it may end beyond.
    for (std::size_t j = from; j < text.size() && j < startLimit;
         j += isDoubleByteAt(text, j) ? 2 : 1)
        if (std::size_t length = lengthAt(text, units, j); length != 0) return MatchSpan{j, length};
    return std::nullopt;
}

int ReferencePattern::count(std::string_view text, std::size_t startLimit) const {
    int hits = 0;
    // Hits do not overlap: "aa" is counted once in "aaa", as the second search starts at byte 2.
    for (auto span = find(text, 0, startLimit); span;
         span = find(text, span->position + span->length, startLimit))
        ++hits;
    return hits;
}

}  // namespace kelm::test
