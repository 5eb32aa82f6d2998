// Passing over items unsearched: a byte that keeps an item from it is seen at every place in a
// block of the scan, and the 16- and 32-byte scans agree over random items.

#include "views/search_prefilter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "document/item_text.h"
#include "log_generator.h"
#include "support/fixtures.h"

namespace kelm {
namespace {

using test::cp932;

struct Scan {
    const char* name;
    bool (*withoutMatch)(std::string_view, const SearchPattern&);
};

// The scans this processor can run.
std::vector<Scan> scans() {
    std::vector<Scan> all = {{"16 lanes", surelyWithoutMatchNarrow}};
#if KELM_WIDE_LANES
    if (wideLanesSupported()) all.push_back({"32 lanes", surelyWithoutMatchWide});
#endif
    return all;
}

// Plain lines around the place where a spoiler goes; each line shorter than a display row.
std::string itemWith(const std::string& spoiler, std::size_t at) {
    const std::string line = cp932(u8"本日はフォーラムの件で") + "abc 123" + "\r\n";
    std::string item;
    for (int i = 0; i < 5; ++i) item += line;
    std::string filler(at % 60, 'x');
    return item + filler + spoiler + "\r\n" + line + line;
}

TEST(SearchPrefilterTest, ASpoilerAnywhereInABlockKeepsTheItem) {
    struct Case {
        const char* name;
        std::string spoiler;
    };
    const Case cases[] = {
        {"tab", "a\tb"},
        {"CR without a line feed", "a\rb"},
        {"byte cleaning makes a blank",
         "a\xFD"
         "b"},
        {"the pattern", cp932(u8"ガイドライン")},
        {"its hiragana form", cp932(u8"がいどらいん")},
        {"its half-width form", cp932(u8"ｶﾞｲﾄﾞﾗｲﾝ")},
        {"the pattern over a line end", cp932(u8"ガイド\r\nライン")},
        {"a line of a row", std::string(ItemText::kLineBytes, 'y')},
    };
    const SearchPattern pattern(cp932(u8"ガイドライン"), MatchOptions{});
    for (const Scan& scan : scans()) {
        for (std::size_t at = 0; at < 140; ++at) {
            ASSERT_TRUE(scan.withoutMatch(itemWith("", at), pattern)) << scan.name << " " << at;
            for (const Case& c : cases)
                ASSERT_FALSE(scan.withoutMatch(itemWith(c.spoiler, at), pattern))
                    << scan.name << ", " << c.name << " at " << at;
        }
    }
}

// Pieces chosen so that lines of every length and the decisive bytes land at every lane.
std::string randomItem(std::mt19937& random) {
    static const char* const pieces[] = {"\r\n", "\n",   "\r",   "\t",   "\x7F", "\xE0", "\xFD",
                                         "\x81", "\x83", "K",    "a",    "abc ", " ",    "\x1A",
                                         "x",    "\x82", "\xA0", "\xDE", "\xB6", "\x40"};
    static const std::string words[] = {cp932(u8"ガイド"),   cp932(u8"がいど"),
                                        cp932(u8"ｶﾞｲﾄﾞ"),    cp932(u8"ライン"),
                                        cp932(u8"よろしく"), cp932(u8"本日はフォーラムの件で")};
    std::string item;
    const std::size_t size = random() % 400;
    const bool plainMostly = random() % 2 == 0;
    while (item.size() < size) {
        const unsigned pick = random() % 32;
        if (pick < 6)
            item += words[pick];
        else if (plainMostly && pick < 26)
            item += random() % 3 == 0 ? "\r\n" : "xyz";
        else if (pick < 26)
            item += pieces[random() % std::size(pieces)];
        else
            item += static_cast<char>(random() % 256);
    }
    if (random() % 2 == 0) item += "\r\n";
    return item;
}

TEST(SearchPrefilterTest, TheScansAgreeOverRandomItems) {
    const std::vector<Scan> all = scans();
    if (all.size() < 2) GTEST_SKIP() << "no AVX2 here";
    const char8_t* const patterns[] = {u8"ガイドライン", u8"ｶﾞｲﾄﾞ", u8"a", u8"よろしく", u8"K"};
    const MatchOptions options[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    std::mt19937 random(2024);
    int passedOver = 0;
    for (int i = 0; i < 20000; ++i) {
        const std::string item = randomItem(random);
        const SearchPattern pattern(cp932(patterns[i % std::size(patterns)]), options[i / 7 % 4]);
        const bool narrow = all[0].withoutMatch(item, pattern);
        ASSERT_EQ(all[1].withoutMatch(item, pattern), narrow) << "item " << i;
        passedOver += narrow ? 1 : 0;
    }
    // Both answers must have been given often enough for the agreement to say something.
    EXPECT_GT(passedOver, 1000);
    EXPECT_LT(passedOver, 19000);
}

// Items of generated logs, cut at line ends, mostly passed over: the words the search looks
// for often, others seldom.
TEST(SearchPrefilterTest, TheScansAgreeOverGeneratedItems) {
    const std::vector<Scan> all = scans();
    if (all.size() < 2) GTEST_SKIP() << "no AVX2 here";
    const char8_t* const patterns[] = {u8"ガイドライン", u8"よろしく", u8"会議室", u8"test"};
    bench::LogGenerator generator(7);
    std::mt19937 random(7);
    for (int visit = 0; visit < 3; ++visit) {
        const std::string log = generator.nextVisit();
        for (std::size_t start = 0; start < log.size();) {
            std::size_t end = start;
            for (unsigned lines = 1 + random() % 40; lines > 0 && end < log.size(); --lines)
                end = std::min(log.find('\n', end), log.size() - 1) + 1;
            const std::string_view item(log.data() + start, end - start);
            for (const char8_t* text : patterns) {
                for (bool distinguish : {false, true}) {
                    const SearchPattern pattern(cp932(text), {distinguish, distinguish});
                    ASSERT_EQ(all[1].withoutMatch(item, pattern),
                              all[0].withoutMatch(item, pattern))
                        << "at " << start << " for " << cp932(text);
                }
            }
            start = end;
        }
    }
}

}  // namespace
}  // namespace kelm
