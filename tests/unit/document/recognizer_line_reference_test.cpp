// The load loop's line reader against the plain reading it shortcuts: every line taken through
// readRaw, then cut before a split character, checked for a prompt and cleaned. Over generated
// visits and over random lines of every length about the 80-byte limit, with every kind of
// line end and control byte, across block boundaries, both give the same bytes (all 81 of the
// buffer), codes, positions and line counts.

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "document/lead_byte.h"
#include "document/log_reader.h"
#include "document_harness.h"
#include "log_generator.h"
#include "text/cleaning_marks.h"
#include "text/sjis.h"

namespace kelm {
namespace {

int referenceLine(LogDocument& doc, char (&line)[kRecognizerLineBytes], bool promptCheck) {
    std::memset(line, 0, sizeof line);
    std::size_t length = doc.reader.readRaw(line, sizeof line).length;
    if (length == 0) return 1;
    std::size_t last = kRecognizerLineBytes - 2;
    if (length == last + 1 && isLeadByteAt(std::string_view(line, length), last)) {
        line[last] = '\0';
        length = last;
        doc.reader.unreadByte();
    }
    std::string_view read(line, length);
    if (promptCheck && (read == " \b\n" || read.starts_with("next>"))) return 2;
    if (cleanLine(line, length).ended == 0) --doc.lineCount;
    return 0;
}

// Lines mostly of ordinary text, with the bytes that change how a line is read or cleaned.
std::string randomLines(std::mt19937& random, std::size_t size) {
    const std::string pieces[] = {
        "a",    " ",  "\x88\x9F", "\xE0\x40",           "\xE0", "\x88", "\xFD",
        "\xA0", "\t", "\b",       std::string(1, '\0'), "\x1A"};
    const std::string ends[] = {"\r\n", "\n", "\r\r\n", "\r", ""};
    const std::string starts[] = {"", "", "", "next>", " \b"};
    std::string bytes;
    while (bytes.size() < size) {
        std::string line = starts[random() % std::size(starts)];
        // Most lengths lie about the limit, where a line is cut or a character split.
        std::size_t length = random() % 4 == 0 ? random() % 120 : 74 + random() % 12;
        bool plain = random() % 2 == 0;
        while (line.size() < length)
            line += plain && random() % 8 != 0 ? std::string(1, 'a' + random() % 26)
                                               : pieces[random() % std::size(pieces)];
        bytes += line + ends[random() % std::size(ends)];
    }
    return bytes;
}

void expectSameLines(const std::string& bytes, unsigned seed) {
    test::DocumentHarness reference, fast;
    reference.openLog(bytes);
    fast.openLog(bytes);
    std::mt19937 random(seed);
    for (int n = 0;; ++n) {
        bool promptCheck = random() % 2 == 0;
        char want[kRecognizerLineBytes], got[kRecognizerLineBytes];
        std::memset(got, 0x55, sizeof got);
        int expected = referenceLine(reference.doc, want, promptCheck);
        ASSERT_EQ(readRecognizerLine(fast.doc, got, promptCheck), expected) << "line " << n;
        ASSERT_EQ(std::string(got, sizeof got), std::string(want, sizeof want)) << "line " << n;
        ASSERT_EQ(fast.doc.reader.tell(), reference.doc.reader.tell()) << "line " << n;
        ASSERT_EQ(fast.doc.lineCount, reference.doc.lineCount) << "line " << n;
        if (expected == 1) break;
        ++reference.doc.lineCount;
        ++fast.doc.lineCount;
    }
}

TEST(RecognizerLineReferenceTest, GeneratedVisitsReadAsThePlainReaderReadsThem) {
    for (std::uint64_t seed : {1, 2, 3}) {
        bench::LogGenerator generator(seed);
        std::string bytes;
        while (bytes.size() < 3 * LogReader::kBlockSize) bytes += generator.nextVisit();
        expectSameLines(bytes, static_cast<unsigned>(seed));
    }
}

TEST(RecognizerLineReferenceTest, RandomLinesReadAsThePlainReaderReadsThem) {
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        std::mt19937 random(seed);
        expectSameLines(randomLines(random, 3 * LogReader::kBlockSize), seed);
    }
}

// The marks each kind of pass the processor runs gives, against the bytes judged one by one,
// over texts of every length about the passes' widths and the 64-byte words.
TEST(RecognizerLineReferenceTest, EveryPassMarksAsTheBytesJudgedOneByOne) {
    const unsigned char bytes[] = {'a',  0x00, 0x1F, 0x20, 0x3F, 0x40, 0x7E, 0x7F, 0x80,
                                   0x81, 0x9F, 0xA0, 0xDF, 0xE0, 0xFC, 0xFD, 0xFF};
    auto judged = [](std::string_view text, std::size_t i) {
        auto c = static_cast<unsigned char>(text[i]);
        bool trailNext =
            i + 1 < text.size() && isTrailByte(static_cast<unsigned char>(text[i + 1]));
        return c < 0x20 || (c > 0xDF && !(c <= 0xFC && trailNext));
    };
    std::vector<MarkLanes> passes = {MarkLanes::Narrow};
    if (widestMarkLanes() == MarkLanes::Wide) passes.push_back(MarkLanes::Wide);
    std::mt19937 random(64);
    for (std::size_t length = 0; length < 300; ++length) {
        std::string text(length, ' ');
        for (char& c : text) c = static_cast<char>(bytes[random() % std::size(bytes)]);
        for (MarkLanes pass : passes) {
            std::vector<std::uint64_t> marks((length + 63) / 64, 0x5555);
            markCleaningStops(text, marks.data(), pass);
            for (std::size_t i = 0; i < length; ++i)
                ASSERT_EQ((marks[i / 64] >> (i % 64)) & 1, judged(text, i) ? 1u : 0u)
                    << "pass " << static_cast<int>(pass) << ", length " << length << ", byte " << i;
        }
    }
}

// The marks the fast path trusts: every control byte is marked, and the text from any position
// up to a marked control byte is left as it is by the cleaner.
TEST(RecognizerLineReferenceTest, TextBeforeAMarkedControlByteCleansUnchanged) {
    const unsigned char bytes[] = {'a',  ' ',  '\t', '\b', '\r', '\n', 0x00, 0x1A, 0x40, 0x7F,
                                   0x80, 0x81, 0x9F, 0xA0, 0xDF, 0xE0, 0xEA, 0xFC, 0xFD, 0xFF};
    std::mt19937 random(1996);
    for (int round = 0; round < 20; ++round) {
        std::string text(200 + random() % 100, ' ');
        for (char& c : text)
            c = static_cast<char>(random() % 3 == 0 ? bytes[random() % std::size(bytes)]
                                                    : bytes[random() % 4 == 0 ? 14 : 0]);
        std::uint64_t marks[5];
        markCleaningStops(text, marks);
        auto marked = [&](std::size_t i) { return (marks[i / 64] >> (i % 64)) & 1; };
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (static_cast<unsigned char>(text[i]) < 0x20) {
                ASSERT_TRUE(marked(i)) << i;
            }
            std::size_t mark = i;
            while (mark < text.size() && !marked(mark)) ++mark;
            if (mark == text.size() || static_cast<unsigned char>(text[mark]) >= 0x20) continue;
            std::string run = text.substr(i, mark - i);
            std::string cleaned(run.size() + 1, '\0');
            cleanLineCopy(run, cleaned.data());
            ASSERT_EQ(std::string(cleaned.c_str()), run) << "from " << i << " to " << mark;
        }
    }
}

}  // namespace
}  // namespace kelm
