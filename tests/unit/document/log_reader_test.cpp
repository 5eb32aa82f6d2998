/*
 * Runs the log reader over files written for each test and compares the pieces it returns, its
 * position and its end state with values worked out from the bytes. The recognizer and script
 * reads take the whole document: its reader supplies the bytes, and its line count is corrected
 * when a piece has no line feed. Several tests change the file between two reads, so their order
 * of open, read, change and read again is what they check.
 */
#include "document/log_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "document/messages.h"
#include "document_harness.h"
#include "text/encoding.h"

namespace kelm {
namespace {

using test::cp932;

class LogReaderTest : public ::testing::Test {
protected:
    // Collects pieces until the reader returns null. The 81-byte buffer holds 80 bytes and the
    // closing NUL, so a longer line gives several entries; a line feed stays at the end of its
    // entry.
    std::vector<std::string> rawLines() {
        std::vector<std::string> lines;
        char buffer[81];
        while (doc.reader.readRawLine(buffer, sizeof buffer)) lines.emplace_back(buffer);
        return lines;
    }

    // Reads like the load loop: the count goes up by one for every line read.
    std::vector<std::string> recognizerLines(bool promptCheck = false) {
        std::vector<std::string> lines;
        char line[kRecognizerLineBytes];
        // Only the result 1 means the end of the text. A 2, given for a prompt line, is collected
        // like an ordinary line.
        while (readRecognizerLine(doc, line, promptCheck) != 1) {
            ++doc.lineCount;
            lines.emplace_back(line);
        }
        return lines;
    }

    // Has to return void because a failing ASSERT leaves the function with a plain return. Closing
    // is checked too, so the reads that follow can rely on the added bytes.
    void append(std::string_view path, std::string_view bytes) {
        auto writer = h.files.openWriter(path, WriteMode::Append);
        ASSERT_TRUE(writer && writer->write(bytes) && writer->close());
    }

    // Must stay ahead of doc: members are initialized in the order of their declaration, and doc
    // refers into this one.
    test::DocumentHarness h;
    LogDocument& doc = h.doc;
};

// A missing file and a directory both fail to open, and a read after that returns null. Releasing
// the buffer of an open reader has the same effect on the next read.
TEST_F(LogReaderTest, OpenReportsWhatCannotBeRead) {
    EXPECT_EQ(doc.reader.open(h.dir.file("missing.log")), -1);
    EXPECT_EQ(doc.reader.open(h.dir.path()), -1);
    EXPECT_EQ(doc.reader.failure(), sjis(kMsgNotRegularFile));
    char buffer[81];
    EXPECT_EQ(doc.reader.readRawLine(buffer, sizeof buffer), nullptr);

    std::string path = h.dir.write("a.log", "hello\n");
    EXPECT_EQ(doc.reader.open(path), 0);
    EXPECT_TRUE(doc.reader.hasBuffer());
    EXPECT_EQ(doc.reader.fileSize(), 6);
    EXPECT_GT(doc.reader.modifiedTime(), 0);
    doc.reader.releaseBuffer();
    EXPECT_FALSE(doc.reader.hasBuffer());
    EXPECT_EQ(doc.reader.readRawLine(buffer, sizeof buffer), nullptr);
}

TEST_F(LogReaderTest, NulCarriageReturnAndEndOfFileBytesNeverReachALine) {
    h.openLog(test::fixtureBytes("broken/control_bytes.log"));
    EXPECT_EQ(rawLines(), (std::vector<std::string>{"abc\n", "def\n", "\n"}));
    EXPECT_TRUE(doc.reader.atEnd());
}

TEST_F(LogReaderTest, CrLfAndLfLineEndsReadAlike) {
    h.openLog("one\r\ntwo\nthree\r\n");
    EXPECT_EQ(recognizerLines(), (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_EQ(doc.lineCount, 3);
}

TEST_F(LogReaderTest, LinesAcrossBlockBoundariesAreWholeAndTellFollows) {
    std::string bytes;
    std::vector<std::string> expected;
    std::vector<std::int32_t> ends;
    for (int i = 0; bytes.size() < 3 * LogReader::kBlockSize; ++i) {
        // The changing number of dots moves the line ends against the block boundaries. Even with
        // a five-digit number the longest line has 5 + 5 + 69 + 1 = 80 bytes, so each line fits
        // the buffer in one piece.
        std::string line = "line " + std::to_string(i) + std::string(40 + i % 30, '.') + "\n";
        bytes += line;
        expected.push_back(line);
        ends.push_back(static_cast<std::int32_t>(bytes.size()));
    }
    h.openLog(bytes);
    char buffer[81];
    for (std::size_t i = 0; i < expected.size(); ++i) {
        ASSERT_NE(doc.reader.readRawLine(buffer, sizeof buffer), nullptr) << i;
        EXPECT_EQ(buffer, expected[i]);
        // The reader may hold more of the file than it has handed out; its position must still be
        // the offset right behind the line just returned.
        EXPECT_EQ(doc.reader.tell(), ends[i]);
    }
    EXPECT_EQ(doc.reader.readRawLine(buffer, sizeof buffer), nullptr);
}

TEST_F(LogReaderTest, RawPiecesKeepEveryByteButTheSkippedOnes) {
    std::mt19937 random(1996);
    const char kinds[] = {'\0', '\r', '\x1A', '\n', '\t', 'a', '\x88', '\xE0'};
    std::string bytes(3 * LogReader::kBlockSize + 100, 'x');
    // About a third of the bytes are drawn from the special kinds, the rest are plain text. The
    // fixed seed gives the same bytes on each run.
    for (char& c : bytes) c = random() % 3 == 0 ? kinds[random() % std::size(kinds)] : 'x';
    std::string kept;
    for (char c : bytes)
        if (c != '\0' && c != '\r' && c != '\x1A') kept += c;
    h.openLog(bytes);
    // The sizes range from one byte of text per piece up to pieces longer than a recognizer line.
    // Each round starts again from offset 0 and must join up to the same kept bytes.
    for (std::size_t n : {std::size_t{2}, std::size_t{3}, std::size_t{81}, std::size_t{300}}) {
        ASSERT_EQ(doc.reader.seek(0), 0);
        std::string buffer(n, '\0');
        std::string joined;
        while (doc.reader.readRawLine(buffer.data(), n)) {
            std::string piece = buffer.c_str();
            ASSERT_LE(piece.size(), n - 1);
            std::size_t lineFeed = piece.find('\n');
            ASSERT_TRUE(lineFeed == std::string::npos || lineFeed + 1 == piece.size());
            // A piece stops right behind the byte it stored last, or else at the end.
            auto end = static_cast<std::size_t>(doc.reader.tell());
            // A piece that is neither full nor closed by a line feed can only have stopped because
            // the file ran out, even if skipped bytes came last.
            if (piece.size() == n - 1 || lineFeed != std::string::npos)
                ASSERT_EQ(bytes[end - 1], piece.back()) << n;
            else
                ASSERT_EQ(end, bytes.size()) << n;
            joined += piece;
        }
        EXPECT_EQ(joined, kept) << n;
        EXPECT_TRUE(doc.reader.atEnd());
    }
}

TEST_F(LogReaderTest, ALineGrowingUnderTheReaderIsReadWhole) {
    std::string path = h.openLog("abc");
    // The text grows after the open but before the first read, so both halves must come back as
    // one line and not as two pieces.
    append(path, "def\n");
    EXPECT_EQ(rawLines(), std::vector<std::string>{"abcdef\n"});
}

TEST_F(LogReaderTest, SeekStaysInsideTheFile) {
    h.openLog("abcdef\nghi\n");
    // The file has 11 bytes, so the last offset that can be sought is 10; the end itself is
    // refused, as is a negative offset.
    EXPECT_EQ(doc.reader.seek(11), -1);
    EXPECT_EQ(doc.reader.seek(-1), -1);
    EXPECT_EQ(doc.reader.seek(4), 0);
    EXPECT_EQ(doc.reader.tell(), 4);
    EXPECT_FALSE(doc.reader.atEnd());
    EXPECT_EQ(rawLines(), (std::vector<std::string>{"ef\n", "ghi\n"}));
    EXPECT_EQ(doc.reader.seek(0), 0);
    EXPECT_EQ(rawLines().size(), 2u);
}

TEST_F(LogReaderTest, ALeadByteAtThe80thByteStartsTheNextPiece) {
    // The two-byte character would occupy bytes 80 and 81. Taking its first byte would split it,
    // so the piece stops after 79 bytes and the character opens the next one.
    std::string wide = std::string(79, 'a') + cp932(u8"あ") + "b\n";
    h.openLog(wide);
    // Starting from 5 makes the correction visible: the piece without a line feed lowers the count
    // to 4, and the piece that ends the line leaves it there. The caller's own increment is left
    // out here.
    doc.lineCount = 5;
    char line[kRecognizerLineBytes];
    ASSERT_EQ(readRecognizerLine(doc, line, false), 0);
    EXPECT_EQ(std::string(line), std::string(79, 'a'));
    EXPECT_EQ(doc.lineCount, 4);  // a piece is not a line of its own
    EXPECT_EQ(doc.reader.tell(), 79);
    ASSERT_EQ(readRecognizerLine(doc, line, false), 0);
    EXPECT_EQ(std::string(line), cp932(u8"あ") + "b");
    EXPECT_EQ(doc.lineCount, 4);
}

TEST_F(LogReaderTest, ACharacterEndingAtThe80thByteStaysWhole) {
    // 78 + 2 bytes fill the piece exactly, so the line feed is left for a second, empty piece. The
    // first piece adds nothing to the count (-1 + 1) and the second adds one.
    h.openLog(std::string(78, 'a') + cp932(u8"あ") + "\n");
    EXPECT_EQ(recognizerLines(),
              (std::vector<std::string>{std::string(78, 'a') + cp932(u8"あ"), ""}));
    EXPECT_EQ(doc.lineCount, 1);
}

TEST_F(LogReaderTest, PromptLinesAreReportedUncleaned) {
    struct Case {
        std::string line;
        bool check;
        int result;
        std::string text;
    };
    // With the check on, a line that is exactly a prompt gives 2 and keeps its line feed.
    // Otherwise the line is cleaned: a backspace removes the character before it, and a tab or the
    // byte 0xFD becomes a space. The line of space, backspace, space is no prompt, so it is
    // cleaned to one space.
    const Case cases[] = {
        {" \b\n", true, 2, " \b\n"},     {"next>mes\n", true, 2, "next>mes\n"},
        {" \b\n", false, 0, ""},         {"next>mes\n", false, 0, "next>mes"},
        {" \b \n", true, 0, " "},        {"abc\bd\n", true, 0, "abd"},
        {"a\tb\xfd\n", true, 0, "a b "},
    };
    for (const Case& c : cases) {
        std::string path = h.dir.write("prompt.log", c.line);
        ASSERT_EQ(doc.reader.open(path), 0);
        char line[kRecognizerLineBytes];
        EXPECT_EQ(readRecognizerLine(doc, line, c.check), c.result) << c.line;
        EXPECT_EQ(std::string(line), c.text) << c.line;
    }
}

TEST_F(LogReaderTest, TheLastLineWithoutALineFeedIsReadWhole) {
    h.openLog("first\nlast");
    EXPECT_EQ(recognizerLines(), (std::vector<std::string>{"first", "last"}));
    EXPECT_EQ(doc.lineCount, 1);  // the unterminated piece counts as a continuation
}

TEST_F(LogReaderTest, ScriptLinesTake256Bytes) {
    // The 300 bytes split into 256 and 44. The first piece has no line feed and so does not raise
    // the count, which ends at 2 for three entries.
    h.openLog(std::string(300, 'x') + "\nshort\n");
    std::vector<std::string> lines;
    char line[kScriptLineBytes];
    while (readScriptLine(doc, line) == 0) {
        ++doc.lineCount;
        lines.emplace_back(line);
    }
    EXPECT_EQ(lines,
              (std::vector<std::string>{std::string(256, 'x'), std::string(44, 'x'), "short"}));
    EXPECT_EQ(doc.lineCount, 2);
}

TEST_F(LogReaderTest, LinesAppendedWhileReadingAreSeen) {
    std::string path = h.openLog("one\ntwo\n");
    EXPECT_EQ(recognizerLines(), (std::vector<std::string>{"one", "two"}));
    EXPECT_TRUE(doc.reader.atEnd());

    append(path, "three\n");
    // Reaching the end is not final: the state has to follow the file's present size, without a
    // new open or seek.
    EXPECT_FALSE(doc.reader.atEnd());
    EXPECT_EQ(recognizerLines(), (std::vector<std::string>{"three"}));

    // A half-written line, then its end and enough text to fill further blocks.
    append(path, "fo");
    EXPECT_EQ(recognizerLines(), (std::vector<std::string>{"fo"}));
    std::string more = "ur\n";
    int added = 0;
    while (more.size() < 2 * LogReader::kBlockSize) more += "line " + std::to_string(added++) + "\n";
    append(path, more);
    std::vector<std::string> lines = recognizerLines();
    // The extra entry is the rest of the half-written line. Its beginning was already returned as
    // a piece, so the two are not joined afterwards.
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(added) + 1);
    EXPECT_EQ(lines.front(), "ur");
    EXPECT_EQ(lines.back(), "line " + std::to_string(added - 1));
    EXPECT_GT(doc.reader.fileSize(), static_cast<std::int32_t>(2 * LogReader::kBlockSize));
}

TEST_F(LogReaderTest, AFileCutShortOrRemovedUnderTheReaderEndsTheText) {
    std::string bytes;
    for (int i = 0; i < 2000; ++i) bytes += "line " + std::to_string(i) + "\n";
    // The cuts leave nothing, leave an end before the position 10000, and leave an end behind it.
    // In the last case 2000 bytes remain, or 200 lines of 10 bytes. The uncut file would still
    // give 889 lines, so the bound of 300 shows that the cut was noticed.
    for (std::uintmax_t cutTo : {std::uintmax_t{0}, std::uintmax_t{9000}, std::uintmax_t{12000}}) {
        std::string path = h.openLog(bytes);
        ASSERT_EQ(doc.reader.seek(10000), 0);
        std::filesystem::resize_file(path, cutTo);
        std::size_t read = rawLines().size();
        EXPECT_LE(read, 300u) << cutTo;
        EXPECT_TRUE(doc.reader.atEnd());
    }
    while (bytes.size() < 2 * LogReader::kBlockSize) bytes += "more\n";
    std::string path = h.openLog(bytes);
    char buffer[81];
    ASSERT_NE(doc.reader.readRawLine(buffer, sizeof buffer), nullptr);
    std::filesystem::remove(path);
    // What the block holds is still read; then the text ends.
    const auto linesInBlock = static_cast<std::size_t>(
        std::count(bytes.begin(), bytes.begin() + LogReader::kBlockSize, '\n'));
    // One line of the block is already read, but the block may end inside another line, so the
    // number of its line feeds is still the upper limit.
    EXPECT_LE(rawLines().size(), linesInBlock);
}

// Held open for a search or re-opened for every block, the reader reads the same bytes while
// the file grows and when it is cut short.
TEST_F(LogReaderTest, AHeldFileReadsAsAReopenedOneWhileItGrowsOrShrinks) {
    std::string bytes;
    for (int i = 0; i < 3000; ++i) bytes += "line " + std::to_string(i) + "\n";
    // Index 0 takes the reads of the re-opened file and index 1 those of the held one. Each gets
    // three lists: the original text, the grown part, and the text after the cut.
    std::vector<std::vector<std::string>> reads[2];
    for (bool held : {false, true}) {
        std::string path = h.openLog(bytes);
        if (held) doc.reader.holdOpen();
        std::vector<std::vector<std::string>>& got = reads[held ? 1 : 0];
        got.push_back(rawLines());
        append(path, "grown\n" + bytes.substr(0, 20000));
        got.push_back(rawLines());
        // The position 9000 lies before the cut at 17000, so the third read still finds 8000 bytes
        // and then a new end.
        ASSERT_EQ(doc.reader.seek(9000), 0);
        std::filesystem::resize_file(path, 17000);
        got.push_back(rawLines());
        doc.reader.letGo();
    }
    EXPECT_EQ(reads[1], reads[0]);
    // Two equal results could both be wrong, so these checks tie them to the text written: 3000
    // lines first, then a second read that goes on exactly where the first one stopped.
    EXPECT_EQ(reads[0][0].size(), 3000u);
    EXPECT_EQ(reads[0][1].front(), "grown\n");
}

TEST_F(LogReaderTest, SpansEndAtTheBlockTheLimitAndTheFileEnd) {
    const auto block = static_cast<std::int32_t>(LogReader::kBlockSize);
    const std::string bytes(LogReader::kBlockSize + 100, 'x');
    h.openLog(bytes);
    // The limit is an offset in the file, not a length. From 192 bytes before the block's end, the
    // first span stops at its limit after 100 bytes, the second at the block's end after 92, and
    // the third at the file's end after 100.
    ASSERT_EQ(doc.reader.seek(block - 192), 0);
    EXPECT_EQ(doc.reader.readSpan(block - 92).size(), 100u);
    EXPECT_EQ(doc.reader.readSpan(block + 1000).size(), 92u);
    EXPECT_EQ(doc.reader.readSpan(block + 1000).size(), 100u);
    EXPECT_EQ(doc.reader.tell(), static_cast<std::int32_t>(bytes.size()));
    EXPECT_TRUE(doc.reader.readSpan(block + 1000).empty());
}

TEST_F(LogReaderTest, ListDocumentsSwitchFilesByTheNodesFileIndex) {
    std::string a = h.openLog("file one\n", "one.log");
    std::string b = h.dir.write("two.log", "file two\n");
    doc.multiFile = 1;
    doc.fileNames = {a, b, h.dir.file("gone.log")};
    doc.fileCount = 3;

    TitleNode node{};
    // File indexes count from 1, so 2 selects the second name. The offset 5 skips "file " and the
    // next read begins at "two".
    node.fileIndex = 2;
    ASSERT_EQ(switchToNodeFile(doc, node, 5), 0);
    EXPECT_EQ(doc.currentFile, 2);
    EXPECT_EQ(std::string(doc.filePath), b);
    EXPECT_STREQ(doc.fileName, "two.log");
    EXPECT_EQ(rawLines(), std::vector<std::string>{"two\n"});

    node.fileIndex = 3;
    EXPECT_EQ(switchToNodeFile(doc, node, 0), -1);
    // A failed switch leaves 0, which is no file's index, so the next switch cannot mistake the
    // old file for the current one.
    EXPECT_EQ(doc.currentFile, 0);

    node.fileIndex = 1;
    ASSERT_EQ(switchToNodeFile(doc, node, 0), 0);
    EXPECT_EQ(doc.currentFile, 1);
    EXPECT_EQ(rawLines(), std::vector<std::string>{"file one\n"});
    EXPECT_EQ(switchToNodeFile(doc, node, 9), -1);  // beyond its end
}

TEST_F(LogReaderTest, RandomBytesAndEndlessLinesEndTheRead) {
    std::mt19937 random(1996);
    std::string noise(70000, '\0');
    for (char& c : noise) c = static_cast<char>(random());
    // The last input is an odd number of CP932 lead bytes, so its final character lacks its second
    // byte and must not keep the read from ending.
    const std::string inputs[] = {noise, std::string(100000, 'x'),
                                  std::string(100000, '\x88') + "\x88"};
    for (const std::string& bytes : inputs) {
        h.openLog(bytes);
        std::size_t pieces = 0;
        char line[kRecognizerLineBytes];
        // Each read has to consume at least one byte, so there can be no more pieces than bytes.
        // The second condition stops the loop if a read makes no progress, and the test then fails
        // instead of hanging.
        while (readRecognizerLine(doc, line, true) != 1 && pieces <= bytes.size()) {
            ASSERT_LE(std::strlen(line), 80u);
            ++pieces;
        }
        EXPECT_LE(pieces, bytes.size());
        EXPECT_TRUE(doc.reader.atEnd());

        ASSERT_EQ(doc.reader.seek(0), 0);
        char script[kScriptLineBytes];
        pieces = 0;
        while (readScriptLine(doc, script) != 1 && pieces <= bytes.size()) ++pieces;
        EXPECT_LE(pieces, bytes.size());
    }
    h.openLog(std::string(100000, 'x'));
    // 100000 bytes without a line feed, in pieces of 80.
    EXPECT_EQ(recognizerLines().size(), 1250u);
}

}  // namespace
}  // namespace kelm
