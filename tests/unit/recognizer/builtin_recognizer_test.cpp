/*
 * Feeds logs to the recognizer through RecognizerHarness and compares the resulting title list row
 * by row with the expected one. Two parameterized suites do this, one with log files from the
 * fixtures and one with short logs written in the source; each case first applies its Configure
 * function, because load already does the scan. Expected lists come from functions, so that cases
 * differing in one setting share a list. The other tests cover the end of input, noise, and the
 * state carried or cleared between files.
 */
#include "recognizer/builtin_recognizer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "recognizer/recognizer_text.h"
#include "recognizer_harness.h"
#include "support/fixtures.h"
#include "text/sjis.h"

namespace kelm {
namespace {

using test::NodeRow;
using test::RecognizerHarness;

// Marks the rows whose message header has five-digit numbers, as in wideForum.
constexpr int kWide = NodeFlag::WideNumber;

// Takes the values in another order than NodeRow holds them: the start line comes early because
// each row has one, and the rest default to 0. The braces put them back in field order by
// position, so a change to NodeRow's fields has to be followed here. In room headings, count holds
// the room number, such as 5 for "MES( 5)".
NodeRow node(int kind, int seqNo, std::u8string_view title, std::string id, int startLine,
             int msgNo = 0, int commentTo = 0, int count = 0, int flags = 0) {
    return {kind,  seqNo, test::utf8(title), std::move(id), msgNo, commentTo,
            count, flags, startLine};
}

// A separator stands before a message whose number does not follow the one before it, and has the
// same start line as that message.
NodeRow separator(int seqNo, int startLine, std::string id = "ID") {
    return node(kKindSeparator, seqNo,
                u8"　－－－－－－－－－－－－－－－－－－－－－－－－－－－－－－－－－－－－－　",
                std::move(id), startLine);
}

using Configure = void (*)(Settings&, RecognizerTables&);

void defaults(Settings&, RecognizerTables&) {}

struct FixtureCase {
    std::string label;
    std::string fixture;
    // A plain function pointer, so a lambda used here must not capture anything.
    Configure configure;
    std::vector<NodeRow> expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the label in place of the raw
// bytes of the case.
void PrintTo(const FixtureCase& c, std::ostream* out) {
    *out << c.label;
}

class BuiltinRecognizerFixture : public ::testing::TestWithParam<FixtureCase> {};

TEST_P(BuiltinRecognizerFixture, GivesTheTitleList) {
    const FixtureCase& c = GetParam();
    RecognizerHarness h;
    // Has to come before load, which scans the whole log with the settings in force at that
    // moment.
    c.configure(h.settings, h.tables);
    ASSERT_TRUE(h.load(test::fixtureText("recognizer/" + c.fixture)));
    EXPECT_EQ(h.rows(), c.expected);
    // A wrong setting or table could also show as a message to the user while the rows still
    // match, so none may appear.
    EXPECT_TRUE(h.ui.errors().empty());
}

void openingTable(Settings&, RecognizerTables& tables) {
    // With this entry, a line beginning with "1995" is taken for the opening of a forum; it gives
    // the row of kind 39 in narrowForum.
    copyBounded(tables.openingLines[3], sizeof tables.openingLines[3], "1995");
}

void datedTitles(Settings& s, RecognizerTables& t) {
    // Mode 1 puts the date right behind the message number: "001" and "95/01/02" become
    // "00195/01/02" in the title.
    s.TitleMode = 1;
    openingTable(s, t);
}

void noSeparators(Settings& s, RecognizerTables&) {
    s.SepaMode = 0;
}
void titleCommentFirst(Settings& s, RecognizerTables&) {
    // For "Re:2" in the title of party message 3, this mode takes 2 as the message commented on,
    // where the defaults give 1.
    s.SepaMode = 3;
}
void noDelimiters(Settings& s, RecognizerTables&) {
    // The same field also selects dated titles, so the two settings cannot be combined in one
    // case.
    s.TitleMode = 2;
}

std::vector<NodeRow> narrowForum(bool dated) {
    auto title = [dated](std::u8string_view plain, std::u8string_view withDate) {
        return dated ? withDate : plain;
    };
    return {
        node(130, 1, u8"   パソコン通信フォーラム    FPC", "FPC", 1),
        node(39, 2, u8"1995年1月1日　ＦＰＣへようこそ", "ID", 2),
        node(139, 3, u8"- FPC  MES( 5):雑談室", "FPC", 6, 0, 0, 5),
        node(4, 4, title(u8"001/010   ABC12345  最初の発言", u8"00195/01/02  ABC12345  最初の発言"),
             "ABC12345", 7, 1),
        node(4, 5,
             title(u8"002/010   DEF67890  Re:最初の発言", u8"00295/01/02  DEF67890  Re:最初の発言"),
             "DEF67890", 11, 2, 1),
        separator(6, 14),
        node(4, 7, title(u8"004/010   ABC12345  三つ目", u8"00495/01/03  ABC12345  三つ目"),
             "ABC12345", 14, 4, 2, 3),
    };
}

std::vector<NodeRow> withoutSeparators(std::vector<NodeRow> rows) {
    std::erase_if(rows, [](const NodeRow& n) { return n.kind == kKindSeparator; });
    // Sequence numbers count the rows of the finished list, so they close up when separators go:
    // the last row of narrowForum changes from 7 to 6. Start lines stay, since they refer to the
    // log.
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i].seqNo = static_cast<int>(i + 1);
    return rows;
}

std::vector<NodeRow> wideForum() {
    return {
        node(130, 1, u8"   ＦＲＥＥ会議室フォーラム    FFREE", "FFREE", 2),
        node(139, 2, u8"- FFREE  MES(03):技術の部屋", "FFREE", 3, 0, 0, 3),
        node(4, 3, u8"00010/00020 GHI11111  十番目", "GHI11111", 4, 10, 0, 0, kWide),
        node(4, 4, u8"00011/00020 ＧＨ１２  十一番目", "GH12", 7, 11, 0, 7, kWide),
        separator(5, 10),
        node(4, 6, u8"00013/00020 GHI33333  十三番目", "GHI33333", 10, 13, 0, 0, kWide),
        node(139, 7, u8"- FFREE  MES(04):別の部屋", "FFREE", 12, 0, 0, 4),
        node(4, 8, u8"00012/00030 JKL44444  部屋４の発言", "JKL44444", 13, 12, 0, 0, kWide),
        node(139, 9, u8"- FNEW  MES( 4):", "FNEW", 17, 0, 0, 4),
        node(4, 10, u8"00013/00030 JKL55555  改名後", "JKL55555", 17, 13, 0, 0, kWide),
    };
}

// The parameter is the message that number 3 comments on, the one value that depends on SepaMode.
// Message 4 comments on 3 although its title has no "Re:", so that number comes from outside the
// title. The id GHI3333 ends where the two-byte character begins. Numbers run 1, 2, 4, 3, 5, and a
// step back brings a separator just as a gap does.
std::vector<NodeRow> partyMessages(int commentOfThree) {
    return {
        node(128, 1, u8" ☆ ＨＰ ABC12345:楽しいＨＰ", "ABC12345", 1),
        node(2, 2, u8"001  [95/01/02 12:34]  ABC12345      はじめまして", "ABC12345", 3, 1),
        node(2, 3, u8"002  [95/01/02 12:34]  DEF67890      Re:1 どうも", "DEF67890", 5, 2, 1),
        separator(4, 7),
        node(2, 5, u8"004  [95/01/02 12:34]  GHI3333漢     質問", "GHI3333", 7, 4, 3),
        separator(6, 10),
        node(2, 7, u8"003  [95/01/02 12:34]  JKL22222      Re:2 答え", "JKL22222", 10, 3,
             commentOfThree),
        separator(8, 12),
        node(2, 9, u8"005  [95/01/02 12:34]  MNO33333      Re:9 続き", "MNO33333", 12, 5, 9),
    };
}

std::vector<NodeRow> sentTexts() {
    return {
        node(129, 1, u8"<<　電子メール　>>  ", "ID", 1),
        node(27, 2, u8"##　MAIL 発言　##  TO:XYZ98765 山田花子  件名：会議の件", "XYZ98765", 1),
        node(27, 3, u8"##　MAIL 発言　##  TO:PQR54321 鈴木  01/02 12:34  件名：予定", "PQR54321",
             7),
        node(154, 4, u8"<<　トップメニュー　>>", "ID", 11),
        node(16, 5, u8"##　HP   発言　##  ABC12345 こんにちは", "ID", 12),
        node(28, 6, u8"##　発言　##  ひとこと", "ID", 16),
        node(130, 7, u8"   パソコン通信フォーラム    FPC", "FPC", 21),
        node(17, 8, u8"##　会議室発言　##  会議室への発言", "ID", 22),
    };
}

// The log has header-like lines inside message bodies. When bodies are skipped, 002 and 004 go
// unseen, so 003 follows 001 and gets a separator. When they are not, all four numbers are listed
// in unbroken order and no separator appears.
std::vector<NodeRow> delimitedForum(bool skipping) {
    std::vector<NodeRow> rows = {
        node(130, 1, u8"   パソコン通信フォーラム    FPC", "FPC", 2),
        node(139, 2, u8"- FPC  MES(05):雑談", "FPC", 4, 0, 0, 5),
        node(4, 3, u8"001/010   ABC12345  一つ目", "ABC12345", 5, 1),
    };
    if (skipping) {
        rows.push_back(separator(4, 10));
        rows.push_back(node(4, 5, u8"003/010   DEF67890  三つ目", "DEF67890", 10, 3));
        return rows;
    }
    rows.push_back(node(4, 4, u8"002/010   ZZZ99999  本文中の偽ヘッダ", "ZZZ99999", 7, 2));
    rows.push_back(node(4, 5, u8"003/010   DEF67890  三つ目", "DEF67890", 10, 3));
    rows.push_back(node(4, 6, u8"004/010   ZZZ88888  読み飛ばし", "ZZZ88888", 12, 4));
    return rows;
}

std::vector<NodeRow> pendingGivenUp() {
    return {
        node(253, 1, u8"## その他 ##", "ID", 1),
        node(154, 2, u8"<<　トップメニュー　>>", "ID", 3),
        node(130, 3, u8"   パソコン通信フォーラム    FPC", "FPC", 5),
    };
}

std::vector<NodeRow> promptLineForum() {
    return {
        node(130, 1, u8"   パソコン通信フォーラム    FPC", "FPC", 2),
        node(139, 2, u8"- FPC  MES(05):雑談", "FPC", 3, 0, 0, 5),
        node(4, 3, u8"001/010   ABC12345  一つ目", "ABC12345", 4, 1),
        node(4, 4, u8"002/010   ZZZ99999  本文中の偽ヘッダ", "ZZZ99999", 6, 2),
        node(4, 5, u8"003/010   DEF67890  三つ目", "DEF67890", 9, 3),
    };
}

// The flags are the only thing MesTitleMode changes here; titles, start lines and the room numbers
// 5, 1, 2 and 7 have to stay the same.
std::vector<NodeRow> roomCommands(int flags) {
    return {
        node(130, 1, u8"   パソコン通信フォーラム    FPC", "FPC", 2),
        node(140, 2, u8"- FPC  MES( 5) < タイトル一覧 >", "FPC", 3, 0, 0, 5, flags),
        node(140, 3, u8"- FPC  MES( 1) < タイトル一覧 >", "FPC", 5, 0, 0, 1, flags),
        node(140, 4, u8"- FPC  MES( 2) < タイトル一覧 >", "FPC", 7, 0, 0, 2, flags),
        node(141, 5, u8"- FPC  MES( 7) < 発言検索 >", "FPC", 9, 0, 0, 7, flags),
    };
}

std::vector<NodeRow> boardPrompts() {
    return {
        node(132, 1, u8"<<　掲示板　>>", "ID", 1),
        node(130, 2, u8"   ＦＸＹＺフォーラム    FXYZ", "FXYZ", 5),
        node(144, 3, u8"- FXYZ  BBS:掲示版", "FXYZ", 6),
    };
}

// The last argument names each test after its label, so labels must be unique within the suite and
// made of letters, digits and underscores. Several cases read the same log under different
// settings, which shows what one setting changes and what it must leave alone.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, BuiltinRecognizerFixture,
    ::testing::Values(
        FixtureCase{"ForumWithThreeDigitHeaders", "forum_narrow.log", openingTable,
                    narrowForum(false)},
        FixtureCase{"DatedForumTitles", "forum_narrow.log", datedTitles, narrowForum(true)},
        FixtureCase{"ForumWithoutSeparators", "forum_narrow.log",
                    [](Settings& s, RecognizerTables& t) {
                        // Needed here as well, because the shared list contains the row of kind
                        // 39.
                        openingTable(s, t);
                        s.SepaMode = 0;
                    },
                    withoutSeparators(narrowForum(false))},
        FixtureCase{"ForumWithFiveDigitHeaders", "forum_wide.log", defaults, wideForum()},
        FixtureCase{"PartyCommentsLookBelow", "party.log", defaults, partyMessages(1)},
        FixtureCase{"PartyCommentInTitleFirst", "party.log", titleCommentFirst, partyMessages(2)},
        FixtureCase{"PartyWithoutSeparators", "party.log", noSeparators,
                    withoutSeparators(partyMessages(1))},
        FixtureCase{"SentTexts", "sent_texts.log", defaults, sentTexts()},
        FixtureCase{"SetDlmOnSkipsBodies", "dlm.log", defaults, delimitedForum(true)},
        FixtureCase{"DelimiterProcessingOff", "dlm.log", noDelimiters, delimitedForum(false)},
        FixtureCase{"PromptLineSkipsTheNextBody", "prompt_line.log", defaults, promptLineForum()},
        FixtureCase{"GoGivenUpLeavesOtherHeading", "pending_other.log", defaults, pendingGivenUp()},
        FixtureCase{"RoomNumbersOfCommands", "room_commands.log", defaults, roomCommands(0)},
        FixtureCase{"TitleListHeadingsJoinTheTree", "room_commands.log",
                    [](Settings& s, RecognizerTables&) { s.MesTitleMode = 1; },
                    roomCommands(NodeFlag::TreeClassC)},
        FixtureCase{"BoardPromptsAndMenuItemLines", "board_prompts.log", defaults, boardPrompts()}),
    [](const ::testing::TestParamInfo<FixtureCase>& info) { return info.param.label; });

struct SmallLogCase {
    std::string label;
    // Kept as UTF-8 for reading and turned into CP932 just before loading. Lines count from 1 in
    // the expected rows.
    std::u8string log;
    Configure configure;
    std::vector<NodeRow> expected;
};

void PrintTo(const SmallLogCase& c, std::ostream* out) {
    *out << c.label;
}

class BuiltinRecognizerSmallLog : public ::testing::TestWithParam<SmallLogCase> {};

TEST_P(BuiltinRecognizerSmallLog, GivesTheTitleList) {
    const SmallLogCase& c = GetParam();
    RecognizerHarness h;
    c.configure(h.settings, h.tables);
    ASSERT_TRUE(h.load(test::cp932(c.log)));
    EXPECT_EQ(h.rows(), c.expected);
}

void delimitersOff(Settings& s, RecognizerTables&) {
    s.TitleMode = 2;
}

constexpr char8_t kForumStart[] =
    u8"   パソコン通信フォーラム    FPC\n"
    u8"FORUM>\n"
    u8"001/010   ABC12345  最初の発言\n"
    u8"(05)  95/01/02 12:34\n";

std::vector<NodeRow> forumStart() {
    return {
        node(130, 1, u8"   パソコン通信フォーラム    FPC", "FPC", 2),
        node(139, 2, u8"- FPC  MES( 5):", "FPC", 3, 0, 0, 5),
        node(4, 3, u8"001/010   ABC12345  最初の発言", "ABC12345", 3, 1),
    };
}

// The rows are passed by value, so a list given to it is extended only in the copy returned.
std::vector<NodeRow> plus(std::vector<NodeRow> rows, const NodeRow& more) {
    rows.push_back(more);
    return rows;
}

INSTANTIATE_TEST_SUITE_P(
    Logs, BuiltinRecognizerSmallLog,
    ::testing::Values(
        SmallLogCase{"MailPromptInsideABodyIsText",
                     std::u8string(kForumStart) + u8"MAIL> と書いた本文\n", defaults, forumStart()},
        SmallLogCase{"MailPromptInsideABodyWithDelimitersOff",
                     std::u8string(kForumStart) + u8"MAIL> と書いた本文\n", delimitersOff,
                     plus(forumStart(), node(129, 4, u8"<<　電子メール　>>  ", "ID", 5))},
        SmallLogCase{"LineTwoWithoutParenthesisIsOfferedAgain",
                     u8"   パソコン通信フォーラム    FPC\n"
                     u8"FORUM>\n"
                     u8"001/010   ABC12345  最初の発言\n"
                     u8"MAIL>\n",
                     defaults,
                     {node(130, 1, u8"   パソコン通信フォーラム    FPC", "FPC", 2),
                      node(129, 2, u8"<<　電子メール　>>  ", "ID", 4)}},
        SmallLogCase{"ProfileAskedForByQuestion",
                     u8"ID（改行で終了）\n"
                     u8"：ABC12345\n",
                     defaults,
                     {node(29, 1, u8"## 会員情報 ## ：ABC12345", "ABC12345", 1)}},
        SmallLogCase{"ProfileAskedForByCommand",
                     u8"＞PROF abc12345\n",
                     defaults,
                     {node(29, 1, u8"## 会員情報 ## ：ABC12345", "ABC12345", 1)}},
        SmallLogCase{"PartyGuestBook",
                     u8"HP>MOV ABC12345\n"
                     u8" ☆ ＨＰ ABC12345:楽しいＨＰ\n"
                     u8"HP>GUE\n",
                     defaults,
                     {node(128, 1, u8" ☆ ＨＰ ABC12345:楽しいＨＰ", "ABC12345", 1),
                      node(18, 2, u8"##　ゲスト情報　##", "ID", 3)}},
        SmallLogCase{"PartyTitleList",
                     u8" ☆ ＨＰ ABC12345:楽しいＨＰ\n"
                     u8"HP>TIT\n",
                     defaults,
                     {node(128, 1, u8" ☆ ＨＰ ABC12345:楽しいＨＰ", "ABC12345", 1),
                      node(152, 2, u8"＜タイトル一覧＞", "ID", 2)}},
        SmallLogCase{"ClippingFolderChosenFromTheMenu",
                     u8"ニュースを読む\n"
                     u8" 1  経済ニュース\n"
                     u8" 2  スポーツ\n"
                     u8" 3  芸能\n"
                     u8"＞2\n"
                     u8"番号  提供日\n",
                     defaults,
                     {node(158, 1, u8"- ｸﾘｯﾌﾟﾎﾞｰﾄﾞ(2) : スポーツ", "ID", 1, 0, 0, 2)}},
        SmallLogCase{"WelcomeTakesTheUsersId",
                     u8" Enter User ID >ABC12345\n"
                     u8"<<　電子メール　>>  \n",
                     defaults,
                     {node(153, 1, u8"<<　オープニング　メッセージ　>>  ABC12345", "ABC12345", 1),
                      node(129, 2, u8"<<　電子メール　>>  ", "ABC12345", 2)}},
        SmallLogCase{"LogOffForgetsTheUsersId",
                     u8" Enter User ID >ABC12345\n"
                     u8"        LOG IN  12:00   LOG OUT 12:30\n"
                     u8"MAIL>\n",
                     defaults,
                     {node(153, 1, u8"<<　オープニング　メッセージ　>>  ABC12345", "ABC12345", 1),
                      node(136, 2, u8"<<　ログオフ　>>  ", "ABC12345", 2),
                      node(129, 3, u8"<<　電子メール　>>  ", "ID", 3)}},
        SmallLogCase{"PatioNamesItsForum",
                     u8" ☆ パティオ :MYPATIO 仲間\n"
                     u8"001/010   ABC12345  パティオの発言\n"
                     u8"(01)  95/01/02 12:34\n",
                     defaults,
                     {node(157, 1, u8" ☆ パティオ :MYPATIO 仲間", "MYPATIO", 1),
                      node(139, 2, u8"- MYPATIO 仲間  MES( 1):", "MYPATIO", 2, 0, 0, 1),
                      node(4, 3, u8"001/010   ABC12345  パティオの発言", "ABC12345", 2, 1)}},
        SmallLogCase{"NetNewsGroupsAreNamedByNumber",
                     u8"NetNews fj\n"
                     u8"001/010   ABC12345  ニュースの記事\n"
                     u8"(03)  95/01/02 12:34\n",
                     defaults,
                     {node(139, 1, u8"- fj_3  MES( 3):", "fj_3", 2, 0, 0, 3),
                      node(4, 2, u8"001/010   ABC12345  ニュースの記事", "ABC12345", 2, 1)}}),
    [](const ::testing::TestParamInfo<SmallLogCase>& info) { return info.param.label; });

TEST(BuiltinRecognizer, EndOfFileWhileLookingAheadEndsTheScan) {
    RecognizerHarness h;
    // The only line looks like the start of a heading and has no line after it, not even a
    // newline, so the look-ahead runs into the end of the file; -2 is the result that reports
    // this.
    ASSERT_TRUE(h.load(test::cp932(u8"                95/01    02 12:34")));
    EXPECT_EQ(h.lastResult, -2);
}

// The list stays in log order and every item lies within its file, whatever the input.
void expectSoundList(const LogDocument& doc, std::size_t fileSize) {
    std::int32_t offset = 0;
    std::int32_t line = 0;
    for (const TitleNode* n = doc.firstNode; n; n = n->next) {
        // Equal values are allowed, since a separator or a room heading can begin at the same
        // place as its message.
        EXPECT_GE(n->startOffset, offset);
        EXPECT_GE(n->startLine, line);
        EXPECT_LE(static_cast<std::size_t>(n->startOffset), fileSize);
        // At most 79 bytes come before the terminator, also when the log line is far longer.
        EXPECT_LE(std::strlen(n->title), 79u);
        offset = n->startOffset;
        line = n->startLine;
    }
}

// Builds the same bytes for the same seed on every platform. Among the pieces, the lone \x82 is
// the first half of a two-byte character and so swallows whatever byte comes next, while the zero
// byte ends a C string in the middle of a line. The result can be longer than size by part of the
// last piece, so callers go by its real length.
std::string noise(std::size_t size, std::uint32_t seed) {
    // Service fragments among random bytes, so that recognizers get past their first tests.
    const std::string pieces[] = {
        test::cp932(u8"＞GO FPC\n"),
        test::cp932(u8"1:お知らせ\n"),
        "FORUM>MES 05\n",
        "001/010   ABC12345  t\n",
        "(05)  95/01/02 12:34\n",
        " \b\n",
        test::cp932(u8"－会議室0"),
        "001  [95/01/02 12:34]  A Re1\n",
        "---/ Sent ",
        std::string(16, ' ') + "95/01    02 1\n",
        "TO:",
        test::cp932(u8"ニュースを読む\n"),
        "\x82",
        "\x81\x84",
        std::string(1, '\0'),
        "\x1a",
    };
    std::string out;
    std::uint32_t x = seed;
    while (out.size() < size) {
        // A linear congruential step; unsigned arithmetic wraps at 32 bits by definition, so there
        // is no overflow to guard against.
        x = x * 1103515245u + 12345u;
        // The lowest bits of such a generator repeat after a few steps, so the choice uses the
        // upper half. Of the 40 outcomes, 0 to 15 select one of the 16 pieces and the other 24 add
        // a single byte.
        std::uint32_t pick = (x >> 16) % 40;
        if (pick < std::size(pieces))
            out += pieces[pick];
        else
            out += static_cast<char>(x >> 8);
    }
    return out;
}

TEST(BuiltinRecognizer, BadInputNeverBreaksTheList) {
    for (std::uint32_t seed : {1u, 7u, 42u}) {
        RecognizerHarness h;
        std::string bytes = noise(200000, seed);
        ASSERT_TRUE(h.load(bytes));
        expectSoundList(h.doc, bytes.size());
    }
    RecognizerHarness h;
    // One line of 100000 bytes, then an odd number of lead bytes without a newline: they pair up
    // two by two, and the very last one has no second byte when the file ends.
    std::string huge = std::string(100000, 'A') + "\n" + std::string(50001, '\x82');
    ASSERT_TRUE(h.load(huge));
    expectSoundList(h.doc, huge.size());
}

// Makes the same check on well-formed logs, where headings, messages and separators really do
// share start lines.
TEST(BuiltinRecognizer, FixturesKeepLogOrder) {
    for (const char* name : {"forum_narrow.log", "forum_wide.log", "party.log", "sent_texts.log",
                             "dlm.log", "pending_other.log"}) {
        RecognizerHarness h;
        std::string bytes = test::fixtureText(std::string("recognizer/") + name);
        ASSERT_TRUE(h.load(bytes));
        expectSoundList(h.doc, bytes.size());
    }
}

TEST(BuiltinRecognizer, ResetForgetsTheFile) {
    RecognizerHarness h;
    ASSERT_TRUE(h.load(test::fixtureText("recognizer/party.log")));
    // The loader and document fields are filled by hand, so that the checks below see them cleared
    // whether or not this log would have set them.
    h.loader.pendingKind = 2;
    setField(h.loader.senderId, "ABC12345");
    h.loader.mailForumContext = 1;
    h.doc.skipToPrompt = true;
    // Makes sure the scan left a message number behind; otherwise the check after the reset would
    // pass without proving anything.
    ASSERT_TRUE(h.recognizer.state().hasPrevMsgNo);
    // Has to clear the recognizer's own state and also what it shares with the loader and the
    // document, or the next file would begin in the middle of this one's context.
    h.recognizer.resetForNextFile();
    const RecognizerState& s = h.recognizer.state();
    EXPECT_FALSE(s.hasPrevMsgNo);
    EXPECT_STREQ(s.partyTitle, "");
    EXPECT_STREQ(s.forumName, "");
    EXPECT_EQ(s.roomNo, 0);
    EXPECT_EQ(h.loader.pendingKind, 0);
    EXPECT_STREQ(h.loader.senderId, "");
    EXPECT_EQ(h.loader.mailForumContext, 0);
    EXPECT_FALSE(h.doc.skipToPrompt);
}

// The restored list ends in message 7, or in a heading after it; a party heading starts the
// numbering afresh.
TEST(BuiltinRecognizer, ResumeKeepsTheMessageNumbering) {
    TitleNode message{};
    message.kind = kKindForumMessage;
    message.msgNo = 7;
    TitleNode room{};
    room.kind = kKindRoomHeading;
    // The nodes are linked only through prev, the direction in which resumeAfter has to look for
    // the last message.
    room.prev = &message;
    TitleNode party{};
    party.kind = kKindPartyHeading;
    party.prev = &message;
    for (const TitleNode* last : {&message, &room, &party}) {
        SCOPED_TRACE(last->kind);
        // A new harness for each case, so that the 7 found in one cannot be left over in the next.
        RecognizerHarness h;
        h.recognizer.resumeAfter(*last);
        // From the room heading the search goes back to message 7. The party heading has the same
        // message before it but ends the search, which leaves no previous number and a value of 0.
        bool numbered = last != &party;
        EXPECT_EQ(h.recognizer.state().hasPrevMsgNo, numbered);
        EXPECT_EQ(h.recognizer.state().prevMsgNo, numbered ? 7 : 0);
    }
}

}  // namespace
}  // namespace kelm
