#include "recognizer/script_recognizer.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "script_harness.h"
#include "support/fixtures.h"

namespace kelm {
namespace {

using test::NodeRow;
using test::ScriptHarness;

constexpr int kWide = NodeFlag::WideNumber;
constexpr int kClassA = NodeFlag::TreeClassA;
constexpr int kClassB = NodeFlag::TreeClassB;
constexpr int kClassC = NodeFlag::TreeClassC;

// startLine comes before the numbers here, though it is the last field of NodeRow, so that
// trailing zero values can be left out of the expected rows.
NodeRow node(int kind, int seqNo, std::u8string_view title, std::string id, int startLine,
             int msgNo = 0, int commentTo = 0, int count = 0, int flags = 0) {
    return {kind,  seqNo, test::utf8(title), std::move(id), msgNo, commentTo,
            count, flags, startLine};
}

// A separator has the start line of the message it precedes, the sender "ID" and no flags, and it
// takes a sequence number like the message does.
NodeRow separator(int seqNo, int startLine) {
    return node(kKindSeparator, seqNo,
                u8"　－－－－－－－－－－－－－－－－－－－－－－－－－－－－－－－－－－－－－　",
                "ID", startLine);
}

// Ends each line with a line feed, the last one too, before the whole text becomes CP932.
std::string joined(std::vector<std::u8string_view> lines) {
    std::u8string text;
    for (std::u8string_view line : lines) text.append(line).append(u8"\n");
    return test::cp932(text);
}

TEST(ScriptRecognizer, SwitchModeListsAnotherServicesLog) {
    ScriptHarness h;
    h.useScript(test::fixtureText("recognizer/script_kumo.scp"));
    h.load(test::fixtureText("recognizer/script_kumo.log"), ScriptMode::Switch);

    EXPECT_EQ(h.rows(), (std::vector<NodeRow>{
                            node(200, 1, u8"ボード03 雑談の部屋", "", 4, 0, 0, 3, kClassA | kWide),
                            node(4, 2, u8"0012 24/01/02 太郎     はじめまして", "taro01", 5, 12, 0,
                                 0, kClassC | kWide),
                            node(4, 3, u8"0013 24/01/02 hanako   Re:はじめまして", "hanako", 7, 13,
                                 12, 0, kClassC | kWide),
                            separator(4, 10),
                            node(4, 5,
                                 u8"0015 24/01/03 jiro99   "
                                 u8"週末の予定について皆さんのご都合をお聞かせください。土曜",
                                 "jiro99", 10, 15, 0, 0, kClassC | kWide),
                            node(200, 6, u8"ボード05 技術", "", 13, 0, 0, 5, kClassA | kWide),
                            separator(7, 14),
                            node(4, 8, u8"0100 24/01/04 hanako   C++20 の話", "hanako", 14, 100, 0,
                                 0, kClassC | kWide),
                            node(201, 9, u8"- HEAD(201)", "ID", 17),
                            node(3, 10, u8"MAIL 0003 jiro99   連絡", "jiro99", 17, 3, 0, 0, kWide),
                        }));
    // Messages belong to their board; the mail to the heading made for it.
    EXPECT_EQ(h.node(3)->section, h.node(1));
    EXPECT_EQ(h.node(8)->section, h.node(6));
    EXPECT_EQ(h.node(10)->section, h.node(9));
    EXPECT_EQ(h.doc->lineCount, 20);
    EXPECT_TRUE(h.ui.errors().empty());
}

TEST(ScriptRecognizer, AddModeListsTheBuiltInNodesAndTheScriptsOwn) {
    ScriptHarness h;
    std::string log = test::fixtureText("recognizer/script_add.log");
    // The list made by the built-in chain alone is the reference; adding the script may insert one
    // node but must change nothing else.
    h.load(log, ScriptMode::None);
    std::vector<NodeRow> builtIn = h.rows();
    ASSERT_GT(builtIn.size(), 5u);

    h.useScript(test::fixtureText("recognizer/script_add.scp"));
    h.load(log, ScriptMode::Add);
    std::vector<NodeRow> rows = h.rows();
    NodeRow notice =
        node(150, 7, u8"★お知らせ★ メンテナンスは明日です", "", 12, 0, 0, 0, kClassB | kWide);
    ASSERT_EQ(rows.size(), builtIn.size() + 1);
    EXPECT_EQ(rows[6], notice);
    rows.erase(rows.begin() + 6);
    // Nodes after the extra row were numbered one higher because of it, so they are renumbered
    // from 1 before the rows can equal the built-in list.
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i].seqNo = static_cast<int>(i + 1);
    EXPECT_EQ(rows, builtIn);
}

// A recognizer standing in for the built-in chain: notes every line it is offered.
class NotingRecognizer final : public LineRecognizer {
public:
    // Keeps a reference, so the caller's vector has to outlive the load.
    explicit NotingRecognizer(std::vector<std::string>& lines) : m_lines(lines) {}
    int recognizeLine(char* line) override {
        m_lines.emplace_back(line);
        // Zero reports that no node was appended, so the rows in the list come from the script
        // alone.
        return 0;
    }
    void resetForNextFile() override {}

private:
    std::vector<std::string>& m_lines;
};

// The script takes "#" and "#x", "ab" and "cd" are handed on, and the one-byte "x" and the empty
// line are not. The one-byte "#" still makes a node, so the script sees short lines before they
// are dropped. With an empty S line the title is the matched line itself.
TEST(ScriptRecognizer, AddModeHandsOnWhatTheScriptLeavesButNoShortLines) {
    ScriptHarness h;
    h.useScript("T 5\nC #\nS \n");
    std::vector<std::string> offered;
    h.load("#\nab\nx\n\n#x\ncd\n", ScriptMode::Add, std::make_unique<NotingRecognizer>(offered));

    EXPECT_EQ(offered, (std::vector<std::string>{"ab", "cd"}));
    std::vector<NodeRow> rows = h.rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].startLine, 1);
    EXPECT_EQ(rows[1].title, "#x");
}

// The first two captures skip 99 + 21 = 120 bytes, so MARK is found only when the line arrives
// whole; $3 is then 42 and serves as both message number and title. In Add mode the same line
// comes in two pieces, neither matches, and both are handed on after "first".
TEST(ScriptRecognizer, SwitchModeReadsLongLinesWhole) {
    const std::string line = std::string(120, 'x') + "MARK 42 end";
    ScriptHarness h;
    h.useScript("T 5\nC {?99}{?21}MARK {%2}\nS I$3T:$3}\n");
    h.load("first\n" + line + "\nlast MARK 1\n", ScriptMode::Switch);
    EXPECT_EQ(h.rows(), (std::vector<NodeRow>{node(5, 1, u8"42", "", 2, 42, 0, 0, kWide)}));
    EXPECT_EQ(h.doc->lineCount, 3);

    std::vector<std::string> offered;
    h.load("first\n" + line + "\n", ScriptMode::Add, std::make_unique<NotingRecognizer>(offered));
    EXPECT_TRUE(h.rows().empty());
    EXPECT_EQ(offered.size(), 3u);  // the long line came in two pieces
}

TEST(ScriptRecognizer, SwitchModeSeesOneByteLines) {
    ScriptHarness h;
    h.useScript("T 5\nC #\nS \n");
    h.load("a\n#\n", ScriptMode::Switch);
    EXPECT_EQ(h.rows(), (std::vector<NodeRow>{node(5, 1, u8"#", "", 2, 0, 0, 0, kWide)}));
}

// The restored list ends in message 5, or in a heading after it.
TEST(ScriptRecognizer, ResumingAfterARestoredListStillSeesTheGap) {
    // Message 6 is missing between message 5 and M007, so a separator is due at the first line
    // loaded. The heading has no message number of its own; its prev link is the way back to 5.
    TitleNode message{};
    message.kind = kKindForumMessage;
    message.msgNo = 5;
    TitleNode heading{};
    heading.kind = 200;
    heading.prev = &message;
    for (const TitleNode* last : {&message, &heading}) {
        SCOPED_TRACE(last->kind);
        ScriptHarness h;
        h.useScript("T 4,2\nC M{%3}\nS I$1T:$1}\n");
        std::vector<std::string> offered;
        // The callback runs after the recognizer is built and before the first line is read, so
        // the restored position is in place when M007 arrives.
        h.load("M007\n", ScriptMode::Add, std::make_unique<NotingRecognizer>(offered),
               [&](ScriptRecognizer& r) { r.resumeAfter(*last); });
        EXPECT_EQ(h.rows(), (std::vector<NodeRow>{separator(1, 1), node(4, 2, u8"007", "", 1, 7, 0,
                                                                        0, kClassB | kWide)}));
    }
}

struct NodeCase {
    std::string label;
    std::u8string script;
    std::vector<std::u8string_view> log;
    std::vector<NodeRow> expected;
};

// GoogleTest finds this by argument-dependent lookup and shows the label in place of the raw
// contents of the case.
void PrintTo(const NodeCase& c, std::ostream* out) {
    *out << c.label;
}

class ScriptNodes : public ::testing::TestWithParam<NodeCase> {};

TEST_P(ScriptNodes, MakeTheTitleList) {
    const NodeCase& c = GetParam();
    ScriptHarness h;
    h.useScript(test::cp932(c.script));
    h.load(joined(c.log), ScriptMode::Switch);
    EXPECT_EQ(h.rows(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptNodes,
    ::testing::Values(
        NodeCase{"HeadingMadeWhenMissing",
                 u8"T 4,1,200\nC M{%3}\nS I$1\n",
                 {u8"M001", u8"M002"},
                 {node(200, 1, u8"- HEAD(200)", "ID", 1, 0, 0, 0, kClassA),
                  node(4, 2, u8"M001", "", 1, 1, 0, 0, kClassA | kWide),
                  node(4, 3, u8"M002", "", 2, 2, 0, 0, kClassA | kWide)}},
        NodeCase{
            "HeadingSearchStopsAtAnotherSection",
            u8"T 200\nC ==\nS T:Board}\nT 201\nC --\nS T:Other}\nT 4,0,200\nC M\nS \n",
            {u8"==", u8"M1", u8"--", u8"M2"},
            {node(200, 1, u8"Board", "", 1, 0, 0, 0, kWide),
             node(4, 2, u8"M1", "", 2, 0, 0, 0, kWide),
             node(201, 3, u8"Other", "", 3, 0, 0, 0, kWide), node(200, 4, u8"- HEAD(200)", "ID", 4),
             node(4, 5, u8"M2", "", 4, 0, 0, 0, kWide)}},
        NodeCase{
            "RepeatedHeadingOnce",
            u8"T 150\nC ={*9}=\nS T:$1}\n",
            {u8"=A=", u8"=A=", u8"=B=", u8"=A="},
            {node(150, 1, u8"A", "", 1, 0, 0, 0, kWide), node(150, 2, u8"B", "", 3, 0, 0, 0, kWide),
             node(150, 3, u8"A", "", 4, 0, 0, 0, kWide)}},
        NodeCase{"SeparatorsAtGapsWithAttributeTwo",
                 u8"T 4,2\nC M{%3}\nS I$1T:$1}\n",
                 {u8"M001", u8"M002", u8"M005", u8"M004"},
                 {node(4, 1, u8"001", "", 1, 1, 0, 0, kClassB | kWide),
                  node(4, 2, u8"002", "", 2, 2, 0, 0, kClassB | kWide), separator(3, 3),
                  node(4, 4, u8"005", "", 3, 5, 0, 0, kClassB | kWide), separator(5, 4),
                  node(4, 6, u8"004", "", 4, 4, 0, 0, kClassB | kWide)}},
        NodeCase{"NoSeparatorsWithoutBitOne",
                 u8"T 4,1\nC M{%3}\nS I$1T:$1}\n",
                 {u8"M001", u8"M005"},
                 {node(4, 1, u8"001", "", 1, 1, 0, 0, kClassA | kWide),
                  node(4, 2, u8"005", "", 2, 5, 0, 0, kClassA | kWide)}},
        NodeCase{"UpdateInPlaceFromTen",
                 u8"T 30,13\nC S:{*20}\nS T:$1}N$1\nT 31\nC X\nS \n",
                 {u8"S:1 first", u8"S:22 second", u8"X", u8"S:3 third"},
                 {node(30, 1, u8"22 second", "", 1, 0, 0, 22, kClassA | kWide),
                  node(31, 2, u8"X", "", 3, 0, 0, 0, kWide),
                  node(30, 3, u8"3 third", "", 4, 0, 0, 3, kClassA | kWide)}},
        NodeCase{
            "DiscardedStretch",
            u8"T 127\nC #\nS \nT 5\nC A\nS \n",
            {u8"#first", u8"A", u8"#", u8"A"},
            {node(5, 1, u8"A", "", 2, 0, 0, 0, kWide),
             {kKindDiscarded, 0, "", "ID", 0, 0, 0, NodeFlag::Unnumbered | NodeFlag::Deleted, 3},
             node(5, 2, u8"A", "", 4, 0, 0, 0, kWide)}},
        NodeCase{"FirstEntryWinsAndPrefixLinesAreNeverMatched",
                 u8"P skip\nT 5\nC {$5}\nS T:one $1}\nT 6\nC {*9}\nS T:two $1}\n",
                 {u8"abc", u8"skip me", u8"12"},
                 {node(5, 1, u8"one abc", "", 1, 0, 0, 0, kWide),
                  node(6, 2, u8"two 12", "", 3, 0, 0, 0, kWide)}},
        NodeCase{
            "FailedLineReadLeavesTheNextLine",
            u8"T 5\nC A\\lB\nS T:AB}\nT 6\nC C\nS T:C}\n",
            {u8"A", u8"C", u8"A", u8"B"},
            {node(6, 1, u8"C", "", 2, 0, 0, 0, kWide), node(5, 2, u8"AB", "", 3, 0, 0, 0, kWide)}},
        NodeCase{
            "MatchedLineReadStillLeavesTheNextLine",
            u8"T 5\nC A\\l{$}\nS T:A$1}\nT 6\nC B\nS T:B}\n",
            {u8"A", u8"B"},
            {node(5, 1, u8"AB", "", 1, 0, 0, 0, kWide), node(6, 2, u8"B", "", 2, 0, 0, 0, kWide)}},
        NodeCase{"VariablesOutliveTheirLine",
                 u8"T 150\nC ={$9}\nS f$1T:$1}\nT 4,0,150\nC M{%2}\nS I$1T:$f-$1}\n",
                 {u8"=Board", u8"M01", u8"=Desk", u8"M02"},
                 {node(150, 1, u8"Board", "", 1, 0, 0, 0, kWide),
                  node(4, 2, u8"Board-01", "", 2, 1, 0, 0, kWide),
                  node(150, 3, u8"Desk", "", 3, 0, 0, 0, kWide),
                  node(4, 4, u8"Desk-02", "", 4, 2, 0, 0, kWide)}}));

TEST(ScriptRecognizer, BadLogsNeverBreakTheList) {
    std::mt19937 random(11);
    // Three of the 25 bytes are line feeds, which keeps random lines short, and lead bytes can end
    // up directly before a line feed, leaving a character cut in half.
    const std::string alphabet = "[]0123456789 =*M:\n\x81\x40\x83\x5c\xff\x0a\x0a";
    ScriptHarness h;
    h.useScript(test::fixtureText("recognizer/script_kumo.scp"));
    for (int round = 0; round < 200; ++round) {
        std::string bytes;
        for (int i = random() % 600; i > 0; --i) bytes += alphabet[random() % alphabet.size()];
        // The tail of a real log makes the script's patterns match after the random part. substr
        // throws when the start lies past the end, so the fixture has to be at least 399 bytes
        // long.
        bytes += test::fixtureText("recognizer/script_kumo.log").substr(random() % 400);
        for (ScriptMode mode : {ScriptMode::Switch, ScriptMode::Add}) {
            h.load(bytes, mode);
            std::int32_t seqNo = 0;
            for (const TitleNode* n = h.doc->firstNode; n; n = n->next) {
                ASSERT_NE(n->section, nullptr);
                // Unnumbered nodes, such as a discarded stretch, have 0 and are passed over; the
                // others must count up from 1 without a hole.
                if (n->seqNo != 0) {
                    ASSERT_EQ(n->seqNo, ++seqNo);
                }
            }
        }
    }
}

}  // namespace
}  // namespace kelm
