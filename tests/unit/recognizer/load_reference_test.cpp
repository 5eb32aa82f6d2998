// The load loop against the plain feed of the recognizer harness, which reads every line on
// its own, measures it with strlen and offers it as a string: over generated visits and over
// visits with random lines among them, both give the same title list, every field of every
// node, and the same line count.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "document/load_loop.h"
#include "log_generator.h"
#include "recognizer_harness.h"
#include "text/encoding.h"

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

void expectSameTitleList(const std::string& bytes, int titleMode = 0) {
    auto reference = std::make_unique<test::RecognizerHarness>();
    reference->settings.TitleMode = titleMode;
    ASSERT_TRUE(reference->load(bytes));
    auto loaded = std::make_unique<test::RecognizerHarness>();
    loaded->settings.TitleMode = titleMode;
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
    for (unsigned seed : {1, 2, 3}) {
        bench::LogGenerator generator(seed);
        std::string visits;
        while (visits.size() < 400000) visits += generator.nextVisit();
        expectSameTitleList(bench::withRandomLines(visits, seed));
    }
}

// Visits with lines at the start of every message body: one that means something to the
// chain but with its first byte the next of all a line can start with, the same as it is, and
// "MAIL>", a heading only where the chain has left the body. The lines the loop passes over
// there at once must be the ones the whole chain makes nothing of.
std::string withEveryFirstByte(std::string_view visits) {
    const std::string shapes[] = {">GO FSAMPLE",
                                  sjis(u8"＞MES 02"),
                                  "FORUM>MES 03",
                                  "---/ ABC01234 /----------",
                                  "NetNews fj",
                                  sjis(u8"ID (改行のみ"),
                                  sjis(u8"ニュースを読む"),
                                  sjis(u8"－会議室  3"),
                                  "00012/00020 ABC01234  x          y",
                                  "012  [ABC01234] 96/04/01",
                                  sjis(u8"ようこそNIFTY"),
                                  " Enter User",
                                  "MAIL>PROF ABC01234",
                                  "x"};
    std::string out;
    int first = 1;
    std::size_t n = 0;
    for (std::size_t at = 0, end; at < visits.size(); at = end + 1) {
        end = std::min(visits.find('\n', at), visits.size());
        out.append(visits.substr(at, end + 1 - at));
        if (visits[at] != '(') continue;
        std::string shape = shapes[n++ % std::size(shapes)];
        do first = first % 255 + 1;
        while (first == '\n' || first == '\r' || first == 0x1A);
        std::string changed = shape;
        changed[0] = static_cast<char>(first);
        out += changed + "\r\n" + shape + "\r\nMAIL>\r\n";
    }
    return out;
}

TEST(LoadReferenceTest, LinesOfEveryFirstByteLoadAsTheHarnessFeedsThem) {
    for (int titleMode : {0, 1, 2, 3}) {
        SCOPED_TRACE("TitleMode " + std::to_string(titleMode));
        bench::LogGenerator generator(7);
        std::string visits;
        while (visits.size() < 400000) visits += generator.nextVisit();
        expectSameTitleList(withEveryFirstByte(visits), titleMode);
    }
}

}  // namespace
}  // namespace kelm
