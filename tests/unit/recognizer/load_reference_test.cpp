// The load loop against the plain feed of the recognizer harness, which reads every line on
// its own, measures it with strlen and offers it as a string: over generated visits and over
// visits with random lines among them, both give the same title list, every field of every
// node, and the same line count.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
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
    for (unsigned seed : {1, 2, 3}) {
        bench::LogGenerator generator(seed);
        std::string visits;
        while (visits.size() < 400000) visits += generator.nextVisit();
        expectSameTitleList(bench::withRandomLines(visits, seed));
    }
}

}  // namespace
}  // namespace kelm
