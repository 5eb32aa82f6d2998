#include "views/search_match.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "text/byte_lanes.h"
#include "text/sjis.h"
#include "views/char_variants.h"

namespace kelm {

namespace {

bool isAsciiLetter(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

unsigned char byteAt(std::string_view text, std::size_t i) {
    return static_cast<unsigned char>(text[i]);
}

}  // namespace

SearchPattern::SearchPattern(std::string_view pattern, MatchOptions options) {
    for (std::size_t i = 0; i < pattern.size();) {
        if (isDoubleByteAt(pattern, i)) {
            addDoubleByte(byteAt(pattern, i), byteAt(pattern, i + 1), options);
            i += 2;
        } else {
            addSingleByte(pattern, i, options);
            ++i;
        }
    }
    if (empty()) return;
    indexFirstUnit();
    m_shortest = shortestMatch();
}

void SearchPattern::indexFirstUnit() {
    for (std::size_t f = 0; f < m_firstForms.size(); ++f) {
        const Form& form = m_units[0].forms[f < m_units[0].count ? f : 0];
        FormLanes& lanes = m_firstForms[f];
        std::memset(lanes.first, form.bytes[0], sizeof lanes.first);
        std::memset(lanes.second, form.bytes[1], sizeof lanes.second);
        std::memset(lanes.oneByte, form.length == 2 ? 0 : 0xFF, sizeof lanes.oneByte);
    }
    indexSecondUnit();
    for (std::uint8_t f = 0; f < m_units[0].count; ++f) {
        const Form& form = m_units[0].forms[f];
        m_firstBytes[form.bytes[0]] = true;
        const std::size_t pair = std::size_t{form.bytes[0]} << 8;
        if (form.length == 2) {
            m_firstPairs.set(pair | form.bytes[1]);
        } else {
            for (std::size_t next = 0; next < 256; ++next) m_firstPairs.set(pair | next);
        }
    }
}

void SearchPattern::indexSecondUnit() {
    if (m_units.size() < 2) return;
    const Unit& first = m_units[0];
    for (std::uint8_t f = 0; f < first.count; ++f) {
        if (first.forms[f].takesMark || first.forms[f].length != first.forms[0].length) return;
    }
    m_firstLength = first.forms[0].length;
}

// A marked full-width form also stands for the mark's unit, so the shortest match is found
// from the end of the pattern backwards.
std::size_t SearchPattern::shortestMatch() const {
    std::vector<std::size_t> shortest(m_units.size() + 2, 0);
    for (std::size_t u = m_units.size(); u-- > 0;) {
        std::size_t best = std::string_view::npos;
        for (std::uint8_t f = 0; f < m_units[u].count; ++f) {
            const Form& form = m_units[u].forms[f];
            best = std::min(best, form.length + shortest[u + (form.takesMark ? 2 : 1)]);
        }
        shortest[u] = best;
    }
    return shortest[0];
}

// A half-width katakana followed by its mark in the pattern also matches the one full-width
// character of the pair; the mark keeps its own unit for a text that spells the pair out.
void SearchPattern::addSingleByte(std::string_view pattern, std::size_t i, MatchOptions options) {
    unsigned char p = byteAt(pattern, i);
    Unit unit;
    unit.add({{p, 0}, 1, isLeadByte(p), false});
    if (!options.distinguishCase && isAsciiLetter(p))
        unit.add({{static_cast<unsigned char>(p ^ 0x20), 0}, 1, false, false});
    if (!options.distinguishWidth) {
        CharCode marked = i + 1 < pattern.size() ? markedFullWidthOf(p, byteAt(pattern, i + 1)) : 0;
        CharCode full = marked != 0 ? marked : fullWidthOf(p);
        if (full != 0)
            unit.add({{static_cast<unsigned char>(full >> 8), static_cast<unsigned char>(full)},
                      2,
                      false,
                      marked != 0});
    }
    m_units.push_back(unit);
}

void SearchPattern::addDoubleByte(unsigned char lead, unsigned char trail, MatchOptions options) {
    auto g = static_cast<CharCode>(lead << 8 | trail);
    CharCode a = options.distinguishCase ? g : kanaOrCaseVariantOf(g);
    Unit unit;
    unit.add({{lead, trail}, 2, false, false});
    if (a != g)
        unit.add(
            {{static_cast<unsigned char>(a >> 8), static_cast<unsigned char>(a)}, 2, false, false});
    if (!options.distinguishWidth && g < 0x839E) {
        HalfWidthForm half = halfWidthOf(!isKatakana(g) && isKatakana(a) ? a : g);
        if (half.length != 0) unit.add({{half.bytes[0], half.bytes[1]}, half.length, false, false});
    }
    m_units.push_back(unit);
}

// The text bytes the pattern takes when it matches at `at`, else 0. Every character is
// matched by the first form that fits; there is no going back.
std::size_t SearchPattern::matchAt(std::string_view text, std::size_t at) const {
    std::size_t pos = at;
    for (std::size_t u = 0; u < m_units.size();) {
        const Unit& unit = m_units[u];
        const Form* hit = nullptr;
        for (std::uint8_t f = 0; f < unit.count && hit == nullptr; ++f) {
            const Form& form = unit.forms[f];
            if (pos + form.length > text.size() || byteAt(text, pos) != form.bytes[0]) continue;
            if (form.length == 2 && byteAt(text, pos + 1) != form.bytes[1]) continue;
            // A stray lead byte of the pattern never takes half of a text character.
            if (form.loneLead && isDoubleByteAt(text, pos)) continue;
            hit = &form;
        }
        if (hit == nullptr) return 0;
        pos += hit->length;
        u += hit->takesMark ? 2 : 1;
    }
    return pos - at;
}

namespace {

// Tells which positions start a character, walking on from the last one known. A byte that is
// no lead byte is followed by a start; the lead bytes after it pair up, each pair one
// character, since a lead byte is also a trail byte.
class CharacterStarts {
public:
    CharacterStarts(std::string_view text, std::size_t from) : m_text(text), m_known(from) {}

    bool at(std::size_t i) {
        std::size_t leads = 0;
        while (i - leads > m_known && isLeadByte(byteAt(m_text, i - leads - 1))) ++leads;
        const bool starts = leads % 2 == 0 || !isTrailByte(byteAt(m_text, i));
        m_known = starts ? i : i + 1;
        return starts;
    }

private:
    std::string_view m_text;
    std::size_t m_known;  // a character starts here
};

}  // namespace

// The lanes of the chunk at p where a first form of the pattern begins, one bit each: its
// first byte, and for a form of two bytes its second byte in the next lane.
std::uint32_t SearchPattern::firstFormMask(const char* p) const {
    return laneMask(firstFormLanes(lanesAt(p), lanesAt(p + 1)));
}

// Whether some form of every character fits from pos on, whichever form the one before
// took; character starts and stray lead bytes are not looked at.
bool SearchPattern::couldMatchAt(std::string_view text, std::size_t pos, std::size_t u) const {
    if (u == m_units.size()) return true;
    const Unit& unit = m_units[u];
    for (std::uint8_t f = 0; f < unit.count; ++f) {
        const Form& form = unit.forms[f];
        if (pos + form.length > text.size() || byteAt(text, pos) != form.bytes[0]) continue;
        if (form.length == 2 && byteAt(text, pos + 1) != form.bytes[1]) continue;
        if (couldMatchAt(text, pos + form.length, u + (form.takesMark ? 2 : 1))) return true;
    }
    return false;
}

bool SearchPattern::mayMatchInLine(std::string_view text, std::size_t pos, std::size_t u) const {
    auto lineGoesOn = [&](std::size_t i) { return i < text.size() && byteAt(text, i) >= 0x20; };
    if (u == m_units.size() || !lineGoesOn(pos)) return true;
    const Unit& unit = m_units[u];
    for (std::uint8_t f = 0; f < unit.count; ++f) {
        const Form& form = unit.forms[f];
        if (byteAt(text, pos) != form.bytes[0]) continue;
        if (form.length == 2 && !lineGoesOn(pos + 1)) return true;
        if (form.length == 2 && byteAt(text, pos + 1) != form.bytes[1]) continue;
        if (mayMatchInLine(text, pos + form.length, u + (form.takesMark ? 2 : 1))) return true;
    }
    return false;
}

// The candidates are looked for 16 bytes at a time, which does not wait on the width of each
// character.
template <typename Accept>
std::size_t SearchPattern::firstCandidate(std::string_view text, std::size_t from,
                                          std::size_t limit, Accept accept) const {
    const std::size_t n = text.size();
    std::size_t j = from;
    // Four chunks at a time, so that a text where candidates are frequent asks seldom whether
    // there is one; the chunks' next lanes must lie in the text too.
    constexpr std::size_t kBlock = 4 * kLanes;
    for (; j < limit && j + kLanes < n;) {
        const std::size_t chunks = j + kBlock < n ? 4 : 1;
        std::uint64_t bits = 0;
        for (std::size_t c = 0; c < chunks; ++c)
            bits |= std::uint64_t{firstFormMask(text.data() + j + c * kLanes)} << (c * kLanes);
        for (; bits != 0; bits &= bits - 1) {
            const std::size_t at = j + static_cast<std::size_t>(std::countr_zero(bits));
            if (at >= limit) return std::string_view::npos;
            if (accept(at)) return at;
        }
        j += chunks * kLanes;
    }
    for (; j < limit; ++j) {
        const bool candidate =
            j + 1 < n ? m_firstPairs[std::size_t{byteAt(text, j)} << 8 | byteAt(text, j + 1)]
                      : m_firstBytes[byteAt(text, j)];
        if (candidate && accept(j)) return j;
    }
    return std::string_view::npos;
}

// Only a match makes the character starts catch up with it.
std::optional<MatchSpan> SearchPattern::find(std::string_view text, std::size_t from,
                                             std::size_t startLimit) const {
    if (empty() || text.size() < m_shortest) return std::nullopt;
    const std::size_t limit = std::min(startLimit, text.size() - m_shortest + 1);
    CharacterStarts starts(text, from);
    std::size_t length = 0;
    const std::size_t at = firstCandidate(text, from, limit, [&](std::size_t at) {
        length = matchAt(text, at);
        return length != 0 && starts.at(at);
    });
    if (at == std::string_view::npos) return std::nullopt;
    return MatchSpan{at, length};
}

std::size_t SearchPattern::nextPossibleStart(std::string_view text, std::size_t from) const {
    if (empty() || text.size() < m_shortest) return std::string_view::npos;
    return firstCandidate(text, from, text.size() - m_shortest + 1,
                          [&](std::size_t at) { return couldMatchAt(text, at, 0); });
}

int SearchPattern::count(std::string_view text, std::size_t startLimit) const {
    int hits = 0;
    for (auto span = find(text, 0, startLimit); span;
         span = find(text, span->position + span->length, startLimit))
        ++hits;
    return hits;
}

std::optional<MatchSpan> match(std::string_view text, std::string_view pattern,
                               MatchOptions options) {
    return SearchPattern(pattern, options).find(text);
}

std::vector<MatchSpan> matchSpans(std::string_view text, const SearchPattern& pattern,
                                  std::size_t startLimit) {
    std::vector<MatchSpan> spans;
    for (auto span = pattern.find(text, 0, startLimit); span;
         span = pattern.find(text, span->position + span->length, startLimit))
        spans.push_back(*span);
    return spans;
}

}  // namespace kelm
