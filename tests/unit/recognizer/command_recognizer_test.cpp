/*
 * Feeds single prompt and service lines to recognizeCommand and checks the returned number, the
 * changes in RecognizerState and the loader, and where the reader is left. The fixture turns each
 * UTF-8 literal into code page 932 bytes and passes them with a Recognition tied to its own
 * members, so what one call changes is there for the next call in the same test. The last two
 * tests open a log of their own, because there the outcome depends on the lines below the one
 * being recognised.
 */
#include "recognizer/command_recognizer.h"

#include <gtest/gtest.h>

#include <string>

#include "recognizer/recognition.h"
#include "recognizer/recognizer_text.h"
#include "recognizer_harness.h"
#include "support/fixtures.h"

namespace kelm {
namespace {

using test::cp932;

class CommandRecognizerTest : public ::testing::Test {
protected:
    CommandRecognizerTest() { h.open(""); }

    int command(std::u8string_view line) { return recognizeCommand(r, cp932(line).c_str()); }

    test::RecognizerHarness h;
    RecognizerState state;
    // Must stay below h and state, since members are initialised in declaration order. It keeps
    // referring to state, so a test can assign state = {} and go on with r.
    Recognition r{h.doc, h.loader, state, h.settings, h.tables};
};

struct RoomCase {
    std::u8string line;
    int roomBefore;
    int result;
    int roomAfter;
};

TEST_F(CommandRecognizerTest, ResultsAndRoomNumbers) {
    // LX without a number steps from the current room: 4 gives 5 and 20 goes round to 1. MES 25
    // and MES 00 both end in room 1. After ＞, a bare 7 sets the room from 0 but leaves room 3
    // alone, while 12 replaces it.
    const RoomCase cases[] = {
        {u8"＞GO FPC", 0, 4, 0},
        {u8"FORUM>go fpc", 3, 4, 3},
        {u8"FORUM>MES 05", 0, 1, 5},
        {u8"FORUM>MES 25", 4, 1, 1},
        {u8"FORUM>MES 00", 4, 1, 1},
        {u8"FORUM>mes 7", 0, 1, 7},
        {u8"FORUM>LIB 3", 0, 1, 3},
        {u8"FORUM>DL 12", 0, 1, 12},
        {u8"FORUM>RX 4", 0, 1, 4},
        {u8"FORUM>LX 6", 0, 1, 6},
        {u8"FORUM>LX", 4, 1, 5},
        {u8"FORUM>LX", 20, 1, 1},
        {u8"＞7", 0, 1, 7},
        {u8"＞7", 3, 1, 3},
        {u8"＞12", 3, 1, 12},
        {u8"＞MES", 3, 1, 3},
        {u8"FORUM>12", 3, 1, 3},
        {u8"TOP>MEMBER", 0, 2, 0},
        {u8">BYE", 0, 2, 0},
        {u8"FORUM>T", 0, 2, 0},
        {u8"FORUM>MOV", 0, 2, 0},
        {u8"FORUM>RTC", 0, 1, 0},
        {u8"FORUM>DIR 3", 0, 1, 0},
        {u8"FORUM>HELP", 0, 1, 0},
        {u8"＞OPT 3", 2, 1, 2},
        {u8"CCS(01)>abc", 0, 1, 0},
        {u8"＞GUE", 2, 3, 2},
        {u8"FORUM>READ", 0, 0, 0},
        {u8"FORUM> MES 5", 0, 0, 0},
        {u8"FORUM>ＭＥＳ 5", 0, 0, 0},
        {u8"ABCDEFGHIJ>MES 5", 0, 0, 0},
        {u8"1:MES 5", 0, 0, 0},
        {u8"FORUM>", 0, 0, 0},
        {u8"---/ ABC12345/----------", 0, 3, 0},
        {u8"NetNews tnn", 5, 0, 0},
        {u8"＞#1", 0, 0, 0},
    };
    for (const RoomCase& c : cases) {
        // Keeps a room or mode set by one row from leaking into the next.
        state = {};
        state.roomNo = static_cast<std::int16_t>(c.roomBefore);
        EXPECT_EQ(command(c.line), c.result) << test::utf8(c.line);
        EXPECT_EQ(state.roomNo, c.roomAfter) << test::utf8(c.line);
    }
}

// Passing true as the third argument gives the same result without stepping again, so the room
// ends at 5 and not 6.
TEST_F(CommandRecognizerTest, LxStepsTheRoomOnlyOnTheFirstPass) {
    state.roomNo = 4;
    std::string line = cp932(u8"FORUM>LX");
    EXPECT_EQ(recognizeCommand(r, line.c_str()), 1);
    EXPECT_EQ(recognizeCommand(r, line.c_str(), true), 1);
    EXPECT_EQ(state.roomNo, 5);
}

TEST_F(CommandRecognizerTest, RequestsOfThePartyPrompt) {
    EXPECT_EQ(command(u8"HP>GUE"), 0);
    EXPECT_EQ(state.guestMode, 2);
    EXPECT_EQ(command(u8"HP>TIT"), 0);
    EXPECT_EQ(state.guestMode, 3);
    state.inMessages = 1;
    EXPECT_EQ(command(u8"HP>READ"), 0);
    EXPECT_EQ(state.guestMode, 0);
    EXPECT_EQ(state.inMessages, 0);
    // Set again because the READ above cleared it; otherwise the last check would hold even if
    // MAIL>READ did nothing.
    state.inMessages = 1;
    EXPECT_EQ(command(u8"MAIL>READ"), 0);
    EXPECT_EQ(state.inMessages, 0);
}

TEST_F(CommandRecognizerTest, PartyMoveNamesTheParty) {
    setField(state.partyTitle, "old");
    EXPECT_EQ(command(u8"HP>mov abc12345"), 2);
    EXPECT_STREQ(state.partyName, "ABC12345");
    EXPECT_STREQ(state.partyTitle, "");
    // The first move emptied the title, so a new one is needed to show that AB1, though it also
    // returns 2, changes neither name nor title.
    setField(state.partyTitle, "kept");
    EXPECT_EQ(command(u8"HP>MOV AB1"), 2);
    EXPECT_STREQ(state.partyName, "ABC12345");
    EXPECT_STREQ(state.partyTitle, "kept");
}

TEST_F(CommandRecognizerTest, MailCommandsEnterMail) {
    EXPECT_EQ(command(u8"MAIL>SENDMAIL"), 2);
    EXPECT_EQ(h.loader.mailForumContext, 2);
}

TEST_F(CommandRecognizerTest, ProfileRequests) {
    EXPECT_EQ(command(u8"＞PROF abc12345"), 0);
    EXPECT_EQ(state.guestMode, 4);
    EXPECT_STREQ(state.requestedId, "ABC12345");
    // guestMode is still 4 from the accepted id. Without the reset, the two rejected ids, one
    // twelve characters long and one without a digit, could not show 0.
    state = {};
    EXPECT_EQ(command(u8"＞PROF ABC123456789"), 0);
    EXPECT_EQ(state.guestMode, 0);
    EXPECT_EQ(command(u8"＞PROF ABCDEFGH"), 0);
    EXPECT_EQ(state.guestMode, 0);
}

TEST_F(CommandRecognizerTest, DelimiterModeRequests) {
    EXPECT_EQ(command(u8"＞SET DLM ON"), 0);
    EXPECT_TRUE(state.dlmRequested);
    EXPECT_EQ(command(u8"＞set dlm off"), 0);
    EXPECT_FALSE(state.dlmRequested);
    EXPECT_EQ(command(u8"＞SET DLM ON"), 0);
    EXPECT_EQ(command(u8"FORUM>#MES 3"), 0);
    EXPECT_FALSE(state.dlmRequested);
    h.settings.TitleMode = 2;
    EXPECT_EQ(command(u8"＞SET DLM ON"), 0);
    EXPECT_FALSE(state.dlmRequested);
}

TEST_F(CommandRecognizerTest, ServiceLinesThatSetContext) {
    // The first line below carries no id of its own, so the party name is taken from senderId and
    // the old title goes.
    setField(h.loader.senderId, "ABC12345");
    setField(state.partyTitle, "old");
    EXPECT_EQ(command(u8"ID (改行のみで終了)"), 1);
    EXPECT_STREQ(state.partyName, "ABC12345");
    EXPECT_STREQ(state.partyTitle, "");

    EXPECT_EQ(command(u8"---/ XYZ98765/------------ 95/01/02"), 3);
    EXPECT_STREQ(h.loader.senderId, "XYZ98765");
    EXPECT_EQ(command(u8"---/ Sent/----------"), 3);
    EXPECT_STREQ(h.loader.senderId, "XYZ98765");

    setField(state.forumName, "FPC");
    state.roomNo = 3;
    EXPECT_EQ(command(u8"NetNews fj"), 0);
    EXPECT_EQ(state.netNewsKind, 'f');
    EXPECT_STREQ(state.forumName, "");
    EXPECT_EQ(state.roomNo, 0);
}

TEST_F(CommandRecognizerTest, NothingWhileSkippingToThePrompt) {
    h.doc.skipToPrompt = true;
    EXPECT_EQ(command(u8"＞GO FPC"), 0);
    EXPECT_EQ(command(u8"FORUM>MES 05"), 0);
    EXPECT_EQ(state.roomNo, 0);
}

TEST(CommandRecognizer, ProfileQuestionReadsTheAnswerWithoutTakingIt) {
    test::RecognizerHarness h;
    std::string log = cp932(u8"：ABC12345\n：AB\n");
    h.open(log);
    ASSERT_EQ(h.doc.reader.seek(0), 0);
    // A nonzero count tells a restored lineCount from one set back to 0. The answer is read ahead
    // from the log, after which reader and count must be as before.
    h.doc.lineCount = 4;
    RecognizerState state;
    Recognition r{h.doc, h.loader, state, h.settings, h.tables};
    std::string question = cp932(u8"ID（改行で終了）");
    EXPECT_EQ(recognizeCommand(r, question.c_str()), 0);
    EXPECT_EQ(state.guestMode, 4);
    EXPECT_STREQ(state.requestedId, "ABC12345");
    EXPECT_EQ(h.doc.reader.tell(), 0);
    EXPECT_EQ(h.doc.lineCount, 4);
}

TEST(CommandRecognizer, ClippingMenuWithoutAFolderChoice) {
    test::RecognizerHarness h;
    // The prompt answers 9, which the menu does not list: clipboardNo falls from 2 to 0, yet the
    // name of entry 1 is still stored at index 0.
    h.open(cp932(u8" 1  経済\n＞9\n"));
    ASSERT_EQ(h.doc.reader.seek(0), 0);
    RecognizerState state;
    state.clipboardNo = 2;
    Recognition r{h.doc, h.loader, state, h.settings, h.tables};
    std::string line = cp932(u8"ニュースを読む");
    EXPECT_EQ(recognizeCommand(r, line.c_str()), 1);
    EXPECT_EQ(state.clipboardNo, 0);
    EXPECT_EQ(test::utf8(u8"経済"), toUtf8(state.clippingNames[0]));
    EXPECT_EQ(h.doc.reader.tell(), 0);
}

}  // namespace
}  // namespace kelm
