// Information pages and list entries, driven through the whole built-in chain: each
// fixture is a small log with the screen headings the service prints before its lists.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "recognizer_harness.h"

namespace kelm::test {
namespace {

NodeRow node(int kind, std::u8string_view title, std::string senderId, int startLine, int msgNo = 0,
             int commentTo = 0, int count = 0, int flags = 0) {
    return {kind, 0, utf8(title), std::move(senderId), msgNo, commentTo, count, flags, startLine};
}

struct PageCase {
    const char* name;
    const char* fixture;
    std::int16_t mesTitleMode;
    std::vector<NodeRow> nodes;
};

std::ostream& operator<<(std::ostream& out, const PageCase& c) {
    return out << c.name;
}

constexpr int kTreeC = NodeFlag::TreeClassC;
const char8_t kForumTitle[] = u8"ＦＧＡＬＡＢ　ゲームラボ  FGALAB";

std::vector<NodeRow> libraryNodes(bool titleMode) {
    std::vector<NodeRow> nodes = {
        node(130, kForumTitle, "FGALAB", 2),
        node(145, u8"# FGALAB  LIB < ﾃﾞｰﾀﾗｲﾌﾞﾗﾘ >", "FGALAB", 3),
        // The heading names the room from the library room list.
        node(138, u8"- FGALAB  LIB( 5):  05 ﾂｰﾙ    (  12)  95/03/12 ツール", "FGALAB", 7, 0, 0, 5),
        node(22, u8"   1  ABC01234    12345Byt 95/03/12 SAMPLE.LZH", "ID", 10),
        node(22, u8"データ名：SAMPLE2.LZH", "ID", 12),
        node(22, u8"   2  XYZ98765     2048Byt 95/03/13 TOOL.LZH", "ID", 13),
        // Room 25 does not exist: the first room; room 0 keeps the room.
        node(138, u8"- FGALAB  LIB( 1):", "FGALAB", 14, 0, 0, 1),
        node(138, u8"- FGALAB  LIB( 6):  06 ｹﾞｰﾑ   (   3)  95/03/10 ゲーム", "FGALAB", 15, 0, 0, 6),
        node(138, u8"- FGALAB  LIB( 6):  06 ｹﾞｰﾑ   (   3)  95/03/10 ゲーム", "FGALAB", 16, 0, 0, 6),
    };
    if (titleMode)
        nodes.push_back(node(138, u8"- FGALAB  LIB( 5):  05 ﾂｰﾙ    (  12)  95/03/12 ツール",
                             "FGALAB", 17, 0, 0, 5));
    return nodes;
}

std::vector<NodeRow> titleListNodes(bool titleMode) {
    std::vector<NodeRow> nodes = {
        node(130, kForumTitle, "FGALAB", 2),
        node(140, u8"- FGALAB  MES( 5) < タイトル一覧 >", "FGALAB", 3, 0, 0, 5,
             titleMode ? kTreeC : 0),
    };
    if (titleMode) {
        nodes.push_back(node(42, u8" 123 ABC01234 03/12 10:23 120 3  はじめまして", "ABC01234", 5,
                             123, 120, 3, kTreeC));
        nodes.push_back(node(42, u8" 124 DEF56789 03/12 11:00   0 0  よろしく", "DEF56789", 6, 124,
                             0, 0, kTreeC));
        nodes.push_back(node(42, u8"  125 *GHI1111 03/12 12:00  123   1  Re:はじめまして",
                             "GHI1111", 7, 125, 123, 1, kTreeC));
        nodes.push_back(node(138, u8"- FGALAB  LIB( 5):", "FGALAB", 8, 0, 0, 5));
        nodes.push_back(
            node(43, u8"   1  ABC01234 95/03/12 SAMPLE.LZH サンプル", "ABC01234", 9, 1));
    }
    nodes.push_back(node(162, u8"<<　ファイルファインダー　>>", "ID", 10));
    nodes.push_back(
        node(46, u8"    1 JKL33333 95/03/12   12345      B FGALAB SAMPLE.LZH", "JKL33333", 11, 1));
    // A search result takes its entries as they are: no title-list heading is put above them.
    nodes.push_back(node(141, u8"- FGALAB  MES( 5) < 発言検索 >", "FGALAB", 12, 0, 0, 5,
                         titleMode ? kTreeC : 0));
    if (titleMode)
        nodes.push_back(node(42, u8" 126 MNO44444 03/12 13:00   0 0  検索結果", "MNO44444", 13, 126,
                             0, 0, kTreeC));
    return nodes;
}

const PageCase kPageCases[] = {
    {"LibraryRoomsAndEntries", "recognizer/info_library.log", 0, libraryNodes(false)},
    {"LibraryRoomLineOfTitleLists", "recognizer/info_library.log", 1, libraryNodes(true)},
    {"RoomTableAndMessageBodies",
     "recognizer/info_message_body.log",
     0,
     {
         node(130, kForumTitle, "FGALAB", 2),
         node(146, u8"# FGALAB  MES < 会議室 >", "FGALAB", 3),
         node(130, kForumTitle, "FGALAB", 7, 0, 0, 5),
         // The room heading names the room from the room list.
         node(139, u8"- FGALAB  MES( 5): 5 雑談室  ( 123)   95/03/12", "FGALAB", 8, 0, 0, 5),
         node(4, u8"001/003   ABC01234  テスト", "ABC01234", 8, 1),
         // The body's lines are the message's text; a command ends the body.
         node(138, u8"- FGALAB  LIB( 5):", "FGALAB", 12, 0, 0, 5),
         node(22, u8"   4  DEF55555     1024Byt 95/03/14 BODY.LZH", "ID", 14),
     }},
    {"BillingStatements",
     "recognizer/info_billing.log",
     0,
     {
         // The account line below the billing heading names it.
         node(135, u8"<<　課金情報　>>  ABC01234", "ABC01234", 1),
         node(40, u8"##  課金月別情報　## <95年03月分>", "ID", 3),
         node(40, u8"##  課金月別明細情報　## <95年 3月分>", "ID", 6),
         node(40, u8"##  課金月別情報　## <95年03月,95年02月,95年01月分>", "ID", 7),
         // March's day lines join the statement of their header; April's start a new one.
         node(41, u8"%  課金日別情報　% <03月分>", "ID", 8),
         node(41, u8"%  課金日別情報　% <04月分>", "ID", 11),
         // Under the whole-month note the columns line is no statement; its day line is.
         node(41, u8"%  課金日別情報　% <05月分>", "ID", 15),
         node(41, u8"%  課金日別情報　% <05月分>", "ID", 16),
         node(41, u8"%  課金日別情報　% <06月分>", "ID", 18),
     }},
    {"TitleListsCutIntoItems", "recognizer/info_title_list.log", 1, titleListNodes(true)},
    {"TitleListsKeptWhole", "recognizer/info_title_list.log", 0, titleListNodes(false)},
    {"MailLists",
     "recognizer/info_mail.log",
     0,
     {
         node(129, u8"<<　電子メール　>>  ", "ID", 1),
         // The list's header line goes with the first entry below it.
         node(3, u8" 1  山田　太郎        DEF56789  03/12 10:23      こんにちは", "DEF56789", 2, 1),
         node(3, u8" 2  鈴木　一郎        >GHI12345 03/12 11:00      Re: 会議の件", "GHI12345", 5,
              2),
         node(3, u8"JKL33333  佐藤　花子                95/03/12 12:00  ", "JKL33333", 7, 3),
         node(3, u8"Taro Yamada         taro@exa  95/03/13 09:15  ", "taro@exa", 9, 4),
         node(3, u8"Hanako Suzuki-Tan   hanako@e  95/03/13 09:30  ", "hanako@e", 14, 5),
         // A gateway mail whose header is not where it should be keeps the list's columns.
         node(3, u8"NETGATE                             95/03/13 10:00  ", "NETGATE", 19, 6),
         node(3, u8"Jiro                jiro@exa  95/03/13 11:00  ", "jiro@exa", 23, 7),
         node(27, u8"ABC01234不在通知：ただいま出張中です。", "ABC01234", 28),
     }},
    {"BoardEntries",
     "recognizer/info_board.log",
     0,
     {
         node(132, u8"<<　掲示板　>>", "ID", 1),
         node(6, u8"001   ABC01234  95/03/12   3 売ります", "ABC01234", 2, 1),
         // Entry 002 runs on to the next line and is left alone.
         node(6, u8"003   GHI12345  95/03/14   1 買います", "GHI12345", 6, 3),
         node(130, kForumTitle, "FGALAB", 9),
         node(144, u8"- FGALAB  BBS:掲示版", "FGALAB", 10),
         node(25, u8"004   JKL33333  95/03/15   2 オフ会", "JKL33333", 12, 4),
         node(143, u8"- FGALAB  NEWS:お知らせ", "FGALAB", 14),
         node(24, u8"  1   95/03/12 オフ会のお知らせ", "95/03/12", 15, 1),
     }},
    {"NewsAndNotices",
     "recognizer/info_news.log",
     0,
     {
         node(131, u8"<<　ニュース　>>", "ID", 1),
         // Entry 13 has text below it instead of an empty line.
         node(5, u8"   12 95/03/12 新製品発表", "95/03/12", 2, 12),
         node(134, u8"<<　お知らせ　>>", "ID", 6),
         node(11, u8"  1   95/03/12 メンテナンスのお知らせ", "95/03/12", 7, 1),
         node(137, u8"<<　ニュース速報　>>", "ID", 9),
         node(14, u8"   1  03/12 10:23 速報テキスト", "03/12", 10, 1),
         node(14, u8"03/12 10:23 11:45 臨時ニュース", "10:23", 12, 3),
         node(158, u8"- ｸﾘｯﾌﾟﾎﾞｰﾄﾞ(2) : 経済ニュース", "ID", 14, 0, 0, 2),
         node(14, u8"   1  03/12 10:23 円相場", "03/12", 16, 1),
     }},
    {"SoftwareRegistryAndRemittance",
     "recognizer/info_registry.log",
     0,
     {
         node(161, u8"<<　送金システム　>>", "ID", 1),
         node(45, u8"SW説明 12345 ABC01234 山田太郎 1000円 通常", "ID", 2),
         node(45, u8"SW説明 678    ", "ID", 10),
         node(44, u8"03/12 10:23  ABC01234 山田太郎                1000円       -", "ID", 14),
         // The author line names the party, the password prompt its title.
         node(128, u8" ☆ ＨＰ ABC01234:秘密の部屋", "ABC01234", 20),
     }},
    {"ClippingFolderFromTheNewsMenu",
     "recognizer/info_clipping.log",
     0,
     {
         node(158, u8"- ｸﾘｯﾌﾟﾎﾞｰﾄﾞ(2) : 経済ニュース", "ID", 1, 0, 0, 2),
         node(14, u8"   1  03/12 10:23 円相場", "03/12", 7, 1),
         node(14, u8"   2  03/12 10:40 株価", "03/12", 9, 2),
     }},
    {"InformationService",
     "recognizer/info_service.log",
     0,
     {
         node(148, u8"<<　情報サービス　>>", "ID", 1),
         node(30, u8"  1   東京の天気", "ID", 2),
         // Entry 2 is followed by text at byte 2 and is left alone.
         node(30, u8"  3   札幌の天気", "ID", 6),
     }},
};

class InformationPageTest : public ::testing::TestWithParam<PageCase> {};

TEST_P(InformationPageTest, GivesTheTitleList) {
    const PageCase& c = GetParam();
    RecognizerHarness h;
    h.settings.MesTitleMode = c.mesTitleMode;
    ASSERT_TRUE(h.load(fixtureText(c.fixture)));
    std::vector<NodeRow> expected = c.nodes;
    for (std::size_t i = 0; i < expected.size(); ++i) expected[i].seqNo = static_cast<int>(i + 1);
    EXPECT_EQ(h.rows(), expected);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, InformationPageTest, ::testing::ValuesIn(kPageCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct EndCase {
    const char* name;
    std::u8string_view log;
    std::vector<NodeRow> nodes;
};

// Lines whose shape depends on the line below, met as the last line of the file.
const EndCase kEndCases[] = {
    {"BoardEntry",
     u8"BBS>\r\n001   ABC01234  95/03/12   3 売ります\r\n",
     {node(132, u8"<<　掲示板　>>", "ID", 1)}},
    {"NewsEntry",
     u8"NEWS>\r\n   12 95/03/12 新製品発表",
     {node(131, u8"<<　ニュース　>>", "ID", 1)}},
    {"MonthStatementHeader",
     u8"BILL>\r\n年/月   回数  時間 (分)     基本料金\r\n",
     {node(135, u8"<<　課金情報　>>  ", "ID", 1)}},
    {"MailListLine",
     u8"MAIL>\r\n 1  山田　太郎        DEF56789  03/12 10:23\r\n",
     {node(129, u8"<<　電子メール　>>  ", "ID", 1)}},
    {"MailListHeader",
     u8"MAIL>\r\n---/ ABC01234 /-----/------------------------------------\r\n",
     {node(129, u8"<<　電子メール　>>  ", "ID", 1)}},
    {"AbsenceNoticeWithoutText",
     u8"MAIL>\r\nABC01234不在通知：\r\n\r\n",
     {node(129, u8"<<　電子メール　>>  ", "ID", 1)}},
    {"RegistryPage",
     u8"送金システム (1:登録)\r\n補足説明\r\n",
     {node(161, u8"<<　送金システム　>>", "ID", 1)}},
};

TEST(InformationPageEndTest, EndOfFileWhileReadingAheadEndsTheScan) {
    for (const EndCase& c : kEndCases) {
        SCOPED_TRACE(c.name);
        RecognizerHarness h;
        ASSERT_TRUE(h.load(cp932(c.log)));
        EXPECT_EQ(h.lastResult, -2);
        std::vector<NodeRow> expected = c.nodes;
        for (std::size_t i = 0; i < expected.size(); ++i)
            expected[i].seqNo = static_cast<int>(i + 1);
        EXPECT_EQ(h.rows(), expected);
    }
}

// A registry page cut short by the end of the file keeps the fields it has.
TEST(InformationPageEndTest, RegistryPageAtTheEndKeepsItsFields) {
    RecognizerHarness h;
    ASSERT_TRUE(
        h.load(cp932(u8"送金代行確認\r\n【SW番号】          42\r\n【作者名】          山田\r\n")));
    std::vector<NodeRow> rows = h.rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].kind, 161);
    EXPECT_EQ(rows[1], (NodeRow{45, 2, utf8(u8"SW説明 42  山田  "), "ID", 0, 0, 0, 0, 1}));
}

// Lines of every shape cut short at every length, and bytes of every value, under both
// title-list modes: the recognizer keeps to the text it was given.
TEST(InformationPageRobustnessTest, BrokenLinesNeverCrash) {
    std::string all;
    for (const PageCase& c : kPageCases) all += fixtureText(c.fixture);
    std::string cut;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i] != '\n') continue;
        std::string_view line(all.data() + lineStart, i - lineStart);
        for (std::size_t n = 0; n <= line.size(); ++n) {
            cut.append(line.substr(0, n));
            cut += "\r\n";
        }
        lineStart = i + 1;
    }
    std::mt19937 random(1995);
    std::string noise;
    for (int i = 0; i < 200000; ++i) noise += static_cast<char>(random() & 0xFF);
    for (std::int16_t mode : {0, 1}) {
        for (const std::string& log : {cut, noise}) {
            RecognizerHarness h;
            h.settings.MesTitleMode = mode;
            ASSERT_TRUE(h.load(log));
            EXPECT_NE(h.lastResult, -1);
            ASSERT_NE(h.doc.lastNode, nullptr);
            EXPECT_EQ(h.doc.lastNode->kind, kKindEnd);
        }
    }
}

}  // namespace
}  // namespace kelm::test
