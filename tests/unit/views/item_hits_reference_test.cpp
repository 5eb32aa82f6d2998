// Counting items straight from the log's bytes against reading each one into the item-text
// store first, over generated logs and over logs of random lines of every shape the reader
// meets: CR LF and LF ends, stray CRs, NULs and end-of-file bytes, tabs, backspaces, long and
// exactly full lines, lone lead bytes, items ending inside a line or at the file's end.

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "document/item_text.h"
#include "document/log_document.h"
#include "document/settings.h"
#include "log_generator.h"
#include "platform/path_rules.h"
#include "platform/posix_file_system.h"
#include "reference_search.h"
#include "support/fixed_clock.h"
#include "support/fixtures.h"
#include "support/scripted_user_interface.h"
#include "text/sjis.h"
#include "views/search_hits.h"

namespace kelm {
namespace {

using test::cp932;

struct RawLog {
    explicit RawLog(const std::string& bytes) : path(dir.write("search.log", bytes)) {
        std::memcpy(doc.filePath, path.c_str(), path.size() + 1);
        doc.currentFile = doc.nextFile = doc.fileCount = 1;
        EXPECT_EQ(doc.reader.open(path), 0);
    }

    std::vector<std::string> storedLines() const {
        std::vector<std::string> lines;
        for (int i = 0; i < doc.itemText.lineCount(); ++i) lines.emplace_back(doc.itemText.line(i));
        return lines;
    }

    test::TempDir dir;
    std::string path;
    PosixFileSystem files;
    PosixPathRules paths;
    test::ScriptedUserInterface ui;
    test::FixedClock clock;
    Platform platform{ui, files, paths, clock};
    LogDocument doc{platform};
    Settings settings;
};

class RandomLog {
public:
    explicit RandomLog(unsigned seed) : m_random(seed), m_generator(seed) {}

    unsigned below(unsigned n) { return static_cast<unsigned>(m_random() % n); }

    // Generated visits, with random lines among them when mixed.
    std::string bytes(std::size_t size, bool mixed) {
        std::string out;
        while (out.size() < size) {
            if (!mixed || below(3) == 0) {
                out += m_generator.nextVisit();
                continue;
            }
            // A stretch of plain lines, or of lines of any bytes.
            const bool wild = below(3) == 0;
            for (int lines = 0; lines < 40; ++lines) out += line(wild) + lineEnd(wild);
        }
        if (mixed && below(2) == 0) out += line(false);  // the last line without its end
        return out;
    }

    // Nodes one after another, mostly at line starts; the last one sometimes open-ended.
    std::vector<TitleNode> nodes(const std::string& bytes) {
        std::vector<TitleNode> nodes;
        std::size_t start = 0;
        while (start < bytes.size()) {
            std::size_t end = start;
            for (unsigned lines = below(60); lines > 0 && end < bytes.size(); --lines) {
                std::size_t feed = bytes.find('\n', end);
                end = feed == std::string::npos ? bytes.size() : feed + 1;
            }
            if (below(8) == 0) end += below(120);
            end = std::min(end, bytes.size());
            TitleNode node{};
            node.kind = below(2) == 0 ? kKindForumMessage : kKindMailEntry;
            node.fileIndex = 1;
            node.startOffset = static_cast<std::int32_t>(start);
            node.endOffset = static_cast<std::int32_t>(end);
            nodes.push_back(node);
            start = end;
        }
        if (!nodes.empty() && below(2) == 0) nodes.back().endOffset = 0;
        return nodes;
    }

    // A pattern cut out of the log at any byte, which may run over a line end, or a word.
    std::string pattern(const std::string& bytes) {
        static const char8_t* const words[] = {u8"よろしく",   u8"ガイドライン", u8"ｶﾞｲﾄﾞ",
                                               u8"フォーラム", u8"ａｂ",         u8"test"};
        if (bytes.empty() || below(4) == 0) return cp932(words[below(std::size(words))]);
        if (below(2) == 0) return acrossALineEnd(bytes);
        std::string cut = bytes.substr(below(static_cast<unsigned>(bytes.size())), 1 + below(10));
        std::erase_if(cut, [](char c) { return c == '\r' || c == '\n' || c == '\0'; });
        return cut.empty() ? std::string("a") : cut;
    }

private:
    // The end of a line and the start of the next, as a search sees them joined.
    std::string acrossALineEnd(const std::string& bytes) {
        std::size_t feed = bytes.find('\n', below(static_cast<unsigned>(bytes.size())));
        if (feed == std::string::npos) feed = bytes.find('\n');
        if (feed == std::string::npos) return "a";
        std::size_t end = feed > 0 && bytes[feed - 1] == '\r' ? feed - 1 : feed;
        std::size_t before = std::min<std::size_t>(end, 1 + below(4));
        return bytes.substr(end - before, before) + bytes.substr(feed + 1, 1 + below(4));
    }

    std::string line(bool wild) {
        switch (below(6)) {
            case 0:
                return std::string(78 + below(4), 'x');  // about a display row
            case 1:
                return std::string(79, 'y') + "\x82\xA0";
            default:
                break;
        }
        std::string out;
        for (unsigned n = below(below(4) == 0 ? 200 : 70); out.size() < n;) out += piece(wild);
        return out;
    }

    std::string lineEnd(bool wild) {
        switch (below(8)) {
            case 0:
                return "\n";
            case 1:
                return wild ? "\r\r\n" : "\n";
            default:
                return "\r\n";
        }
    }

    std::string piece(bool withControls) {
        static const char* const controls[] = {"\t", "\b", "\x1B", "\0", "\x1A", "\r", "\x7F"};
        switch (below(14)) {
            case 0:
                if (!withControls) return "\x7F";
                return std::string(controls[below(std::size(controls))], 1);
            case 1:
                return std::string(1, static_cast<char>(0xE0 + below(0x20)));  // high single
            case 2:
                return std::string(1, static_cast<char>(0x81 + below(0x1F)));  // lone lead
            case 3:
                return cp932(u8"ｶﾞｲﾄﾞ");
            case 4:
                return " ";
            case 5:
                return std::string(1, static_cast<char>('a' + below(3)));
            case 6:
                return cp932(u8"ガイド");
            case 7:
                return cp932(u8"がいど");
            case 8:
                return cp932(u8"ａｂ");
            default:
                return cp932(u8"よろしくお願いします。");
        }
    }

    std::mt19937 m_random;
    bench::LogGenerator m_generator;
};

struct Walk {
    std::vector<int> hits;
    std::vector<std::string> storedAfter;
};

// The plain count over the lines stored: each cleaned and searched with the next one behind
// it, the matches starting in it counted.
int plainCount(const ItemText& text, const test::ReferencePattern& pattern) {
    std::vector<std::string> cleaned;
    for (int i = 0; i < text.lineCount(); ++i) {
        cleaned.emplace_back(text.line(i));
        cleanLine(cleaned.back());
    }
    int hits = 0;
    for (std::size_t i = 0; i < cleaned.size(); ++i) {
        const std::string window = cleaned[i] + (i + 1 < cleaned.size() ? cleaned[i + 1] : "");
        hits += pattern.count(window, cleaned[i].size());
    }
    return hits;
}

// Each item read into the store and counted there, the plain way and by countHits.
Walk throughTheStore(RawLog& log, const std::vector<TitleNode>& nodes, const std::string& pattern,
                     MatchOptions options) {
    Walk walk;
    const SearchPattern compiled(pattern, options);
    const test::ReferencePattern reference(pattern, options);
    for (const TitleNode& node : nodes) {
        readItemText(log.doc, &node, true, log.settings);
        const int hits = plainCount(log.doc.itemText, reference);
        EXPECT_EQ(countHits(log.doc.itemText, compiled), hits);
        walk.hits.push_back(hits);
    }
    walk.storedAfter = log.storedLines();
    return walk;
}

Walk withTheCounter(RawLog& log, const std::vector<TitleNode>& nodes,
                    const SearchPattern& pattern) {
    Walk walk;
    ItemHitCounter counter(log.doc, pattern, log.settings);
    for (const TitleNode& node : nodes) walk.hits.push_back(counter.hits(node));
    counter.finish();
    walk.storedAfter = log.storedLines();
    return walk;
}

void expectSameWalks(RawLog& log, const std::vector<TitleNode>& nodes,
                     const std::vector<std::string>& patterns) {
    const MatchOptions options[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (std::size_t p = 0; p < patterns.size(); ++p) {
        const MatchOptions option = options[p % 4];
        Walk expected = throughTheStore(log, nodes, patterns[p], option);
        Walk got = withTheCounter(log, nodes, SearchPattern(patterns[p], option));
        ASSERT_EQ(got.hits, expected.hits) << "pattern " << p;
        ASSERT_EQ(got.storedAfter, expected.storedAfter) << "pattern " << p;
    }
}

void expectSameWalks(RawLog& log, const std::vector<TitleNode>& nodes, RandomLog& random,
                     const std::string& bytes, int patterns) {
    std::vector<std::string> texts;
    for (int p = 0; p < patterns; ++p) texts.push_back(random.pattern(bytes));
    expectSameWalks(log, nodes, texts);
}

// Lines about a display row long, ending in a single byte, a character or a lone lead byte,
// with words running over their ends.
TEST(ItemHitsReferenceTest, LinesAboutARowLongCountAsThroughTheStore) {
    const std::string tails[] = {"xy", "x" + cp932(u8"あ"), "xy\x82"};
    for (std::size_t length = 76; length <= 82; ++length) {
        for (const std::string& tail : tails) {
            const std::string line = std::string(length - tail.size(), 'x') + tail;
            std::string bytes = line + "\r\n" + "ab\r\n" + line + "\n" + "abc\n";
            for (int i = 0; i < 20; ++i) bytes += "abc\r\n";
            RawLog log(bytes);
            TitleNode node{};
            node.kind = kKindForumMessage;
            node.fileIndex = 1;
            node.endOffset = static_cast<std::int32_t>(bytes.size());
            const std::string end = line.substr(line.size() - 2);
            expectSameWalks(log, {node}, {end + "ab", end + "ab", end + "x", "ab", tail + "x"});
        }
    }
}

// Items that a search passes over unsearched but for a byte or two, each with and without a
// line that a cut table drops between its lines: a match running over a line end, a first
// character whose two bytes lie on both sides of one (also with more after it, or the second
// character so), a byte that cleaning turns into a blank (or keeps as a trail byte, also where
// the store drops a byte before it), a line wrapped into a row that the table drops, also
// where the item ends inside it.
TEST(ItemHitsReferenceTest, ItemsAlmostPassedOverCountAsThroughTheStore) {
    struct Case {
        std::string bytes;
        std::string pattern;
        std::size_t itemBytes = std::string::npos;
    };
    const Case cases[] = {
        {cp932(u8"よろ\r\nしく\r\n"), cp932(u8"よろしく")},
        {cp932(u8"よろ\r\nzzzz\r\nしく\r\n"), cp932(u8"よろしく")},
        {"ab\x83\r\nKabc\r\n", cp932(u8"ガ")},
        {"ab\x83\nzzzz\r\nKabc\r\n", cp932(u8"ガ")},
        {"ab\x83\n" + cp932(u8"Kイド\r\n"), cp932(u8"ガイド")},
        {"ab\x83\r\n" + cp932(u8"Kイド\r\n"), cp932(u8"ガイド")},
        {cp932(u8"abガ") + "\x96\n{ab\r\n", cp932(u8"ガ本")},
        {cp932(u8"abガ") + "\x96\r\n{ab\r\n", cp932(u8"ガ本")},
        {cp932(u8"ｶ\r\nﾞｲﾄﾞ\r\n"), cp932(u8"ガイド")},
        {cp932(u8"ｶ\r\nzzzz\nﾞｲﾄﾞ\r\n"), cp932(u8"ガイド")},
        {"a\xFD"
         "b\r\n",
         " b"},
        {"\x81\x81\xE0\r\nzzzz\r\nb\r\n", " b"},
        {"\x81\xE0\r\nb\r\n", " b"},
        {std::string("\x81\0\x81\xE0\r\nb\r\n", 9), " b"},
        {"\x81\r\x81\xE0\r\nb\r\n", " b"},
        {"\x81\x81\xFD"
         "b\n",
         cp932(u8"　b")},
        {std::string(79, 'x') + "Azzzz\r\nBc\r\n", "AB"},
        {std::string(79, 'x') + "Azzzz" + std::string(76, 'y') + "Bc\r\n", "AB", 162},
    };
    for (const Case& c : cases) {
        RawLog log(c.bytes);
        TitleNode node{};
        node.kind = kKindMailEntry;
        node.fileIndex = 1;
        node.endOffset = static_cast<std::int32_t>(std::min(c.itemBytes, c.bytes.size()));
        for (int mode : {0, 1}) {
            log.doc.cutTable = {mode, {"1zzzz"}};
            expectSameWalks(log, {node}, {c.pattern, c.pattern, c.pattern, c.pattern});
        }
    }
}

TEST(ItemHitsReferenceTest, GeneratedLogsCountAsThroughTheStore) {
    for (unsigned seed = 1; seed <= 2; ++seed) {
        RandomLog random(seed);
        const std::string bytes = random.bytes(120000, false);
        RawLog log(bytes);
        std::vector<TitleNode> nodes = random.nodes(bytes);
        expectSameWalks(log, nodes, random, bytes, 8);
        // Backwards, as the search for the previous item goes.
        std::reverse(nodes.begin(), nodes.end());
        expectSameWalks(log, nodes, random, bytes, 4);
    }
}

TEST(ItemHitsReferenceTest, RandomLinesCountAsThroughTheStore) {
    for (unsigned seed = 10; seed < 20; ++seed) {
        RandomLog random(seed);
        const std::string bytes = random.bytes(12000, true);
        RawLog log(bytes);
        log.settings.TABNo = static_cast<std::int16_t>(seed % 3 == 0 ? 4 : 8);
        expectSameWalks(log, random.nodes(bytes), random, bytes, 6);
    }
}

// Lines that the rows of a cut table take: cut lines, quote headers with and without the
// quote after them, runs of the multi-line rows, prompt tails and empty lines at items' ends;
// now and then a line with control bytes, which sends its item through the store.
std::string cutShapedLog(RandomLog& random, std::size_t size) {
    static const char8_t* const lines[] = {u8"よろしくお願いします。",
                                           u8"xxxx さんは書きました",
                                           u8"＞引用です",
                                           u8"：引用です",
                                           u8"yyyy",
                                           u8"ガイドの件",
                                           u8"- FORUM01  MES( 2):質問室",
                                           u8"－会議室  1",
                                           u8"",
                                           u8"本文の行です。ガイドラインを読みました",
                                           u8"abc ｶﾞｲﾄﾞ",
                                           u8"x\tz\bw"};
    std::string out;
    while (out.size() < size) {
        const unsigned pick = random.below(std::size(lines) + 3);
        out += cp932(lines[pick < std::size(lines) ? pick : random.below(4)]);
        out += random.below(3) == 0 ? "\n" : "\r\n";
    }
    return out;
}

TEST(ItemHitsReferenceTest, CutTablesCountAsThroughTheStore) {
    // The second table takes no line, so that only the trailing lines go.
    const std::vector<std::string> tables[] = {
        {"1" + cp932(u8"よろしく"), "2xxxx", "3yyyy", "3" + cp932(u8"ガイド"), "1",
         "2" + cp932(u8"本文")},
        {"1zzzz", "2", "4xxxx"}};
    for (int mode = 1; mode <= 3; ++mode) {
        for (unsigned seed = 0; seed < 4; ++seed) {
            RandomLog random(100 + 10 * static_cast<unsigned>(mode) + seed);
            const std::string bytes =
                seed == 0 ? random.bytes(30000, mode == 2) : cutShapedLog(random, 30000);
            RawLog log(bytes);
            log.doc.cutTable = {mode, tables[seed % 2]};
            expectSameWalks(log, random.nodes(bytes), random, bytes, 4);
            expectSameWalks(log, random.nodes(bytes),
                            {cp932(u8"よろしく"), cp932(u8"引用"), "yyyy", cp932(u8"会議室")});
        }
    }
}

// Items whose last lines the table's mode drops, though no row takes them.
TEST(ItemHitsReferenceTest, TrailersACutTableDropsCountAsThroughTheStore) {
    const char8_t* const items[] = {
        u8"本文です\r\n－会議室  1\r\n",
        u8"本文です\r\n- FORUM01  MES( 2):会議室\r\n\r\n",
        u8"－会議室  1\r\n－会議室  2\n",
        u8"本文\r\n\r\n\n",
        u8"会議室\n本文\n",
    };
    for (const char8_t* item : items) {
        const std::string bytes = cp932(item);
        RawLog log(bytes);
        for (int mode = 1; mode <= 3; ++mode) {
            for (std::int16_t kind : {kKindForumMessage, kKindMailEntry}) {
                log.doc.cutTable = {mode, {"1zzzz"}};
                TitleNode node{};
                node.kind = kind;
                node.fileIndex = 1;
                node.endOffset = static_cast<std::int32_t>(bytes.size());
                expectSameWalks(log, {node}, {cp932(u8"会議室"), cp932(u8"本文"), "\n"});
            }
        }
    }
}

// Items that run on from one block the reader loads into the next, with a word or a byte that
// keeps the item from being passed over on either side of the boundary or over it.
TEST(ItemHitsReferenceTest, ItemsOverABlockBoundaryCountAsThroughTheStore) {
    const std::size_t boundary = LogReader::kBlockSize;
    const std::string word = cp932(u8"よろしく");
    const std::string inserts[] = {word, "\t", "\xFD", std::string(90, 'z')};
    for (const std::string& insert : inserts) {
        for (std::size_t back : {0, 1, 2, 3, 4, 8, 15, 16, 17}) {
            std::string bytes;
            while (bytes.size() + 40 < boundary - 200) bytes += "filler line of the log\r\n";
            bytes += std::string(boundary - 200 - bytes.size() - 2, 'f') + "\r\n";
            const auto itemStart = static_cast<std::int32_t>(bytes.size());
            while (bytes.size() + 40 < boundary - back) bytes += "abc def\r\n";
            // Every other time the insert starts a line.
            const std::string lineEnd = back % 2 == 0 ? "\r\n" : "";
            bytes += std::string(boundary - back - bytes.size() - lineEnd.size(), 'x') + lineEnd;
            bytes += insert + "\r\n";
            for (int i = 0; i < 6; ++i) bytes += "ghi jkl\r\n";
            RawLog log(bytes);
            // The filler before is no item, so that only the item over the boundary and the
            // one after are read.
            std::vector<TitleNode> nodes(2);
            const std::int32_t ends[] = {itemStart + 400, static_cast<std::int32_t>(bytes.size())};
            for (std::size_t n = 0; n < nodes.size(); ++n) {
                nodes[n].kind = kKindForumMessage;
                nodes[n].fileIndex = 1;
                nodes[n].startOffset = n == 0 ? itemStart : ends[n - 1];
                nodes[n].endOffset = ends[n];
            }
            for (int mode : {0, 1}) {
                log.doc.cutTable = {mode, {"1zzzz"}};
                expectSameWalks(log, nodes, {word, word, "x" + word, cp932(u8"ガイド")});
            }
        }
    }
}

// A log cut short or grown under the search reads as the store reads it.
TEST(ItemHitsReferenceTest, FileChangedUnderTheSearchCountsAsThroughTheStore) {
    RandomLog random(77);
    const std::string bytes = random.bytes(40000, false);
    RawLog log(bytes);
    const std::vector<TitleNode> nodes = random.nodes(bytes);
    for (std::size_t size : {bytes.size() / 2, bytes.size() / 3 + 5}) {
        log.dir.write("search.log", bytes.substr(0, size));
        expectSameWalks(log, nodes, random, bytes, 4);
    }
    log.dir.write("search.log", bytes + bytes);
    expectSameWalks(log, nodes, random, bytes, 4);
}

}  // namespace
}  // namespace kelm
