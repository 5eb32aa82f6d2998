/*
 * Runs the action strings of script entries over prepared captures and compares the title, sender
 * and numbers they give. Captures hold the whole line as field 0 and the matched fields from 1 on,
 * each with a width; the actions pick from them by number. A leading X list renumbers the fields
 * before anything else is carried out. Variables live in the captures, so they outlast a single
 * run.
 */
#include "recognizer/script_actions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/fixtures.h"
#include "text/encoding.h"

namespace kelm {
namespace {

// The width is the pattern's, not the text's: abc with width 5 comes out as abc and two blanks
// when padding is asked for.
struct Field {
    std::u8string text;
    int width;
};

// The defaults are what a node gets when no action sets the value, so a case names just what it
// changes.
struct ActionCase {
    const char8_t* actions;
    std::vector<Field> fields;  // fields 1..
    std::string title;          // UTF-8
    std::string senderId = "";
    int msgNo = 0;
    int commentTo = 0;
    int count = 0;
};

std::ostream& operator<<(std::ostream& out, const ActionCase& c) {
    return out << reinterpret_cast<const char*>(c.actions);
}

class ScriptActions : public ::testing::TestWithParam<ActionCase> {};

TEST_P(ScriptActions, GiveTheNodesValues) {
    const ActionCase& c = GetParam();
    ScriptFile script;
    // The order counts, as the first alias that begins the capture wins: taro01 must meet taro
    // before ta, or the result would be TA.
    script.aliases = {{"taro", test::cp932(u8"太郎")}, {"ta", "TA"}, {"hana", "HN001"}};
    ScriptCaptures captures;
    captures.startLine("the line");
    for (std::size_t i = 0; i < c.fields.size(); ++i)
        captures.store(static_cast<int>(i + 1), test::cp932(c.fields[i].text), c.fields[i].width);

    ScriptNodeValues v = runScriptActions(test::cp932(c.actions), script, captures);
    EXPECT_EQ(toUtf8(v.title), c.title);
    EXPECT_EQ(v.senderId, c.senderId);
    EXPECT_EQ(v.msgNo, c.msgNo);
    EXPECT_EQ(v.commentTo, c.commentTo);
    EXPECT_EQ(v.count, c.count);
}

const std::vector<Field> kTwo = {{u8"abc", 5}, {u8"12", 2}};
const std::vector<Field> kIds = {{u8"taro01", 8}, {u8"hanako", 8}};

// In a title $ inserts the plain field, & pads it to its width, ~ puts the alias in its place and
// ^ does both. \R and \L align the next field in a given width without cutting a longer one, and
// \C fills up to a column: ab\C06x has four blanks, and a later \C03 adds none. The character that
// ends an X list is swallowed with it, so X:2T:$1} loses its T and the title stays the whole line.
// Without a T action the title is the whole line too.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptActions,
    ::testing::Values(
        ActionCase{u8"", kTwo, "the line"}, ActionCase{u8"T:$1-$2}", kTwo, "abc-12"},
        ActionCase{u8"T $0}", kTwo, "the line"}, ActionCase{u8"T:&1|}", kTwo, "abc  |"},
        ActionCase{u8"T:$1|~1|^1|}", kIds, "taro01|太郎|太郎    |"},
        ActionCase{u8"T:~2}", kIds, "HN001"},
        ActionCase{u8"T:[\\R05$2][\\L04$2][$2]}", kTwo, "[   12][12  ][12]"},
        ActionCase{u8"T:[\\R02&1]}", kTwo, "[abc  ]"},
        ActionCase{u8"T:ab\\C06x\\C03y}", kTwo, "ab    xy"},
        ActionCase{u8"T:\\X05$1\\R5}", kTwo, "\\X05abc\\R5"}, ActionCase{u8"T:$!$z}", kTwo, "$!"},
        ActionCase{u8"T:±ソ$1}", kTwo, "±ソabc"}, ActionCase{u8"T:a}T:b}", kTwo, "b"},
        ActionCase{u8"T:unterminated $2", kTwo, "unterminated 12"},
        // Renumbering comes first and only first.
        ActionCase{u8"X 21,T:$1/$2}", kTwo, "12/abc"}, ActionCase{u8"X:2T:$1}", kTwo, "the line"},
        ActionCase{u8"X 2,T:$1/$2}", kTwo, "12/12"}, ActionCase{u8"T:$1}X 21", kTwo, "abc"},
        // Numbers and the sender.
        ActionCase{u8"F$1I$2C$3N$4",
                   {{u8"ABC12345 x", 9}, {u8" 123", 4}, {u8"45", 2}, {u8"7", 1}},
                   "the line",
                   "ABC12345",
                   123,
                   45,
                   7},
        ActionCase{u8"F$1", kIds, "the line", "taro01"},
        ActionCase{u8"F~2", kIds, "the line", "HN001"},
        ActionCase{u8"F%1", kIds, "the line", "\x91\xbe\x98\x59"},
        ActionCase{u8"I$1", {{u8"1234567", 7}}, "the line", "", 12345},
        // Variables, and what is not an action.
        ActionCase{u8"q$2T:$q$q}", kTwo, "1212"}, ActionCase{u8"Q$1T:$1}", kTwo, "abc"},
        ActionCase{u8"I", kTwo, "the line"}));

TEST(ScriptActions, TitlesStopAtSeventyNineBytes) {
    ScriptFile script;
    ScriptCaptures captures;
    captures.startLine(std::string(80, 'L'));
    captures.store(1, std::string(60, 'a'), 60);
    EXPECT_EQ(runScriptActions("", script, captures).title, std::string(79, 'L'));
    // Two fields of 60 bytes would make 120, and the second is cut after 19.
    EXPECT_EQ(runScriptActions("T:$1$1}", script, captures).title, std::string(79, 'a'));
    EXPECT_EQ(runScriptActions("T:\\C99x}", script, captures).title, std::string(79, ' '));
}

TEST(ScriptActions, VariablesKeepTheirWidth) {
    ScriptFile script;
    ScriptCaptures captures;
    captures.startLine("line");
    captures.store(1, "ab", 6);
    // The returned values do not matter here; the run is made to leave ab with its width of 6 in
    // the variable v, which clearFields does not touch.
    runScriptActions("v$1", script, captures);
    captures.clearFields();
    EXPECT_EQ(runScriptActions("T:&v|}", script, captures).title, "ab    |");
}

TEST(ScriptActions, RenumberingNamesUpToTwentyCaptures) {
    ScriptCaptures captures;
    // The result is the number of characters taken: X, the blank, nineteen names and the Z that
    // ends them. Names go from 1 to 9 and on from A for 10, so J is 19. A call without an X list
    // takes nothing and sets the numbering back to the plain one.
    EXPECT_EQ(applyRenumbering("X JIHGFEDCBA987654321Z", captures), 22u);
    EXPECT_EQ(captures.names[1], 19);
    EXPECT_EQ(captures.names[19], 1);
    EXPECT_EQ(captures.names[20], 20);  // the twentieth name is not a capture's: the list ends
    EXPECT_EQ(applyRenumbering("T:x}", captures), 0u);
    EXPECT_EQ(captures.names[1], 1);
}

TEST(ScriptActions, AliasesReplaceTheWholeCaptureByTheFirstPrefix) {
    ScriptFile script;
    script.aliases = {{"ab", "first"}, {"abc", "second"}};
    // The later, longer alias is not considered, and nothing of the capture's tail is kept.
    EXPECT_EQ(translateAlias(script, "abcdef"), "first");
    EXPECT_EQ(translateAlias(script, "xab"), "xab");
}

}  // namespace
}  // namespace kelm
