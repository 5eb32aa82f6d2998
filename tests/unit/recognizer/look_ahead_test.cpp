#include "recognizer/look_ahead.h"

#include <gtest/gtest.h>

#include <string>

#include "recognizer_harness.h"
#include "support/fixtures.h"

namespace kelm {
namespace {

class LookAheadTest : public ::testing::Test {
protected:
    test::RecognizerHarness h;
    RecognizerState state;
    Recognition r{h.doc, h.loader, state, h.settings, h.tables};
    char line[kRecognizerLineBytes] = {};
};

TEST_F(LookAheadTest, PeekPutsThePositionAndCountBack) {
    ASSERT_TRUE(h.open("first\r\nsecond\n"));
    h.doc.lineCount = 7;
    ASSERT_EQ(peekNextLine(h.doc, line), 0);
    EXPECT_STREQ(line, "first");
    EXPECT_EQ(h.doc.reader.tell(), 0);
    EXPECT_EQ(h.doc.lineCount, 7);
}

TEST_F(LookAheadTest, ConsumeCountsTheLine) {
    ASSERT_TRUE(h.open("first\nsecond\n"));
    h.loader.linesSinceNode = 3;
    ASSERT_EQ(consumeNextLine(r, line), 0);
    EXPECT_STREQ(line, "first");
    EXPECT_EQ(h.doc.reader.tell(), 6);
    EXPECT_EQ(h.doc.lineCount, 1);
    EXPECT_EQ(h.loader.linesSinceNode, 4);
}

TEST_F(LookAheadTest, EndOfFileIsReported) {
    ASSERT_TRUE(h.open("only\n"));
    ASSERT_EQ(consumeNextLine(r, line), 0);
    EXPECT_EQ(peekNextLine(h.doc, line), kEndOfFile);
    EXPECT_STREQ(line, "");
    EXPECT_EQ(consumeNextLine(r, line), kEndOfFile);
    EXPECT_EQ(h.doc.lineCount, 1);
}

TEST_F(LookAheadTest, SeveralLinesAndALongOne) {
    std::string longLine(79, 'x');
    longLine += "\x82\xa0tail\n";  // a lead byte at column 80 moves to the next piece
    ASSERT_TRUE(h.open(longLine + "next\n"));
    {
        LookAhead ahead(h.doc);
        ASSERT_EQ(ahead.next(line), 0);
        EXPECT_EQ(std::string(line), std::string(79, 'x'));
        ASSERT_EQ(ahead.next(line), 0);
        EXPECT_EQ(std::string(line), "\x82\xa0tail");
        ASSERT_EQ(ahead.next(line), 0);
        EXPECT_STREQ(line, "next");
        EXPECT_EQ(ahead.next(line), kEndOfFile);
    }
    EXPECT_EQ(h.doc.reader.tell(), 0);
    EXPECT_EQ(h.doc.lineCount, 0);
}

}  // namespace
}  // namespace kelm
