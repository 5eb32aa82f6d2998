// The indexed search against the plain one, over random texts made of the characters whose
// variants the search treats as equal and of stray bytes, with patterns cut out of the texts.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "reference_search.h"
#include "text/sjis.h"
#include "views/search_match.h"

namespace kelm {
namespace {

class RandomText {
public:
    explicit RandomText(unsigned seed) : m_random(seed) {}

    unsigned below(unsigned n) { return static_cast<unsigned>(m_random() % n); }

    std::string text(std::size_t pieces) {
        std::string out;
        for (std::size_t i = 0; i < pieces; ++i) out += piece();
        return out;
    }

    // A pattern cut out of text at any byte, or made afresh.
    std::string patternFor(const std::string& text) {
        if (text.empty() || below(4) == 0) return this->text(1 + below(4));
        std::size_t at = below(static_cast<unsigned>(text.size()));
        return text.substr(at, 1 + below(12));
    }

private:
    static std::string pair(unsigned lead, unsigned trail) {
        return {static_cast<char>(lead), static_cast<char>(trail)};
    }

    std::string piece() {
        switch (below(12)) {
            case 0:
                return pair(0x82, 0x9F + below(0x53));  // hiragana
            case 1:
                return pair(0x83, 0x40 + below(0x57));  // katakana
            case 2: {                                   // half-width katakana
                std::string kana(1, static_cast<char>(0xA1 + below(0x3F)));
                if (below(3) == 0) kana += static_cast<char>(below(2) == 0 ? 0xDE : 0xDF);
                return kana;
            }
            case 3:
                return std::string(1, static_cast<char>((below(2) ? 'a' : 'A') + below(26)));
            case 4:
                return pair(0x82, below(2) ? 0x60 + below(26) : 0x81 + below(26));
            case 5:
                return pair(0x81, 0x40 + below(0xBD));  // symbols, the wide space among them
            case 6:
                return pair(0x88 + below(0x62), 0x40 + below(0xBD));  // kanji and others
            case 7:
                return std::string(1, static_cast<char>(0x81 + below(0x1F)));  // lone lead
            case 8:
                return std::string(1, static_cast<char>(below(256)));
            case 9:
                return " ";
            case 10:
                return pair(0xE0 + below(0x1D), 0x40 + below(0xBD));
            default:
                return std::string(1, static_cast<char>('0' + below(10)));
        }
    }

    std::mt19937 m_random;
};

// A character boundary at or after at.
std::size_t boundaryFrom(const std::string& text, std::size_t at) {
    std::size_t i = 0;
    while (i < at) i += isDoubleByteAt(text, i) ? 2 : 1;
    return i;
}

TEST(SearchMatchReferenceTest, FindsAndCountsAsThePlainSearch) {
    const MatchOptions options[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    RandomText random(20261220);
    int matched = 0;
    for (int round = 0; round < 30000; ++round) {
        const std::string text = random.text(random.below(round % 10 == 0 ? 200 : 40));
        const std::string pattern = random.patternFor(text);
        const MatchOptions option = options[round % 4];
        const SearchPattern compiled(pattern, option);
        const test::ReferencePattern reference(pattern, option);
        const std::size_t limit = random.below(3) == 0
                                      ? random.below(static_cast<unsigned>(text.size() + 2))
                                      : std::string::npos;
        const std::size_t from =
            boundaryFrom(text, random.below(static_cast<unsigned>(text.size() / 2 + 1)));
        auto expected = reference.find(text, from, limit);
        ASSERT_EQ(compiled.find(text, from, limit), expected)
            << "round " << round << " from " << from << " limit " << limit;
        ASSERT_EQ(compiled.count(text, limit), reference.count(text, limit)) << "round " << round;
        matched += expected.has_value();
    }
    // The texts and patterns are made to meet often.
    EXPECT_GT(matched, 3000);
}

// The search over a whole text for the places a match could start finds, for every stretch
// of the text, a place at or before each match in that stretch.
TEST(SearchMatchReferenceTest, PossibleStartsComeNoLaterThanAnyMatchInAStretch) {
    const MatchOptions options[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    RandomText random(4242);
    for (int round = 0; round < 20000; ++round) {
        const std::string text = random.text(random.below(60));
        const std::string pattern = random.patternFor(text);
        const MatchOptions option = options[round % 4];
        const SearchPattern compiled(pattern, option);
        const std::size_t a = random.below(static_cast<unsigned>(text.size() + 1));
        const std::size_t b = a + random.below(static_cast<unsigned>(text.size() - a + 1));
        const std::string stretch = text.substr(a, b - a);
        const test::ReferencePattern reference(pattern, option);
        for (auto span = reference.find(stretch, 0, std::string::npos); span;
             span = reference.find(stretch, span->position + span->length, std::string::npos))
            ASSERT_LE(compiled.nextPossibleStart(text, a), a + span->position) << "round " << round;
    }
}

}  // namespace
}  // namespace kelm
