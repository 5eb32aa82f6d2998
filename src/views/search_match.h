#pragma once
// Finding a search string in a line of CP932 text, tolerant of the writing variants
// (char_variants.h) unless the person asks to distinguish them. A pattern is compiled once
// into the text bytes each of its characters may match, so that a search over a whole log
// allocates nothing per line.

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "text/byte_lanes.h"

namespace kelm {

struct MatchOptions {
    bool distinguishCase = false;   // also hiragana from katakana
    bool distinguishWidth = false;  // full-width from half-width
};

// Where a match lies in the searched text; length counts text bytes, which differs from the
// pattern's length when a full-width character matched a half-width one or the reverse.
struct MatchSpan {
    std::size_t position = 0;
    std::size_t length = 0;

    friend bool operator==(const MatchSpan&, const MatchSpan&) = default;
};

class SearchPattern {
public:
    // The empty pattern, which matches nothing.
    SearchPattern() = default;
    SearchPattern(std::string_view pattern, MatchOptions options);

    bool empty() const { return m_units.empty(); }

    // The first match that starts at a character boundary at or after from (which must be a
    // character boundary) and before startLimit.
    std::optional<MatchSpan> find(std::string_view text, std::size_t from = 0,
                                  std::size_t startLimit = std::string_view::npos) const;

    // Counts the matches that start before startLimit, each search continuing behind the
    // match before.
    int count(std::string_view text, std::size_t startLimit) const;

    // The first place at or after from where a stretch of text could hold a match starting
    // there: each character may take any of its forms that fits, and where characters start
    // is not looked at. npos when there is none; then no stretch of text holds a match that
    // starts at or after from.
    std::size_t nextPossibleStart(std::string_view text, std::size_t from) const;

    // Whether a stretch of text could hold a match starting at pos as far as its line goes:
    // each character may take any of its forms, and from the line's end (a control byte or
    // the text's end) on anything may follow.
    bool mayStartInLine(std::string_view text, std::size_t pos) const {
        if (empty()) return false;
        // Most places where the first character fits are ruled out by the character after it,
        // which is asked first without the call.
        const std::size_t next = pos + m_firstLength;
        if (m_firstLength != 0 && next < text.size() && inLine(text, pos) &&
            inLine(text, pos + 1) && inLine(text, next) && !mayBeginAt(m_units[1], text, next))
            return false;
        return mayMatchInLine(text, pos, 0);
    }

    // The lanes of 16 text bytes where a first form of the pattern may begin, given the 16
    // bytes that follow each one; where `open` is set, a form of two bytes needs only its
    // first byte there.
    Lanes firstFormLanes(Lanes bytes, Lanes next, Lanes open = Lanes{}) const {
        Lanes hit = {};
        for (const FormLanes& form : m_firstForms)
            hit |= (bytes == lanesAt(form.first)) &
                   ((next == lanesAt(form.second)) | lanesAt(form.oneByte) | open);
        return hit;
    }
#if KELM_WIDE_LANES
    KELM_WIDE WideLanes firstFormLanes(WideLanes bytes, WideLanes next, WideLanes open) const {
        WideLanes hit = {};
        for (const FormLanes& form : m_firstForms)
            hit |= (bytes == wideLanesAt(form.first)) &
                   ((next == wideLanesAt(form.second)) | wideLanesAt(form.oneByte) | open);
        return hit;
    }
#endif

private:
    // A run of text bytes that one pattern character matches.
    struct Form {
        std::array<unsigned char, 2> bytes{};
        std::uint8_t length = 0;
        bool loneLead = false;   // a lead byte without its trail byte in the pattern
        bool takesMark = false;  // also stands for the pattern's next unit, a kana mark
    };
    // One pattern character (or a half-width katakana with its mark) and its forms.
    struct Unit {
        std::array<Form, 3> forms{};
        std::uint8_t count = 0;

        void add(Form form) { forms[count++] = form; }
    };

    void addSingleByte(std::string_view pattern, std::size_t i, MatchOptions options);
    void addDoubleByte(unsigned char lead, unsigned char trail, MatchOptions options);
    void indexFirstUnit();
    void indexSecondUnit();
    static bool inLine(std::string_view text, std::size_t i) {
        return static_cast<unsigned char>(text[i]) >= 0x20;
    }
    // Whether a form of the unit may begin at i (which lies in the line) as far as its
    // first two bytes and the line go.
    static bool mayBeginAt(const Unit& unit, std::string_view text, std::size_t i) {
        for (std::uint8_t f = 0; f < unit.count; ++f) {
            const Form& form = unit.forms[f];
            if (static_cast<unsigned char>(text[i]) != form.bytes[0]) continue;
            if (form.length == 1 || i + 1 == text.size() || !inLine(text, i + 1) ||
                static_cast<unsigned char>(text[i + 1]) == form.bytes[1])
                return true;
        }
        return false;
    }
    std::size_t shortestMatch() const;
    std::size_t matchAt(std::string_view text, std::size_t at) const;
    bool couldMatchAt(std::string_view text, std::size_t pos, std::size_t unit) const;
    bool mayMatchInLine(std::string_view text, std::size_t pos, std::size_t unit) const;
    std::uint32_t firstFormMask(const char* p) const;
    template <typename Accept>
    std::size_t firstCandidate(std::string_view text, std::size_t from, std::size_t limit,
                               Accept accept) const;

    // A form of the first unit spread over 32 lanes for the scan of 16 or 32 bytes at a time:
    // its first byte, its second byte, and all bits set where it has only one byte.
    struct alignas(32) FormLanes {
        unsigned char first[32];
        unsigned char second[32];
        unsigned char oneByte[32];
    };

    // A unit of fewer forms repeats its first. First, where its alignment costs no padding.
    std::array<FormLanes, 3> m_firstForms{};
    std::vector<Unit> m_units;
    // The first byte of a match (for a match at the text's last byte), and its first two
    // bytes: most characters of a Japanese text share their lead byte with the pattern's
    // first one, few their trail byte too.
    std::array<bool, 256> m_firstBytes{};
    std::bitset<65536> m_firstPairs;
    std::size_t m_shortest = 0;  // the fewest text bytes a match takes
    // The length every form of the first unit has, where a second unit follows it whichever
    // form it takes; else 0.
    std::uint8_t m_firstLength = 0;
};

// One-off form of the search: the first match of pattern in text.
std::optional<MatchSpan> match(std::string_view text, std::string_view pattern,
                               MatchOptions options);

// Every match in a line for highlighting, each search starting behind the match before.
// Matches may start before startLimit; one that runs past the line's end is the caller's to
// clip.
std::vector<MatchSpan> matchSpans(std::string_view text, const SearchPattern& pattern,
                                  std::size_t startLimit = std::string_view::npos);

}  // namespace kelm
