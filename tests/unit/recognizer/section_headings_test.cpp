/*
 * Appends headings for rooms, screens and forums to a document and checks the nodes together with
 * the state left behind. The position of the current line, the line above and any pending command
 * are set by hand in the loader, since they decide where a heading starts. A heading also updates
 * the current screen, room or forum, and later calls depend on these to tell whether another
 * heading is due.
 */
#include "recognizer/section_headings.h"

#include <gtest/gtest.h>

#include <string>

#include "document/append_node.h"
#include "recognizer/recognition.h"
#include "recognizer/recognizer_text.h"
#include "recognizer_harness.h"
#include "support/fixtures.h"

namespace kelm {
namespace {

using test::cp932;
using test::utf8;

class SectionHeadingsTest : public ::testing::Test {
protected:
    SectionHeadingsTest() { h.open(""); }

    void at(std::int32_t start, std::int32_t lineNo) {
        h.loader.lineStart = start;
        h.loader.lineNo = lineNo;
    }
    std::string lastTitle() const { return toUtf8(h.doc.lastNode->title); }

    // r refers to h and state, so both are declared before it, and what a test later writes to
    // state is seen through r.
    test::RecognizerHarness h;
    RecognizerState state;
    Recognition r{h.doc, h.loader, state, h.settings, h.tables};
};

// The line above may supply the heading. Line numbers in the loader count from 0, so startLine 6
// means that line (prevLineNo 5) and 7 means the current one (lineNo 6).
struct RoomCase {
    std::u8string above;
    std::u8string title;
    int room;
    int startLine;
    std::string forum;
};

TEST_F(SectionHeadingsTest, RoomHeadingFromTheLineAbove) {
    const RoomCase cases[] = {
        {u8"- MES( 3):雑談", u8"- FPC  MES( 3):雑談", 3, 6, "FPC"},
        {u8"-room# : 07 技術", u8"- FPC  MES(07 技術", 7, 6, "FPC"},
        {u8"- FXYZ  MES(12):部屋", u8"- FXYZ  MES(12):部屋", 12, 6, "FXYZ"},
        {u8"＜＜　会議室 (04)　＞＞", u8"＜＜　会議室 (04)　＞＞", 4, 6, "FPC"},
        {u8"－会議室06: 六番", u8"- FPC  MES(06):六番", 6, 6, "FPC"},
        {u8"- MES(25):範囲外", u8"- FPC  MES(25):範囲外", 1, 6, "FPC"},
        {u8"本文の行", u8"- FPC  MES( 5):五番の部屋", 5, 7, "FPC"},
        {u8"", u8"- FPC  MES( 5):五番の部屋", 5, 7, "FPC"},
    };
    for (const RoomCase& c : cases) {
        // Set again for each case, because the FXYZ heading changes the forum name in state.
        setField(state.forumName, "FPC");
        setField(state.roomNames[4], cp932(u8"五番の部屋"));
        setField(h.loader.prevLine, cp932(c.above));
        h.loader.prevLineStart = 100;
        h.loader.prevLineNo = 5;
        at(150, 6);
        // The argument "05" decides only when the line above names no room, and the title then
        // uses roomNames[4], the entry for room 5. MES(25) is recognized as a room line but is out
        // of range, so the room becomes 1.
        ASSERT_EQ(appendRoomHeading(r, "05"), 1);
        const TitleNode* node = h.doc.lastNode;
        EXPECT_EQ(node->kind, kKindRoomHeading);
        EXPECT_EQ(lastTitle(), utf8(c.title)) << utf8(c.above);
        EXPECT_EQ(node->count, c.room) << utf8(c.above);
        EXPECT_EQ(state.roomNo, c.room) << utf8(c.above);
        EXPECT_EQ(node->startLine, c.startLine) << utf8(c.above);
        EXPECT_EQ(node->startOffset, c.startLine == 6 ? 100 : 150) << utf8(c.above);
        EXPECT_STREQ(state.forumName, c.forum.c_str());
        EXPECT_EQ(std::string(node->senderId, strnlen(node->senderId, 8)), c.forum);
        EXPECT_EQ(h.doc.screen, 4);
    }
}

TEST_F(SectionHeadingsTest, RoomHeadingNeverStartsBeforeTheLastNode) {
    at(120, 5);
    ASSERT_EQ(appendHeading(h.doc, h.loader, h.settings, kKindForumHeading, "forum"), 1);
    setField(h.loader.prevLine, "- MES( 3):chat");
    // The line above starts at 100, before the node already placed at 120. Starting there would
    // put the nodes out of order, so the start is held at 120.
    h.loader.prevLineStart = 100;
    h.loader.prevLineNo = 4;
    ASSERT_EQ(appendRoomHeading(r, " 3"), 1);
    EXPECT_EQ(h.doc.lastNode->startOffset, 120);
}

// Without a forum name the title is the line itself; with "FPC" it is rebuilt in the MES form.
// Appending records the room, so the line that was a change to room 8 is none when tested again,
// and "- MES(09):" is none while room 9 is current.
TEST_F(SectionHeadingsTest, RoomLineNamesTheRoomDirectly) {
    std::string line = cp932(u8"－会議室08: 八番");
    EXPECT_TRUE(isRoomChangeLine(r, line.c_str()));
    ASSERT_EQ(appendRoomLineHeading(r, line.c_str()), 1);
    EXPECT_EQ(lastTitle(), utf8(u8"－会議室08: 八番"));
    EXPECT_EQ(h.doc.lastNode->count, 8);
    EXPECT_FALSE(isRoomChangeLine(r, line.c_str()));

    setField(state.forumName, "FPC");
    std::string other = cp932(u8"－会議室09: 九番");
    EXPECT_TRUE(isRoomChangeLine(r, other.c_str()));
    ASSERT_EQ(appendRoomLineHeading(r, other.c_str()), 1);
    EXPECT_EQ(lastTitle(), "- FPC  MES(09):" + utf8(u8"九番"));
    EXPECT_FALSE(isRoomChangeLine(r, "- MES(09):"));
}

struct ScreenCase {
    int code;
    int kind;  // 0: nothing appended
    std::u8string title;
    // Differs from code for 32, 33 and 34, which leave screen 3.
    int screenAfter;
};

TEST_F(SectionHeadingsTest, EnsureScreenAppendsTheHeadingOfEachCode) {
    const ScreenCase cases[] = {
        {3, 129, u8"<<　電子メール　>>  ", 3},
        {5, 131, u8"<<　ニュース　>>", 5},
        {6, 132, u8"<<　掲示板　>>", 6},
        {8, 147, u8"<<　会員情報　>>", 8},
        {10, 133, u8"<<　ＣＢ　>>", 10},
        {11, 134, u8"<<　お知らせ　>>", 11},
        {12, 135, u8"<<　課金情報　>>  ", 12},
        {13, 136, u8"<<　ログオフ　>>  ", 13},
        {14, 137, u8"<<　ニュース速報　>>", 14},
        {15, 145, u8"# FPC  LIB < ﾃﾞｰﾀﾗｲﾌﾞﾗﾘ >", 15},
        {19, 140, u8"- FPC  MES( 7) < タイトル一覧 >", 19},
        {20, 141, u8"- FPC  MES( 7) < 発言検索 >", 20},
        {21, 138, u8"- FPC  LIB( 7):七番の棚", 21},
        {23, 142, u8"- FPC  RTC:リアルタイム会議", 23},
        {24, 143, u8"- FPC  NEWS:お知らせ", 24},
        {25, 144, u8"- FPC  BBS:掲示版", 25},
        {26, 146, u8"# FPC  MES < 会議室 >", 26},
        {30, 148, u8"<<　情報サービス　>>", 30},
        {31, 31, u8"<<　天気予報　>>", 31},
        {32, 32, u8"## 受信一覧 ##", 3},
        {33, 33, u8"## 送信簿 ##", 3},
        {34, 34, u8"## 受信簿 ##", 3},
        {35, 156, u8"- FPC  OPT:オプション設定", 35},
        {37, 157, u8" ☆ パティオ :PATIO", 37},
        {44, 161, u8"<<　送金システム　>>", 44},
        {46, 162, u8"<<　ファイルファインダー　>>", 46},
        {153, 153, u8"<<　オープニング　メッセージ　>>  ABC12345", 153},
        {154, 154, u8"<<　トップメニュー　>>", 154},
        {155, 155, u8"＜入会フォーラム一覧＞", 155},
        {158, 0, u8"", 158},
        {159, 159, u8"<< センター宛メール >>", 159},
        {160, 160, u8"＜SYSOP 宛メール＞", 160},
        {2, 128, u8" ☆ ＨＰ HP:", 2},
        {4, 0, u8"", 4},
        {99, 253, u8"<<　その他　>>", 99},
    };
    for (const ScreenCase& c : cases) {
        // Each case gets a new log and state, because the current screen or the last heading could
        // keep the next one from being appended.
        test::RecognizerHarness fresh;
        fresh.open("");
        RecognizerState s;
        Recognition rr{fresh.doc, fresh.loader, s, fresh.settings, fresh.tables};
        setField(s.forumName, "FPC");
        setField(s.libraryNames[6], cp932(u8"七番の棚"));
        setField(fresh.loader.senderId, "ABC12345");
        s.roomNo = 7;
        // Codes 4 and 158 append nothing here yet still become the current screen. For 158 the
        // clipping folder and heading are unset; ClippingHeadingCountsItsFolder sets them and gets
        // a node.
        ASSERT_EQ(ensureScreen(rr, c.code), c.kind ? 1 : 0) << c.code;
        EXPECT_EQ(fresh.doc.screen, c.screenAfter) << c.code;
        if (c.kind == 0) {
            EXPECT_EQ(fresh.doc.lastNode, nullptr) << c.code;
            continue;
        }
        ASSERT_NE(fresh.doc.lastNode, nullptr) << c.code;
        EXPECT_EQ(fresh.doc.lastNode->kind, c.kind) << c.code;
        EXPECT_EQ(toUtf8(fresh.doc.lastNode->title), utf8(c.title)) << c.code;
    }
}

TEST_F(SectionHeadingsTest, HeadingsNamedAfterTheForumCarryItsRoomAndName) {
    setField(state.forumName, "FPC");
    state.roomNo = 7;
    ASSERT_EQ(ensureScreen(r, 24), 1);
    EXPECT_EQ(h.doc.lastNode->count, 7);
    EXPECT_EQ(std::string(h.doc.lastNode->senderId, 3), "FPC");
    // The general heading for 5 has count 0 and sender "ID", although room 7 and the forum name
    // are still set in state.
    ASSERT_EQ(ensureScreen(r, 5), 1);
    EXPECT_EQ(h.doc.lastNode->count, 0);
    EXPECT_EQ(std::string(h.doc.lastNode->senderId, 2), "ID");
}

TEST_F(SectionHeadingsTest, EnsureScreenStartsAtThePendingCommand) {
    h.loader.pendingKind = 1;
    h.loader.pendingStart = 40;
    h.loader.pendingNo = 3;
    at(90, 8);
    ASSERT_EQ(ensureScreen(r, 5), 1);
    EXPECT_EQ(h.doc.lastNode->startOffset, 40);
    EXPECT_EQ(h.doc.lastNode->startLine, 4);
    EXPECT_EQ(h.loader.pendingKind, 0);
    EXPECT_EQ(h.loader.lineStart, 90);
    EXPECT_EQ(ensureScreen(r, 5), 0);
    ASSERT_EQ(ensureScreen(r, 10), 1);
    EXPECT_EQ(h.doc.lastNode->startOffset, 90);
}

TEST_F(SectionHeadingsTest, NoRepeatHeadingsAndTheirTwins) {
    ASSERT_EQ(ensureScreen(r, 3), 1);
    // With screen forced to 0, only the last node can show that the heading is already there; the
    // call then sets the screen to 3 again.
    h.doc.screen = 0;
    EXPECT_EQ(ensureScreen(r, 3), 0);
    EXPECT_EQ(h.doc.screen, 3);
    EXPECT_EQ(h.doc.itemCount, 1);
    // Either screen satisfies the call, and 3 is current. When neither 19 nor 20 is, the heading
    // of the first one given is appended, and after that the swapped pair is satisfied too.
    EXPECT_EQ(ensureOneOfScreens(r, 19, 3), 0);
    ASSERT_EQ(ensureOneOfScreens(r, 19, 20), 1);
    EXPECT_EQ(h.doc.lastNode->kind, kKindTitleListHeading);
    EXPECT_EQ(ensureOneOfScreens(r, 20, 19), 0);
}

TEST_F(SectionHeadingsTest, LogOffForgetsTheUser) {
    setField(h.loader.senderId, "ABC12345");
    // The node takes the user name before it is cleared; the other order would lose it.
    ASSERT_EQ(ensureScreen(r, 13), 1);
    EXPECT_EQ(std::string(h.doc.lastNode->senderId, 8), "ABC12345");
    EXPECT_STREQ(h.loader.senderId, "");
}

TEST_F(SectionHeadingsTest, DiscardedStretchKeepsTheScreen) {
    // A discarded stretch needs a node before it, and a second one in a row adds nothing. Neither
    // changes the current screen.
    EXPECT_EQ(ensureScreen(r, 127), 0);
    EXPECT_EQ(h.doc.lastNode, nullptr);
    ASSERT_EQ(ensureScreen(r, 6), 1);
    ASSERT_EQ(ensureScreen(r, 127), 1);
    EXPECT_EQ(h.doc.lastNode->kind, kKindDiscarded);
    EXPECT_EQ(h.doc.screen, 6);
    EXPECT_EQ(ensureScreen(r, 127), 0);
}

TEST_F(SectionHeadingsTest, ClippingHeadingCountsItsFolder) {
    state.clipboardNo = 2;
    setField(state.clippingHeading, "clip 2");
    ASSERT_EQ(ensureScreen(r, 158), 1);
    EXPECT_EQ(lastTitle(), "clip 2");
    EXPECT_EQ(h.doc.lastNode->count, 2);
}

TEST_F(SectionHeadingsTest, PartyHeadingForgetsItsOwnerAndNumbering) {
    setField(state.partyName, "ABC12345");
    setField(state.partyTitle, "party");
    state.hasPrevMsgNo = true;
    // The owner goes into title and sender before partyName is emptied.
    ASSERT_EQ(appendPartyHeading(r), 1);
    EXPECT_EQ(lastTitle(), utf8(u8" ☆ ＨＰ ABC12345:party"));
    EXPECT_EQ(std::string(h.doc.lastNode->senderId, 8), "ABC12345");
    EXPECT_STREQ(state.partyName, "");
    EXPECT_FALSE(state.hasPrevMsgNo);
}

TEST_F(SectionHeadingsTest, PatioBecomesTheForum) {
    setField(state.patioName, "OURS");
    ASSERT_EQ(appendPatioHeading(r), 1);
    EXPECT_STREQ(state.forumName, "OURS");
    EXPECT_EQ(h.doc.screen, 37);
}

class ForumHeadingTest : public ::testing::Test {
protected:
    ForumHeadingTest() {
        // The first line is 2 + 6 + 1 = 9 bytes in CP932, which is why the tests place the opening
        // line at offset 9.
        h.open(cp932(u8"＞GO FPC\n1995年 ようこそ\n   フォーラム    FPC\n1:お知らせ\n"));
        state.hasForumTitle = true;
        setField(state.forumTitle, cp932(u8"   フォーラム    FPC"));
        state.roomChars[0] = '0';
    }

    test::RecognizerHarness h;
    RecognizerState state;
    Recognition r{h.doc, h.loader, state, h.settings, h.tables};
};

TEST_F(ForumHeadingTest, OpeningLineFollowsTheHeading) {
    state.openingLine = {true, 9, 1};
    h.loader.pendingKind = 4;
    h.loader.lineStart = 47;
    h.loader.lineNo = 3;
    // The opening line's text is read back from the file, so the reader has to return to where it
    // stood, here 0, or loading would go on from the wrong place.
    ASSERT_EQ(h.doc.reader.seek(0), 0);
    ASSERT_EQ(appendForumHeading(r), 1);
    std::vector<test::NodeRow> rows = h.rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].kind, kKindForumHeading);
    EXPECT_EQ(rows[0].senderId, "FPC");
    EXPECT_EQ(rows[0].startLine, 1);
    EXPECT_EQ(rows[1].kind, kKindForumOpening);
    EXPECT_EQ(rows[1].title, utf8(u8"1995年 ようこそ"));
    EXPECT_EQ(rows[1].startLine, 2);
    EXPECT_EQ(h.doc.lastNode->startOffset, 9);
    EXPECT_EQ(h.doc.reader.tell(), 0);
    EXPECT_FALSE(state.openingLine.seen);
    EXPECT_STREQ(state.forumName, "FPC");
    EXPECT_EQ(state.roomChars[0], '\0');
    EXPECT_EQ(h.doc.screen, 4);
}

TEST_F(ForumHeadingTest, OpeningLineBeforeTheHeadingStaysOut) {
    state.openingLine = {true, 9, 1};
    // With no command pending the heading starts at 47, after the opening line at 9, so a node for
    // that line would run backwards and is left out.
    h.loader.lineStart = 47;
    h.loader.lineNo = 3;
    ASSERT_EQ(appendForumHeading(r), 1);
    EXPECT_EQ(h.rows().size(), 1u);
}

TEST_F(ForumHeadingTest, WithoutATitleLineOnlyTheScreenChanges) {
    state.hasForumTitle = false;
    // Even when no heading is appended, the pending command is used up.
    h.loader.pendingKind = 4;
    EXPECT_EQ(appendForumHeading(r), 0);
    EXPECT_EQ(h.doc.lastNode, nullptr);
    EXPECT_EQ(h.doc.screen, 4);
    EXPECT_EQ(h.loader.pendingKind, 0);
}

}  // namespace
}  // namespace kelm
