// The load loop against the plain feed of the recognizer harness, which reads every line on
// its own, measures it with strlen and offers it as a string: over generated visits and over
// visits with random lines among them, both give the same title list, every field of every
// node, and the same line count.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "document/load_loop.h"
#include "log_generator.h"
#include "recognizer_harness.h"

namespace kelm {
namespace {

// A node's fields, with the nodes it points to as their places in the list.
std::vector<std::string> fieldsOf(const LogDocument& doc) {
    std::vector<const TitleNode*> nodes;
    for (const TitleNode* n = doc.firstNode; n && n->kind != kKindEnd; n = n->next)
        nodes.push_back(n);
    auto place = [&](const TitleNode* node) {
        for (std::size_t i = 0; i < nodes.size(); ++i)
            if (nodes[i] == node) return std::to_string(i);
        return std::string(node ? "elsewhere" : "none");
    };
    std::vector<std::string> rows;
    for (const TitleNode* n : nodes) {
        rows.push_back(std::to_string(n->kind) + " " + std::to_string(n->flags) + " " +
                       std::to_string(n->seqNo) + " parent " + place(n->parent) + " section " +
                       place(n->section) + " file " + std::to_string(n->fileIndex) + " at " +
                       std::to_string(n->startOffset) + "-" + std::to_string(n->endOffset) +
                       " line " + std::to_string(n->startLine) + " depth " +
                       std::to_string(n->depth) + " count " + std::to_string(n->count) + " msg " +
                       std::to_string(n->msgNo) + " to " + std::to_string(n->commentTo) + " id " +
                       std::string(n->senderId, sizeof n->senderId) + " title " +
                       std::string(n->title, sizeof n->title) + " saved " +
                       std::string(n->savedTitle, sizeof n->savedTitle));
    }
    return rows;
}

// Generated visits with stretches of random lines: binary bytes, lines about the 80-byte
// limit, and lines the recognizers look for, ending in CR LF or LF.
std::string visitsWithRandomLines(std::uint64_t seed, std::size_t size) {
    const std::u8string_view shapes[] = {u8"よろしくお願いします。",
                                         u8"＞GO FSAMPLE",
                                         u8"＞MES 02",
                                         u8"- FSAMPLE  MES( 2):雑談室",
                                         u8"－会議室  3",
                                         u8"00012/00020 ABC01234  山田　太郎          質問です",
                                         u8"(02)  96/04/01 21:10      00005へのコメント",
                                         u8"next>",
                                         u8" \b",
                                         u8"ID (改行の",
                                         u8"＞OFF",
                                         u8"ｶﾞｲﾄﾞ",
                                         u8"  95/01/02    x",
                                         u8"---/ Sent ",
                                         u8"データ名：abc"};
    bench::LogGenerator generator(seed);
    std::mt19937 random(static_cast<unsigned>(seed));
    std::string bytes;
    while (bytes.size() < size) {
        std::string visit = generator.nextVisit();
        for (std::size_t at = 0; at < visit.size();) {
            std::size_t end = visit.find('\n', at + random() % 4000);
            end = end == std::string::npos ? visit.size() : end + 1;
            bytes.append(visit, at, end - at);
            at = end;
            for (int n = random() % 20; n > 0; --n) {
                std::string line;
                switch (random() % 4) {
                    case 0:
                        for (int i = random() % 120; i > 0; --i)
                            line += static_cast<char>(random() % 256);
                        break;
                    case 1:
                        line.assign(75 + random() % 15, 'x');
                        break;
                    default:
                        line = sjis(shapes[random() % std::size(shapes)]);
                }
                bytes += line + (random() % 5 == 0 ? "\n" : "\r\n");
            }
        }
    }
    return bytes;
}

void expectSameTitleList(const std::string& bytes) {
    auto reference = std::make_unique<test::RecognizerHarness>();
    ASSERT_TRUE(reference->load(bytes));
    auto loaded = std::make_unique<test::RecognizerHarness>();
    ASSERT_TRUE(loaded->open(bytes));
    LogDocument& doc = loaded->doc;
    doc.spareNode = doc.nodePool.take();
    ASSERT_EQ(loadLog(doc, loaded->loader, loaded->recognizer, loaded->settings), 0);
    EXPECT_EQ(fieldsOf(doc), fieldsOf(reference->doc));
    EXPECT_EQ(doc.lineCount, reference->doc.lineCount);
    EXPECT_GT(doc.itemCount, 50);
}

TEST(LoadReferenceTest, GeneratedVisitsLoadAsTheHarnessFeedsThem) {
    for (std::uint64_t seed : {1, 2}) {
        bench::LogGenerator generator(seed);
        std::string bytes;
        while (bytes.size() < 400000) bytes += generator.nextVisit();
        expectSameTitleList(bytes);
    }
}

TEST(LoadReferenceTest, VisitsWithRandomLinesLoadAsTheHarnessFeedsThem) {
    for (std::uint64_t seed : {1, 2, 3}) expectSameTitleList(visitsWithRandomLines(seed, 400000));
}

}  // namespace
}  // namespace kelm
