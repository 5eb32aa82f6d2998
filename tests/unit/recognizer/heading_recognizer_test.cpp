/*
 * Checks which screen code recognizeHeading gives for a line, with 0 for text that is no heading,
 * and what it records in state and the loader. The line alone does not settle the code: the
 * fixture's helper also supplies a previous line, the tests set mailForumContext, clipboardNo or
 * pendingKind, and the last test puts a following line in the log. Calls in one test share state
 * and the loader, so later expectations can rest on what an earlier call left there.
 */
#include "recognizer/heading_recognizer.h"

#include <gtest/gtest.h>

#include <string>

#include "recognizer/recognition.h"
#include "recognizer/recognizer_text.h"
#include "recognizer_harness.h"
#include "support/fixtures.h"

namespace kelm {
namespace {

using test::cp932;

class HeadingRecognizerTest : public ::testing::Test {
protected:
    HeadingRecognizerTest() { h.open(""); }

    int heading(std::u8string_view line, std::u8string_view prev = u8"") {
        // Written on each call, empty by default, so a title or question line given to one call
        // cannot affect the next.
        setField(h.loader.prevLine, cp932(prev));
        return recognizeHeading(r, cp932(line).c_str());
    }

    test::RecognizerHarness h;
    RecognizerState state;
    Recognition r{h.doc, h.loader, state, h.settings, h.tables};
};

struct HeadingCase {
    std::u8string line;
    int context;  // mailForumContext
    int code;
};

TEST_F(HeadingRecognizerTest, ScreenCodesOfServiceLines) {
    // The context decides between codes for the same text: BBS> gives 6 at 0 and 25 at 1. Endings
    // matter too: the line ending in NEW gives 5, the one ending in NEWS gives 0.
    const HeadingCase cases[] = {
        {u8" #  Total#(unread)", 0, 26},
        {u8"Welcome to NIFTY-Serve", 0, 153},
        {u8"NIFTY-Serve     TOP", 0, 154},
        {u8"NIFTY-Serve ES    TOP", 0, 154},
        {u8"MAIL>", 0, 3},
        {u8"NEWS>", 0, 5},
        {u8"BBS>", 0, 6},
        {u8"BBS>", 1, 25},
        {u8"BILL>", 0, 12},
        {u8"CB>", 0, 10},
        {u8"        LOG IN  12:00", 0, 13},
        {u8"ID        Name (", 0, 8},
        {u8"---/ Sent ", 0, 36},
        {u8"HP>MAIL", 0, 0},
        {u8"SYSOP 宛メール（1:送る）", 1, 160},
        {u8"　全角空白で始まる行", 0, 0},
        {u8"オプション (1:設定)", 0, 35},
        {u8"＜タイトル一覧＞", 0, 19},
        {u8"＜メッセージタイトル＞", 0, 19},
        {u8"＜発言検索＞", 0, 20},
        {u8"番号　発言 (未読)", 0, 26},
        {u8"開始番号 (改行で)", 0, 8},
        {u8"項目（改行のみ）", 0, 253},
        {u8"番号　総数　登録", 0, 15},
        {u8"番号  ID", 0, 21},
        {u8"ようこそNIFTYへ", 0, 153},
        {u8"前回LOG OUT", 0, 153},
        {u8"ニュース速報", 0, 14},
        {u8"番号  提供日", 0, 14},
        {u8"番号  提供日", 1, 24},
        {u8"センター宛メール    F", 1, 159},
        {u8"番号  登録者", 0, 6},
        {u8"番号  登録者", 1, 25},
        {u8"掲示板    BBS", 1, 6},
        {u8"電子メール（1:読む）", 0, 3},
        {u8"オンライン・トピックス", 1, 11},
        {u8"今週のお知らせ    NEW", 0, 5},
        {u8"今週のお知らせ    NEWS", 0, 0},
        {u8"課金情報 (1:", 0, 12},
        {u8"ファミリーアカウント    F", 0, 12},
        {u8"ハンドルネームとタイトル", 0, 16},
        {u8"本文（300 行まで）", 1, 17},
        {u8"本文 (300行まで)", 2, 27},
        {u8"本文 (3000行まで)", 0, 28},
        {u8"－リアルタイム会議", 0, 23},
        {u8"会員情報(1:ﾊﾟｽﾜｰﾄﾞ)", 0, 8},
        {u8"プロフィール情報 (1", 0, 8},
        {u8"番号  題名", 0, 30},
        {u8"天気予報  W", 0, 31},
        {u8"世界の都市予報 WORLD", 0, 31},
        {u8"天気予報", 0, 0},
        {u8"番号　送信者", 0, 32},
        {u8"番号  送信者", 0, 32},
        {u8"送信日  受信", 0, 33},
        {u8"受信日  送信", 0, 34},
        {u8"アクセス・ギャラリー", 0, 253},
        {u8"貴方は以下のフォーラムに", 0, 155},
        {u8"＞GUE", 0, 38},
        {u8"このサービスは基本料金の", 0, 253},
        {u8"送金システム (1:", 0, 44},
        {u8"ファイルファインダー    F", 0, 46},
        {u8"普通の本文の行", 0, 0},
        {u8"ordinary text", 0, 0},
    };
    for (const HeadingCase& c : cases) {
        // Set for each row because a call may change it: the SYSOP line puts it back to 0. state
        // is not reset, so a row also sees what earlier rows left there.
        h.loader.mailForumContext = static_cast<std::int16_t>(c.context);
        EXPECT_EQ(heading(c.line), c.code) << test::utf8(c.line);
    }
}

TEST_F(HeadingRecognizerTest, ContextOfSomeLines) {
    h.loader.mailForumContext = 1;
    EXPECT_EQ(heading(u8"SYSOP 宛メール（1:"), 160);
    EXPECT_EQ(h.loader.mailForumContext, 0);

    EXPECT_EQ(heading(u8"CBシミュレーション"), 10);
    EXPECT_EQ(state.inMessages, 1);

    // A nonzero clipboardNo turns the 14 that the next line gives at context 0 in the table into
    // 158; the flash news heading then sets the number back to 0.
    state.clipboardNo = 2;
    EXPECT_EQ(heading(u8"番号  提供日"), 158);
    EXPECT_EQ(heading(u8"☆フラッシュニュース"), 14);
    EXPECT_EQ(state.clipboardNo, 0);

    EXPECT_EQ(heading(u8" Enter User ID >abc12345"), 153);
    EXPECT_STREQ(h.loader.senderId, "abc12345");
    EXPECT_EQ(heading(u8"<<　電子メール　>>  XYZ98765"), 3);
    EXPECT_STREQ(h.loader.senderId, "XYZ98765");
}

TEST_F(HeadingRecognizerTest, ForumMenusTakeTheirTitleLine) {
    state.roomNames[2][0] = 'x';
    EXPECT_EQ(heading(u8"1:お知らせ", u8"   フォーラム    FPC"), 4);
    EXPECT_TRUE(state.hasForumTitle);
    EXPECT_EQ(toUtf8(state.forumTitle), test::utf8(u8"   フォーラム    FPC"));
    EXPECT_EQ(state.roomNames[2][0], '\0');

    EXPECT_EQ(heading(u8"FORUM>", u8"＜会議室＞"), 0);
    EXPECT_EQ(toUtf8(state.forumTitle), test::utf8(u8"   フォーラム    FPC"));
    EXPECT_EQ(heading(u8"1:Announcements", u8"<MENU>"), 4);
    EXPECT_STREQ(state.forumTitle, "<MENU>");
    EXPECT_EQ(heading(u8"ＦＭ情報サービス"), 4);
    EXPECT_EQ(toUtf8(state.forumTitle), test::utf8(u8"ＦＭ情報サービス"));

    // The TOP screen drops the forum name, title flag and room. Name and room need values first,
    // or their checks would hold without the call.
    setField(state.forumName, "FPC");
    state.roomNo = 4;
    EXPECT_EQ(heading(u8"NIFTY-Serve     TOP"), 154);
    EXPECT_FALSE(state.hasForumTitle);
    EXPECT_STREQ(state.forumName, "");
    EXPECT_EQ(state.roomNo, 0);
}

TEST_F(HeadingRecognizerTest, PartyAndPatioNames) {
    EXPECT_EQ(heading(u8" ☆ ＨＰ ABC12345:楽しいＨＰ"), 2);
    EXPECT_STREQ(state.partyName, "ABC12345");
    EXPECT_EQ(toUtf8(state.partyTitle), test::utf8(u8"楽しいＨＰ"));
    EXPECT_EQ(heading(u8" ☆ ＨＰ :題だけ"), 2);
    EXPECT_STREQ(state.partyName, "");
    EXPECT_EQ(toUtf8(state.partyTitle), test::utf8(u8"題だけ"));

    EXPECT_EQ(heading(u8" ☆ パティオ :MYPATIO"), 37);
    EXPECT_STREQ(state.patioName, "MYPATIO");
    // An answer line counts only below its question: OURS is taken, an empty answer falls back to
    // senderId, and under another line the same text gives 0.
    EXPECT_EQ(heading(u8"：OURS", u8"ID (改行のみ：自分のパティオ)"), 37);
    EXPECT_STREQ(state.patioName, "OURS");
    setField(h.loader.senderId, "ABC12345");
    EXPECT_EQ(heading(u8"：", u8"ID (改行のみ：自分のパティオ)"), 37);
    EXPECT_STREQ(state.patioName, "ABC12345");
    EXPECT_EQ(heading(u8"：OURS", u8"ほかの行"), 0);

    // Emptied so that the next check can tell a title taken from the line above HP> from the one
    // still stored.
    clearField(state.partyTitle);
    EXPECT_EQ(heading(u8"HP>", u8"私のＨＰ"), 2);
    EXPECT_EQ(toUtf8(state.partyTitle), test::utf8(u8"私のＨＰ"));
    EXPECT_EQ(heading(u8"HP>", u8"別の行"), 2);
    EXPECT_EQ(toUtf8(state.partyTitle), test::utf8(u8"私のＨＰ"));
}

TEST_F(HeadingRecognizerTest, ListsInsideAForumMessageAreText) {
    // With a forum message as the last item, the list headings count as its text; setting
    // pendingKind to 1 lifts that.
    ASSERT_EQ(appendItem(h.doc, h.loader, h.settings, kKindForumMessage, "msg"), 1);
    EXPECT_EQ(heading(u8"番号　総数　登録"), 0);
    EXPECT_EQ(heading(u8"番号  ID"), 0);
    h.loader.pendingKind = 1;
    EXPECT_EQ(heading(u8"番号　総数　登録"), 15);
    EXPECT_EQ(heading(u8"番号  ID"), 21);
    // The backslash lands at byte offset 38: four bytes for the two kanji, two spaces, ID and 30
    // spaces. With it the line gives 0 even though pendingKind is set.
    std::string backslash = cp932(u8"番号  ID") + std::string(30, ' ') + "\\";
    EXPECT_EQ(recognizeHeading(r, backslash.c_str()), 0);
}

TEST_F(HeadingRecognizerTest, OpeningLinesAreRememberedOnce) {
    setField(h.tables.openingLines[5], cp932(u8"1995年"));
    // The loader's position is what gets remembered. The second match, at 200, must not replace
    // 120, and both lines still give 0.
    h.loader.lineStart = 120;
    h.loader.lineNo = 7;
    EXPECT_EQ(heading(u8"1995年 ようこそ"), 0);
    h.loader.lineStart = 200;
    EXPECT_EQ(heading(u8"1995年 再び"), 0);
    EXPECT_TRUE(state.openingLine.seen);
    EXPECT_EQ(state.openingLine.start, 120);
    EXPECT_EQ(state.openingLine.lineNo, 7);
}

TEST_F(HeadingRecognizerTest, NothingWhileSkippingToThePrompt) {
    // Without the flag these lines give 3 and 154.
    h.doc.skipToPrompt = true;
    EXPECT_EQ(heading(u8"MAIL>"), 0);
    EXPECT_EQ(heading(u8"NIFTY-Serve     TOP"), 0);
}

TEST(HeadingRecognizer, SentDateLineLooksForTheAddressee) {
    // The line below decides the code: TO: gives 27, From: gives 0, and a log with nothing left to
    // read gives -2. It is only looked at, so the reader must be back at 0 in each case.
    const std::pair<std::u8string, int> cases[] = {
        {u8"TO:ABC12345\n", 27},
        {u8"From:ABC12345\n", 0},
        {u8"", -2},
    };
    for (const auto& [next, code] : cases) {
        test::RecognizerHarness h;
        h.open(cp932(next));
        if (!next.empty()) {
            ASSERT_EQ(h.doc.reader.seek(0), 0);
        }
        RecognizerState state;
        Recognition r{h.doc, h.loader, state, h.settings, h.tables};
        std::string line = std::string(16, ' ') + "95/01    02 12:34";
        EXPECT_EQ(recognizeHeading(r, line.c_str()), code) << test::utf8(next);
        EXPECT_EQ(h.doc.reader.tell(), 0);
    }
}

}  // namespace
}  // namespace kelm
