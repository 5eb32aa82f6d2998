/*
 * Checks how a command template with $ codes is expanded into two results: a line of text to show
 * and the argument list for the program. The fixture fills one message, its section and the log's
 * names, and each test changes some of these before calling expand. Most cases compare both
 * results, because blanks inside a value split the text visibly but never the argument. The last
 * test needs no values, as its functions read only the template.
 */
#include "output/user_command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/title_node.h"
#include "item_log.h"
#include "text/sjis.h"

namespace kelm {
namespace {

using test::cp932;

// Copies without a terminator and leaves the remaining bytes alone. Writing "FPC" over "FCOMPUTE"
// would give "FPCMPUTE", so a node that is reused has to be cleared first.
void setId(TitleNode& node, std::string_view id) {
    std::memcpy(node.senderId, id.data(), std::min(id.size(), sizeof node.senderId));
}

// A message in the twelfth room of a forum, in a log whose name has a blank.
class UserCommandLineTest : public ::testing::Test {
protected:
    // Runs before each test on a new fixture object, so tests can alter the nodes and values
    // without restoring them.
    void SetUp() override {
        section.kind = kKindRoomHeading;
        setId(section, "FCOMPUTE");
        section.count = 12;
        item.kind = kKindForumMessage;
        item.parent = &section;
        item.msgNo = 42;
        item.startLine = 120;
        setId(item, "ABC01234");
        copyBounded(item.title, sizeof item.title, "Re: hello world");
        values.item = &item;
        values.names = logNamesOf("/home/u/logs/MY LOG.TXT", '/');
        values.proposals = {"/p/", "/k/c.txt", "/t/t.txt"};
    }

    UserCommandLine expand(std::string_view text) { return expandUserCommand(text, values); }

    TitleNode section{};
    TitleNode item{};
    UserCommandValues values;
};

// The line cannot be split again to get the arguments: "view $f" shows MY LOG.TXT without quotes,
// yet the path is a single argument.
struct Case {
    std::string_view text;
    std::string_view line;
    std::vector<std::string> arguments;
};

TEST_F(UserCommandLineTest, CodesGiveTheirValuesInsideTheTemplatesWords) {
    // A range counts from 1: on "Re: hello world", $(3) keeps "Re:", while $(2,3) starts at the
    // second character and keeps three, "e: ", whose last blank stays in the argument. An unknown
    // code such as $z loses its $ and leaves the letter, $$ gives one $, and a $ at the very end
    // gives nothing.
    const Case cases[] = {
        {"view $f", "view /home/u/logs/MY LOG.TXT", {"view", "/home/u/logs/MY LOG.TXT"}},
        {"ed $X $x.bak", "ed MY LOG.TXT MY LOG.bak", {"ed", "MY LOG.TXT", "MY LOG.bak"}},
        {"@label edit $x", "edit MY LOG", {"edit", "MY LOG"}},
        {"@label", "", {}},
        {"mail $i $C $c", "mail ABC01234 00042 42", {"mail", "ABC01234", "00042", "42"}},
        // A room heading's code is shortened, its count given as a character and two digits.
        {"x $A $F $B $b $m",
         "x FCOMTE FCOMPUTE ~2 A 12",
         {"x", "FCOMTE", "FCOMPUTE", "~2", "A", "12"}},
        // $I only under a home page; an empty value makes no word of its own.
        {"x $I y", "x  y", {"x", "y"}},
        {"x $l", "x 119", {"x", "119"}},
        {"dirs $h $k $t", "dirs /p/ /k/c.txt /t/t.txt", {"dirs", "/p/", "/k/c.txt", "/t/t.txt"}},
        {"x $(3)$T", "x Re:", {"x", "Re:"}},
        {"x $(2,3)$T", "x e: ", {"x", "e: "}},
        // The range applies to the next value only.
        {"x $(2)ab$T $T", "x abRe Re: hello world", {"x", "abRe", "Re: hello world"}},
        // No range: two digits, a 0, no ")".
        {"x $(12)$c", "x (12)42", {"x", "(12)42"}},
        {"x $(0)$c", "x (0)42", {"x", "(0)42"}},
        {"x $(3,)$c", "x (3,)42", {"x", "(3,)42"}},
        // Quoted text is the template's own, codes and all.
        {"cmd \"a $f b\"", "cmd \"a $f b\"", {"cmd", "a $f b"}},
        {"cmd a\"b c\"d", "cmd a\"b c\"d", {"cmd", "ab cd"}},
        {"cmd \"\"", "cmd \"\"", {"cmd", ""}},
        {"cmd \"open", "cmd \"open", {"cmd", "open"}},
        // Without a temporary file the codes show as they are written.
        {"x $P $p", "x $P $p", {"x", "$P", "$p"}},
        {"x $$ $z $H$K$W$w $", "x $ z  ", {"x", "$", "z"}},
        // Without a script a marker only quotes the character after it.
        {"a##b #1 %%", "a#b 1 %", {"a#b", "1", "%"}},
        {"tab\there", "tab\there", {"tab", "here"}},
    };
    for (const Case& c : cases) {
        const UserCommandLine line = expand(c.text);
        EXPECT_EQ(line.text, c.line) << c.text;
        EXPECT_EQ(line.arguments, c.arguments) << c.text;
        EXPECT_FALSE(line.edit) << c.text;
    }
}

TEST_F(UserCommandLineTest, ShortenedAndWholeSectionCodes) {
    struct SectionCase {
        std::int16_t kind;
        std::string_view id;
        std::string_view expected;  // $A $I
    };
    const SectionCase cases[] = {
        {kKindLibraryHeading, "FCOMPUTE", "FCOMTE "},
        {kKindSearchHeading, "FCOMPUT", "FCOMUT "},
        {kKindForumBoardHeading, "FCOMPUTE", "FCOMTE "},
        {kKindForumHeading, "FCOMPUTE", "FCOMPUTE "},
        {kKindRoomHeading, "FPC", "FPC "},
        {kKindPartyHeading, "NEKO1234", "NEKO1234 NEKO1234"},
    };
    for (const SectionCase& c : cases) {
        section.kind = c.kind;
        std::memset(section.senderId, 0, sizeof section.senderId);
        setId(section, c.id);
        EXPECT_EQ(expand("$A $I").text, c.expected) << c.kind;
    }
}

TEST_F(UserCommandLineTest, TheLineNumberFollowsTheContentScreen) {
    EXPECT_EQ(expand("$l").text, "119");
    values.contentLoaded = true;
    EXPECT_EQ(expand("$l").text, "120");
    // A separator stands for the item after it.
    TitleNode separator{};
    // The separator has its own startLine of 7, so a result of 120 proves that the next node was
    // used.
    separator.kind = kKindSeparator;
    separator.startLine = 7;
    separator.next = &item;
    values.item = &separator;
    EXPECT_EQ(expand("$l").text, "120");
}

TEST_F(UserCommandLineTest, WithoutAnItemItsCodesInsertNothing) {
    values = {};
    // Only the arguments are compared, since the text still holds the blanks between the empty
    // codes.
    const UserCommandLine line = expand("x $A $B $C $c $F $I $i $T $b $m $l $f $X $x");
    EXPECT_EQ(line.arguments, std::vector<std::string>{"x"});
}

// Whatever a value holds, it stays one argument, exactly as the log has it: no blank, quote,
// ";" or "$(…)" of it means anything. Only its control bytes go.
TEST_F(UserCommandLineTest, ValuesFromTheLogStayInsideTheirArgument) {
    const std::string titles[] = {
        "t; rm -rf ~", "$(id) `id` $HOME",           "say \"hi\" 'there'",
        "a\nb\rc\td",  cp932(u8"会議の件 \"です\""),
    };
    for (const std::string& title : titles) {
        copyBounded(item.title, sizeof item.title, title);
        std::string expected;
        // The cast matters where char is signed: CP932 lead bytes would be negative there and be
        // dropped along with the control bytes. "a\nb\rc\td" becomes "abcd".
        for (char c : title)
            if (static_cast<unsigned char>(c) >= 0x20) expected += c;
        const UserCommandLine line = expand("show $T --id=$i");
        ASSERT_EQ(line.arguments.size(), 3u) << title;
        EXPECT_EQ(line.arguments[1], expected);
        EXPECT_EQ(line.arguments[2], "--id=ABC01234");
    }
}

TEST_F(UserCommandLineTest, ValuesAreCutAtEightyBytesButPathsNever) {
    copyBounded(item.title, sizeof item.title, std::string(100, 't'));
    EXPECT_EQ(expand("$T").arguments, std::vector<std::string>{std::string(80, 't')});
    // A double-byte character that would cross the limit is left out whole.
    copyBounded(item.title, sizeof item.title, std::string(79, 't') + cp932(u8"件"));
    // The character would take bytes 80 and 81, so the value ends at 79.
    EXPECT_EQ(expand("$T").arguments, std::vector<std::string>{std::string(79, 't')});
    // At 129 bytes the path is well past the limit that applies to titles.
    const std::string longPath = "/" + std::string(120, 'd') + "/log.txt";
    values.names = logNamesOf(longPath, '/');
    EXPECT_EQ(expand("$f").arguments, std::vector<std::string>{longPath});
    values.temporaryPath = longPath;
    EXPECT_EQ(expand("$p").arguments, std::vector<std::string>{longPath});
}

TEST_F(UserCommandLineTest, TheLineIsKeptShortEnoughToEditButTheArgumentsWhole) {
    const std::string longPath = "/" + std::string(150, 'd') + "/log.txt";
    values.names = logNamesOf(longPath, '/');
    // In full the line would take 164 bytes, 5 for "view " and 159 for the path. Only the text is
    // held to kCommandLineBytes, so what is started has to come from the arguments.
    const UserCommandLine line = expand("view $f");
    EXPECT_LE(line.text.size(), kCommandLineBytes);
    EXPECT_EQ(line.arguments, (std::vector<std::string>{"view", longPath}));
}

TEST_F(UserCommandLineTest, TheTemporaryFileAndTheEditDialog) {
    values.temporaryPath = "/tmp/kelm-1/FCOMPUTE-a1b2c3.@_@";
    // $d inserts nothing and only sets edit; the blank after it stays in the text but makes no
    // argument. $p gives a path here because temporaryPath is set.
    const UserCommandLine line = expand("$d $f $p");
    EXPECT_TRUE(line.edit);
    EXPECT_EQ(line.text, " /home/u/logs/MY LOG.TXT /tmp/kelm-1/FCOMPUTE-a1b2c3.@_@");
    EXPECT_EQ(line.arguments, (std::vector<std::string>{"/home/u/logs/MY LOG.TXT",
                                                        "/tmp/kelm-1/FCOMPUTE-a1b2c3.@_@"}));
}

TEST(UserCommandTemplate, StartModeTemporaryFileAndHeaders) {
    struct ModeCase {
        std::string_view text;
        int mode;
        bool temporary;
        bool headers;
    };
    // The mode is 1 unless the template says otherwise: $w gives 0 and $W gives 3, which wins when
    // both are present. Either $p or $P calls for the temporary file.
    const ModeCase cases[] = {
        {"notepad $p", 1, true, false}, {"viewer $P $H", 1, true, true}, {"x $w", 0, false, false},
        {"x $W", 3, false, false},      {"x $w $W", 3, false, false},    {"x $f", 1, false, false},
    };
    for (const ModeCase& c : cases) {
        EXPECT_EQ(userCommandStartMode(c.text), c.mode) << c.text;
        EXPECT_EQ(usesTemporaryFile(c.text), c.temporary) << c.text;
        EXPECT_EQ(wantsHeaders(c.text), c.headers) << c.text;
    }
}

}  // namespace
}  // namespace kelm
