/*
 * Tests how the header fields of a log item are taken from its node, its stored text and its
 * section heading, and how short forum codes, room codes and byte columns are worked out. The
 * field tests build nodes in an ItemLog, let prepare fill an OutputFields, and flatten that into
 * "code=value" strings that are compared as whole lists. The tests of the code and column helpers
 * need no log and run tables of inputs straight through the functions. Literals are UTF-8 and are
 * turned into CP932 before a call, because the functions work on CP932 bytes.
 */
#include "output/output_fields.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "item_log.h"
#include "output/line_columns.h"
#include "output/section_codes.h"

namespace kelm {
namespace {

using test::Heading;
using test::ItemLog;

// The fields that are set, as "code=value" in UTF-8.
std::vector<std::string> setFields(const OutputFields& f) {
    // Ties each one-letter code used in the expectations to its field. A field that must be
    // checked has to be listed here, or a wrong value in it goes unnoticed.
    const std::pair<const char*, const char*> named[] = {
        {"O", f.sectionTitle}, {"s", f.subject},        {"i", f.senderId},  {"I", f.ownerId},
        {"n", f.roomNo},       {"N", f.roomNo2},        {"c", f.msgNo},     {"C", f.paddedMsgNo},
        {"F", f.forumCode},    {"h", f.handle},         {"p", f.commentTo}, {"d", f.headerDate},
        {"j", f.headerTime},   {"A", f.shortForumCode}, {"B", f.roomCode},
    };
    std::vector<std::string> out;
    // Empty fields are left out, so an expected list also states which fields must stay empty:
    // "mail" names no F, A or B, and the test fails if one of them is filled.
    for (auto [code, value] : named)
        if (*value) out.push_back(std::string(code) + "=" + toUtf8(value));
    return out;
}

// One fixture item placed under one heading. The heading supplies the forum code and room number,
// so the same item can run under several headings to show which fields come from the section and
// which from the text.
struct FieldCase {
    const char* item;
    int kind;
    std::uint16_t flags;
    Heading parent;
    std::vector<std::string> expected;  // besides O, c, C and p, the same in every case
};

// The two "library" rows share their text and differ in the heading: count 12 gives n=12, N=12 and
// B=$2, while count 3 gives n=3, N=03 and B=#3. N is therefore the room number padded to two
// digits. The "board" and "home-page" pairs work the same way, down to a heading that yields no
// section fields at all.
const FieldCase kFieldCases[] = {
    {"forum",
     kKindForumMessage,
     0,
     {kKindRoomHeading, u8"- FPC  MES( 5):雑談室", "FPC", 5},
     {"s=最初の発言", "i=ABC12345", "n=5", "N=05", "F=FPC", "h=ねこ", "d=95/01/02", "j=12:34",
      "A=FPC", "B=_5"}},
    // Wide numbers shift the handle and subject; a full-width blank ends no handle.
    {"forum-wide",
     kKindForumMessage,
     NodeFlag::WideNumber,
     {kKindForumBoardHeading, u8"- ABCDEFGHIJ  BBS:掲示版", "ABCDEFGH", 1},
     {"s=Re:最初の発言", "i=ABC12345", "n=12", "N=12", "F=ABCDEFGH", "h=とらねこ", "d=95/01/03",
      "j=08:00", "A=ABCDGH", "B=~B"}},
    // A second line without "(" has no room.
    {"forum-no-room",
     kKindForumMessage,
     0,
     {kKindRoomHeading, u8"- FPC  MES(10):", "FPC", 10},
     {"s=部屋なし", "i=ABC12345", "F=FPC", "h=いぬ", "d=2 13:00", "A=FPC", "B=_A"}},
    {"mail",
     kKindMailEntry,
     0,
     {kKindMailHeading, u8"<<　電子メール　>>  ", "", 0},
     {"s=予定について", "i=ABC12345", "h=山田　太郎", "d=95/03/12", "j=12:00"}},
    // A first line of dashes moves the header down; ">" at byte 25 gives the sender's ID.
    {"mail-arrow",
     kKindMailEntry,
     0,
     {kKindMailHeading, u8"<<　電子メール　>>  ", "", 0},
     {"s=Re: 会議の件", "i=ABC>DEF12345", "h=鈴木　一郎", "d=95/03/13", "j=09:15"}},
    {"gate-angle",
     kKindMailEntry,
     0,
     {kKindMailHeading, u8"<<　電子メール　>>  ", "", 0},
     {"s=hello", "i=INET:taro@example.jp", "h=Taro Yamada", "d=95/03/13", "j=09:15"}},
    {"gate-paren",
     kKindMailEntry,
     0,
     {kKindMailHeading, u8"<<　電子メール　>>  ", "", 0},
     {"s=meeting", "i=INET:taro@example.jp", "h=Taro Yamada", "d=95/03/13", "j=09:30"}},
    {"gate-bare",
     kKindMailEntry,
     0,
     {kKindMailHeading, u8"<<　電子メール　>>  ", "", 0},
     {"s=山田です", "i=INET:hanako@example.or.jp", "h=hanako@example.or.jp", "d=95/03/13",
      "j=10:00"}},
    // Without ">" the address is not taken.
    {"gate-unclosed",
     kKindMailEntry,
     0,
     {kKindMailHeading, u8"<<　電子メール　>>  ", "", 0},
     {"s=cut", "i=INET:", "h=Jiro", "d=95/03/13", "j=11:00"}},
    // The handle holds 40 bytes, the ID 45.
    {"gate-long",
     kKindMailEntry,
     0,
     {kKindMailHeading, u8"<<　電子メール　>>  ", "", 0},
     {"s=long", "i=INET:a.very.long.address.for.the.column.test@",
      "h=a.very.long.address.for.the.column.test@", "d=95/03/13", "j=12:00"}},
    {"home-page",
     kKindPartyMessage,
     0,
     {kKindPartyHeading, u8" ☆ ＨＰ NEKO1234:ねこの家", "NEKO1234", 0},
     {"s=ホームページへようこそ", "i=ABC12345", "I=NEKO1234", "d=95/01/02", "j=12:34", "A=NEKO34"}},
    // A home page whose name does not start with a letter has no owner.
    {"home-page",
     kKindPartyMessage,
     0,
     {kKindPartyHeading, u8" ☆ ＨＰ ねこの家:", "", 0},
     {"s=ホームページへようこそ", "i=ABC12345", "d=95/01/02", "j=12:34"}},
    {"board",
     kKindBoardEntry,
     0,
     {kKindBoardHeading, u8"<<　掲示板　>>", "", 0},
     {"s=売ります", "i=ABC12345"}},
    {"board",
     kKindForumBoardEntry,
     0,
     {kKindForumBoardHeading, u8"- FPC  BBS:掲示版", "FPC", 1},
     {"s=売ります", "i=ABC12345", "A=FPC", "B=~B"}},
    // Every other kind takes its section's code and room.
    {"library",
     kKindLibraryEntry,
     0,
     {kKindLibraryHeading, u8"- FPC  LIB(12):ツール", "FPC", 12},
     {"i=ABC12345", "n=12", "N=12", "F=FPC", "A=FPC", "B=$2"}},
    {"library",
     kKindLibraryEntry,
     0,
     {kKindLibraryHeading, u8"- FPC  LIB( 3):ツール", "FPC", 3},
     {"i=ABC12345", "n=3", "N=03", "F=FPC", "A=FPC", "B=#3"}},
};

// Gives every case the same message number, comment number, sender and title, so that the table
// only has to list what differs between kinds. A sender found in the text of a mail replaces the
// one set on the node, as the gate rows show.
TEST(OutputFields, EachKindTakesItsColumns) {
    ItemLog log("output/items.log");
    for (const FieldCase& c : kFieldCases) {
        SCOPED_TRACE(c.item);
        TitleNode& parent = log.heading(c.parent);
        TitleNode& node = log.item(c.item, c.kind, &parent);
        node.flags = c.flags;
        node.msgNo = 7;
        node.commentTo = 3;
        // Copies just the eight characters of the ID, without a terminating zero.
        std::memcpy(node.senderId, "ABC12345", 8);
        copyBounded(node.title, sizeof node.title, "item title");
        std::vector<std::string> expected = c.expected;
        expected.insert(expected.end(), {"O=item title", "c=7", "p=3"});
        // The message number is padded to three digits, or to five when the node carries
        // WideNumber: 7 becomes 007 or 00007.
        expected.push_back(c.flags & NodeFlag::WideNumber ? "C=00007" : "C=007");
        std::vector<std::string> got = setFields(log.prepare(node));
        // Both lists are sorted because setFields follows its own order, with O first, while the
        // shared entries were appended at the end here.
        std::ranges::sort(expected);
        std::ranges::sort(got);
        EXPECT_EQ(got, expected);
    }
}

// Neither node has a parent. The first still gets subject, date and time from its text, and its
// number 123456 is cut to the five characters 12345 in both number fields. The second has its text
// emptied by moving the end offset to the start, which leaves only the numbers; a zero counts as a
// value there and is written as 0 or 000.
TEST(OutputFields, AnItemWithoutSectionOrTextKeepsItsNodeFields) {
    ItemLog log("output/items.log");
    TitleNode& heading = log.item("home-page", kKindPartyHeading);
    heading.msgNo = 123456;
    EXPECT_EQ(setFields(log.prepare(heading)),
              (std::vector<std::string>{"s=ホームページへようこそ", "c=12345", "C=12345", "p=0",
                                        "d=95/01/02", "j=12:34"}));
    TitleNode& empty = log.item("library", kKindLibraryEntry);
    empty.endOffset = empty.startOffset;
    EXPECT_EQ(setFields(log.prepare(empty)), (std::vector<std::string>{"c=0", "C=000", "p=0"}));
}

// A code of up to six characters stays whole; a longer one keeps its first four and last two, so
// ABCDEFG becomes ABCD and FG. Characters are counted, not bytes: three letters and three kana
// take nine bytes in CP932 but are six characters and stay uncut.
TEST(SectionCodes, ShortForumCodeKeepsFourAndTwoCharacters) {
    const std::pair<std::u8string_view, std::u8string_view> cases[] = {
        {u8"ABCDEFGH", u8"ABCDGH"},     {u8"ABCDEFG", u8"ABCDFG"},
        {u8"ABCDEF", u8"ABCDEF"},       {u8"", u8""},
        {u8"FPCあいう", u8"FPCあいう"}, {u8"ABあいうえおC", u8"ABあいおC"},
    };
    for (auto [code, expected] : cases)
        EXPECT_EQ(toUtf8(shortForumCode(test::cp932(code))), test::utf8(expected))
            << test::utf8(code);
}

// Numbers 1 to 9 follow the first sign of the kind and 10 becomes A; 11 to 20 repeat this behind
// the second sign, so library 12 gives $2. Rooms above 20 share ~B, which a forum board also gets
// whatever its count. Zero, negative numbers and kinds without rooms give an empty code.
TEST(SectionCodes, RoomCodesByHeadingKindAndNumber) {
    struct Case {
        std::int16_t kind;
        int count;
        const char* expected;
    };
    const Case cases[] = {
        {kKindRoomHeading, 0, ""},         {kKindRoomHeading, -3, ""},
        {kKindRoomHeading, 1, "_1"},       {kKindRoomHeading, 9, "_9"},
        {kKindRoomHeading, 10, "_A"},      {kKindRoomHeading, 11, "~1"},
        {kKindRoomHeading, 12, "~2"},      {kKindRoomHeading, 19, "~9"},
        {kKindRoomHeading, 20, "~A"},      {kKindRoomHeading, 21, "~B"},
        {kKindRoomHeading, 99, "~B"},      {kKindLibraryHeading, 3, "#3"},
        {kKindLibraryHeading, 10, "#A"},   {kKindLibraryHeading, 12, "$2"},
        {kKindTitleListHeading, 5, "%5"},  {kKindSearchHeading, 15, "&5"},
        {kKindForumBoardHeading, 0, "~B"}, {kKindForumHeading, 5, ""},
        {kKindMailHeading, 1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(roomCode(c.kind, c.count), c.expected) << c.kind << " " << c.count;
}

// Columns count bytes, but a cut never leaves half a character at either end.
TEST(LineColumns, CutsKeepWholeCharacters) {
    // Both at and count are bytes of the CP932 line, in which a kana takes two.
    struct Case {
        std::u8string_view line;
        std::size_t at;
        std::size_t count;
        std::u8string_view expected;
    };
    // In ねこです the characters start at bytes 0, 2, 4 and 6. Four bytes from 1 cover the second half
    // of ね, all of こ and the first half of で, so only こ remains. A start past the end gives an
    // empty result, a count past the end stops there, and trailing blanks are kept.
    const Case cases[] = {
        {u8"abcdef", 2, 3, u8"cde"},
        {u8"abc", 1, 10, u8"bc"},
        {u8"abc", 5, 2, u8""},
        {u8"ねこです", 2, 4, u8"こで"},
        {u8"ねこです", 1, 4, u8"こ"},
        {u8"ねこです", 2, 3, u8"こ"},
        {u8"ab　 　", 0, 99, u8"ab　 　"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(toUtf8(columnBytes(test::cp932(c.line), c.at, c.count)), test::utf8(c.expected))
            << test::utf8(c.line) << " " << c.at;
    // Unlike columnBytes, trimmedEnd drops trailing blanks, half-width and full-width ones in any
    // mixture.
    EXPECT_EQ(toUtf8(trimmedEnd(test::cp932(u8"ねこ　 　 "))), "ねこ");
    // "ａ@" ends in the bytes of a full-width blank, but they are no character of their own.
    EXPECT_EQ(trimmedEnd("\x82\x81\x40"), "\x82\x81\x40");
}

}  // namespace
}  // namespace kelm
