/*
 * Checks the reading of lines beyond the one being recognized. A peek or a LookAhead hands out
 * lines and leaves the reader's offset and the line count as they were, while a consume moves the
 * offset and raises both the line count and linesSinceNode. The last test runs two readers side by
 * side over the same bytes to show that the combined call equals a peek followed by a consume.
 */
#include "recognizer/look_ahead.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

#include "log_generator.h"
#include "recognizer_harness.h"
#include "support/fixtures.h"

namespace kelm {
namespace {

// The order of the members matters: r is built from h and state, so both must be declared before
// it.
class LookAheadTest : public ::testing::Test {
protected:
    test::RecognizerHarness h;
    RecognizerState state;
    Recognition r{h.doc, h.loader, state, h.settings, h.tables};
    char line[kRecognizerLineBytes] = {};
};

TEST_F(LookAheadTest, PeekPutsThePositionAndCountBack) {
    ASSERT_TRUE(h.open("first\r\nsecond\n"));
    // A count other than zero tells a restored value from one that was merely reset.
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
    // Five letters and the line feed make six bytes.
    EXPECT_EQ(h.doc.reader.tell(), 6);
    EXPECT_EQ(h.doc.lineCount, 1);
    EXPECT_EQ(h.loader.linesSinceNode, 4);
}

TEST_F(LookAheadTest, EndOfFileIsReported) {
    ASSERT_TRUE(h.open("only\n"));
    ASSERT_EQ(consumeNextLine(r, line), 0);
    // At the end the buffer is emptied, so a caller does not see the previous line again, and the
    // failed consume below adds nothing to the count.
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
        // The inner block ends the life of ahead before the offset and the count are checked.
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

// Reading the line once does what a peek followed by a consume did, line by line over
// generated visits and over lines that end without a line feed, are cut at 80 bytes or are
// empty, with the file's end among them.
TEST(ConsumeNextLineStartingTest, DoesWhatAPeekAndAConsumeDid) {
    bench::LogGenerator generator(7);
    std::string bytes = generator.nextVisit();
    std::mt19937 random(7);
    // Up to two opening brackets give lines that match and lines that do not. About a third of the
    // pieces lack a line end and run into the next piece, which is how lines longer than 80 bytes
    // come about.
    for (int i = 0; i < 400; ++i)
        bytes += std::string(random() % 3, '(') + std::string(random() % 100, 'x') +
                 (random() % 3 == 0 ? "" : "\r\n");
    struct Reader {
        test::RecognizerHarness h;
        RecognizerState state;
        Recognition r{h.doc, h.loader, state, h.settings, h.tables};
    };
    auto once = std::make_unique<Reader>(), twice = std::make_unique<Reader>();
    ASSERT_TRUE(once->h.open(bytes));
    ASSERT_TRUE(twice->h.open(bytes));
    char line[kRecognizerLineBytes], peeked[kRecognizerLineBytes];
    for (int n = 0; !once->h.doc.reader.atEnd(); ++n) {
        bool consumed = consumeNextLineStarting(once->r, '(', line);
        // The peek alone decides whether the second reader consumes, so both readers must stand at
        // the same offset at the top of each round.
        bool peek = peekNextLine(twice->h.doc, peeked) == 0 && peeked[0] == '(';
        ASSERT_EQ(consumed, peek) << "line " << n;
        if (peek) consumeNextLine(twice->r, peeked);
        // The texts are compared for a line that stayed as well: the combined call fills the
        // buffer even when it returns false.
        ASSERT_STREQ(line, peeked) << "line " << n;
        ASSERT_EQ(once->h.doc.reader.tell(), twice->h.doc.reader.tell()) << "line " << n;
        ASSERT_EQ(once->h.doc.lineCount, twice->h.doc.lineCount) << "line " << n;
        ASSERT_EQ(once->h.loader.linesSinceNode, twice->h.loader.linesSinceNode) << "line " << n;
        // Past a line that stayed, as the load loop would read it.
        if (!consumed) {
            consumeNextLine(once->r, line);
            consumeNextLine(twice->r, peeked);
        }
    }
    // With nothing left to read the answer is false and the buffer is empty, not the last line
    // again.
    EXPECT_FALSE(consumeNextLineStarting(once->r, '(', line));
    EXPECT_STREQ(line, "");
}

}  // namespace
}  // namespace kelm
