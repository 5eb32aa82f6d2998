/*
 * Runs output templates through expandTemplate against one fixed item, clock and log path, and
 * compares the text that comes out. The fixture holds all inputs in CP932, the encoding the
 * expander works on, while the tables are written in UTF-8 and converted on the way in and out. A
 * script's captured fields take part only when useScript is set, so the same markers are tested
 * with and without a script. The result also records which parts came from the log, and
 * confinedFileName uses that to clean file names. The last two tests cover the reply count and the
 * honorific on their own.
 */
#include "output/template_expander.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "item_log.h"
#include "output/confined_name.h"
#include "output/handle_honorific.h"
#include "output/output_fields.h"
#include "output/reply_count.h"
#include "support/fixed_clock.h"
#include "support/fixtures.h"
#include "text/encoding.h"
#include "text/sjis.h"

namespace kelm {
namespace {

using test::cp932;
using test::utf8;

// Both views point at string literals, which live as long as the program, so the tables can keep
// them without a copy.
struct Case {
    std::u8string_view text;
    std::u8string_view expected;
};

// For patterns that fit on one line: a match that asked for another line would get none.
class NoFurtherLines final : public ScriptLineSource {
public:
    std::optional<std::string_view> nextLine() override { return std::nullopt; }
};

void setPair(NameMap& map, int i, std::string_view key, std::string_view value) {
    copyBounded(map.pairs[i].key, sizeof map.pairs[i].key, key);
    copyBounded(map.pairs[i].value, sizeof map.pairs[i].value, value);
}

class TemplateExpander : public ::testing::Test {
protected:
    void SetUp() override {
        // The parameter is a reference to the array, so sizeof gives the size of each field and
        // not that of a pointer.
        auto set = [](auto& field, std::u8string_view text) {
            copyBounded(field, sizeof field, cp932(text));
        };
        set(fields.sectionTitle, u8"- FPC  MES( 5):雑談室");
        set(fields.subject, u8"Re: 会議の件");
        set(fields.senderId, u8"ABC12345");
        set(fields.ownerId, u8"NEKO1234");
        set(fields.roomNo, u8"5");
        set(fields.roomNo2, u8"05");
        set(fields.msgNo, u8"7");
        set(fields.paddedMsgNo, u8"007");
        set(fields.forumCode, u8"FPC");
        set(fields.handle, u8"ねこ");
        set(fields.commentTo, u8"3");
        set(fields.headerDate, u8"95/01/02");
        set(fields.headerTime, u8"12:34");
        set(fields.shortForumCode, u8"FPC");
        set(fields.roomCode, u8"_5");
        // The keys are values of the item: &i looks up the owner's ID and &f the forum code. FPC
        // is the second patio pair, so the search has to go past an entry that does not match.
        setPair(hpPaths, 0, "NEKO1234", "nekodir");
        setPair(patioPaths, 0, "XYZ", "xyzdir");
        setPair(patioPaths, 1, "FPC", "fpcdir");
    }

    // Built anew for each expansion, so changes a test makes to useScript, the clock or the fields
    // take effect in the next call. The three strings at the end are what $k, $l and $L insert.
    TemplateContext context() const {
        return {fields,
                clock,
                names,
                hpPaths,
                patioPaths,
                handleList,
                useScript ? &source : nullptr,
                {"12-14,20", "4", "004"}};
    }

    ExpandedTemplate expanded(std::u8string_view text) const {
        return expandTemplate(cp932(text), context());
    }

    std::string expand(std::u8string_view text) const { return toUtf8(expanded(text).text); }

    void expectCases(std::initializer_list<Case> cases) const {
        for (const Case& c : cases) EXPECT_EQ(expand(c.text), utf8(c.expected)) << utf8(c.text);
    }

    // Fields 1 and 2 as a header pattern captures them, 3 and 4 as other captures would.
    void captureScriptFields() {
        NoFurtherLines none;
        // Field 1 becomes "012" and field 2 "ab" with a width of 8, which the & marker later pads
        // to. ASSERT leaves only this helper if the match fails.
        ASSERT_TRUE(matchScriptPattern("{%3}/{*8}:", "012/ab:", none, captures));
        captures.store(3, "Re: abc", 20);
        captures.store(4, " 00120", 6);
        captures.store(5, "000", 3);
        copyBounded(captures.variables[0], kScriptFieldBytes, "var");
        captures.variableWidths[0] = 5;
        // Gives the codes their fields in order, so #1 means field 1 until a test changes the
        // names.
        captures.resetNames();
    }

    OutputFields fields;
    test::FixedClock clock{{1996, 4, 1, 21, 30, 5, 1}};
    LogNames names = logNamesOf("/logs/9604/FPC.LOG.1", '/');
    NameMap hpPaths;
    NameMap patioPaths;
    std::string handleList = cp932(u8"さん:さん,様,氏");
    ScriptCaptures captures;
    ScriptFile script;
    // Declared after captures and script because it is built from them. It refers to the live
    // objects: aliases set later in a test are found through it.
    ScriptFieldSource source{captures, script};
    bool useScript = false;
};

// $r and $R fold the reply marks and differ only in the mark, * or ^. In "Re$r" the Re belongs to
// the template and is not counted. $h adds the honorific from handleList.
TEST_F(TemplateExpander, ItemCodesInsertThePreparedFields) {
    expectCases({
        {u8"$A|$B|$C|$c|$d|$F|$I|$i|$j|$N|$n|$p",
         u8"FPC|_5|007|7|95/01/02|FPC|NEKO1234|ABC12345|12:34|05|5|3"},
        {u8"$O|$t", u8"- FPC  MES( 5):雑談室|- FPC  MES( 5):雑談室"},
        {u8"$s|$r|$R|Re$r", u8"Re: 会議の件|*2: 会議の件|^2: 会議の件|Re*2: 会議の件"},
        {u8"$h", u8"ねこさん"},
        {u8"$f|$X|$x", u8"/logs/9604/FPC.LOG.1|FPC.LOG.1|FPC"},
        {u8"$k|$l|$L", u8"12-14,20|4|004"},
        {u8"&i|&f", u8"nekodir|fpcdir"},
    });
}

// $a is the month as one hexadecimal digit: 10 gives A and 12 gives C. $J counts from 00 to 11, so
// noon is 00PM and midnight 00AM. The weekday is taken from the clock and not worked out from the
// date: 31 October 2010 was a Sunday, yet the 6 in the clock gives 土.
TEST_F(TemplateExpander, ClockCodesReadTheClockOnce) {
    expectCases({{u8"$y/$T/$D $H:$M:$S $J$P $a $V $W $w $v $Y",
                  u8"1996/04/01 21:30:05 09PM 4 月 Monday Mon Apr 96"}});
    clock.set({2001, 12, 9, 12, 0, 0, 0});
    expectCases({{u8"$y $Y $a $J$P $V $W $w $v", u8"2001 01 C 00PM 日 Sunday Sun Dec"}});
    clock.set({2010, 10, 31, 0, 59, 59, 6});
    expectCases({{u8"$Y $a $J$P $V", u8"10 A 00AM 土"}});
}

TEST_F(TemplateExpander, TemplateTextAndItsEscapes) {
    // Quoted text is copied unexpanded together with its quotes, a doubled quote gives one, and a
    // quote that is never closed is plain text. ^@ inserts nothing, and $e also swallows the
    // character after it. Unknown codes lose only their marker. The trail bytes are 5C in 表 and 5E
    // in タ, so reading byte by byte would turn 表n into a line feed.
    expectCases({
        {u8"\"$s\" and $c", u8"\"$s\" and 7"},
        {u8"a\"\"b", u8"a\"b"},
        {u8"a\"$s", u8"a\"$s"},
        {u8"^M^J|^a|^^|^[|^", u8"\r\n|^a|^|\x1b|^"},
        {u8"a^@b", u8"ab"},
        {u8"a\\nb\\x", u8"a\nb\\x"},
        {u8"%a%ux%b", u8"xb"},
        {u8"a$Ub$Zc$zd", u8"abcd"},
        {u8"x$eyz|$e", u8"xz|"},
        {u8"$$|$b|$E|$-|$", u8"$|b|E|-|"},
        {u8"$会", u8"会"},
        // Trail bytes that look like "\" or "^" belong to their characters.
        {u8"表n|タM", u8"表n|タM"},
        {u8"会議$c", u8"会議7"},
    });
}

// Columns are bytes counted from 1 with both ends included: 3 to 5 of ABC12345 is C12. In "Re:
// 会議の件" columns 6 to 9 hold half of 会, all of 議 and half of の, so only 議 remains.
TEST_F(TemplateExpander, ColumnRangesCutTheNextInsertionOnly) {
    // A range waits through plain text for the next code, and a code without output, such as $U,
    // uses it up. Ranges with 0, with reversed ends or starting at 90 are ignored, while one
    // starting at 80 still counts and gives nothing past the end. A malformed range loses only its
    // $.
    expectCases({
        {u8"$(3)$i", u8"ABC"},
        {u8"$(3,5)$i", u8"C12"},
        {u8"$(1,2)$s|$(2,5)$s", u8"Re|e: "},
        // A character across either end is left out.
        {u8"$(6,9)$s", u8"議"},
        {u8"$(0,5)$i|$(90,95)$i|$(0)$i|$(5,4)$i", u8"ABC12345|ABC12345|ABC12345|ABC12345"},
        {u8"$(80,90)$O|$(79,90)$O", u8"|"},
        {u8"$(3)abc$i$i", u8"abcABCABC12345"},
        {u8"$(2)&i|$(2)$U$i", u8"ne|ABC12345"},
        {u8"$(x)$i|$(3|$(3,)", u8"(x)ABC12345|(3|(3,)"},
    });
}

// The character after a dropped marker is copied as it is, so "~$s" gives the text $s and not the
// subject. A marker at the very end has nothing to drop for and stays.
TEST_F(TemplateExpander, MarkersWithoutScriptDropThemselves) {
    expectCases({
        {u8"##|%%|&&|@@|~~", u8"#|%|&|@|~"},
        {u8"#1|%A|@r1|~$s|#会", u8"1|A|r1|$s|会"},
        {u8"x#", u8"x#"},
    });
}

TEST_F(TemplateExpander, ScriptFieldReferences) {
    useScript = true;
    // Before any match no letter names a field.
    expectCases({{u8"#1|#r1|##|#K|#R", u8"#1|#r1|#|#K|#R"}});
    captureScriptFields();
    script.aliases = {{"xy", "no"}, {"ab", "translated"}};
    // @ strips leading blanks and zeros, so " 00120" gives 120 and "000" nothing. & pads to the
    // field's width, and ~ replaces the text by its alias or keeps it if there is none. Lower-case
    // letters name variables, except that &i remains the path lookup.
    expectCases({
        {u8"#1|%1|@1|&1|~1", u8"012|012|12|012|012"},
        {u8"#2|&2|~2", u8"ab|ab      |translated"},
        {u8"@4|@5|&5", u8"120||000"},
        {u8"#r3|%R3|#r2", u8"*2: abc|^2: abc|:ab"},
        {u8"#a|&a|#b", u8"var|var  |"},
        {u8"%a|&i", u8"|nekodir"},
        {u8"$(2)#1", u8"01"},
    });
    // Code 1 now points at field 2, and 0 leaves code 2 without a field, so its reference stays in
    // the text unchanged.
    captures.names[1] = 2;
    captures.names[2] = 0;
    expectCases({{u8"#1|#2|#r2", u8"ab|#2|#r2"}});
}

// The limit counts bytes and never splits a double-byte character. After 511 bytes an insertion
// can still add its single-byte R, but 会 needs two and is left out, so the output may end one byte
// short.
TEST_F(TemplateExpander, TheOutputEndsAt512Bytes) {
    std::u8string longText(600, u8'a');
    EXPECT_EQ(expanded(longText).text, std::string(512, 'a'));
    std::u8string filler(511, u8'a');
    EXPECT_EQ(expanded(filler + u8"会").text, std::string(511, 'a'));
    EXPECT_EQ(expanded(filler + u8"$s").text, std::string(511, 'a') + "R");
    // 1 + 42 × 12 bytes, then "Re: 会" of the next subject: "議" would end past 512.
    std::string many = "x";
    for (int i = 0; i < 50; ++i) many += "$s";
    std::string out = expandTemplate(many, context()).text;
    EXPECT_EQ(out.size(), 511U);
    EXPECT_TRUE(out.ends_with(cp932(u8"の件Re: 会")));
}

TEST_F(TemplateExpander, InsertionsFromTheLogAreMarked) {
    // Only the sender's ID and the subject are marked here; the log's file name, the year and the
    // looked-up directory are not. The span of the subject covers "Re:", the three columns that
    // remain after the cut.
    ExpandedTemplate e = expanded(u8"x$i-$X-$y-&i-$(3)$s");
    std::vector<std::string> fromLog;
    for (const LogInsertion& span : e.fromLog)
        fromLog.push_back(e.text.substr(span.begin, span.end - span.begin));
    EXPECT_EQ(fromLog, (std::vector<std::string>{"ABC12345", "Re:"}));
    // The position in the output where the number from $L begins, directly after "file".
    EXPECT_EQ(expanded(u8"file$L.txt").numberAt, 4U);
    EXPECT_EQ(expanded(u8"file.txt").numberAt, std::string::npos);
}

TEST_F(TemplateExpander, FileNamesKeepWhatTheLogInsertedInsideOneName) {
    struct NameCase {
        std::u8string_view text;
        std::u8string_view subject;
        std::u8string_view expected;
    };
    const NameCase cases[] = {
        {u8"/out/$s.txt", u8"../../etc/passwd", u8"/out/.._.._etc_passwd.txt"},
        {u8"dir/$s/x", u8"..", u8"dir/__/x"},
        {u8"dir/$(1)$s$(1)$s/x", u8".", u8"dir/__/x"},
        {u8"dir/$s.", u8".", u8"dir/_."},
        {u8"$s", u8"/abs", u8"_abs"},
        {u8"$s.txt", u8"C:\\a\\b", u8"C__a_b.txt"},
        {u8"../$s", u8"表示", u8"../表示"},
        {u8"a:\\$s", u8"x.y", u8"a:\\x.y"},
    };
    for (const NameCase& c : cases) {
        copyBounded(fields.subject, sizeof fields.subject, cp932(c.subject));
        EXPECT_EQ(toUtf8(confinedFileName(expanded(c.text))), utf8(c.expected)) << utf8(c.subject);
    }
}

// The count starts at 1 and each Re adds one: "Re:re:" gives 3. Re^3 adds three and gives 4; a
// number directly after Re counts one more, so Re2 gives 4 too. Without a mark to fold only the
// colon is put in front. A count of 0 or of five digits is not accepted, and the subject stays
// whole.
TEST(ReplyCount, FoldsTheLeadingReplyMarks) {
    const Case cases[] = {
        {u8"abc", u8":abc"},
        {u8"Re: abc", u8"*2: abc"},
        {u8"Re^3: abc", u8"*4: abc"},
        {u8"RE:re:abc", u8"*3:abc"},
        {u8"Re Re abc", u8"*3:abc"},
        {u8"Re2:abc", u8"*4:abc"},
        {u8"Re:会議", u8"*2:会議"},
        {u8"", u8":"},
        // A run that stops inside a prefix keeps that prefix in the subject.
        {u8"Report", u8":Report"},
        {u8"Re:Report", u8"*2:Report"},
        {u8"Re", u8":Re"},
        {u8"Re*: abc", u8":Re*: abc"},
        {u8"Re0:x", u8":Re0:x"},
        {u8"Re12345:x", u8":Re12345:x"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(toUtf8(replyCounted(cp932(c.text), '*')), utf8(c.expected)) << utf8(c.text);
    EXPECT_EQ(replyCounted("Re: abc", '^'), "^2: abc");
}

TEST(HandleHonorific, TheFirstTokenUnlessAnEndingIsThere) {
    struct HandleCase {
        std::u8string_view handle;
        std::u8string_view list;
        std::u8string_view expected;
    };
    const HandleCase cases[] = {
        {u8"ねこ", u8"さん:さん,様,氏", u8"ねこさん"},
        {u8"ねこ様", u8"さん:さん,様,氏", u8"ねこ様"},
        {u8"ねこさん", u8"さん:さん,様,氏", u8"ねこさん"},
        {u8"様", u8"さん:さん,様,氏", u8"様さん"},
        {u8"ねこ氏", u8"さん\n様\n氏", u8"ねこ氏"},
        {u8"ねこ", u8"::さん,,", u8"ねこさん"},
        {u8"ねこ", u8"", u8"ねこ"},
        {u8"", u8"さん", u8""},
        // "ａ@" ends in the bytes of "　" without ending in that character.
        {u8"ａ@", u8"殿:　", u8"ａ@殿"},
    };
    for (const HandleCase& c : cases)
        EXPECT_EQ(toUtf8(handleWithHonorific(cp932(c.handle), cp932(c.list))), utf8(c.expected))
            << utf8(c.handle) << " / " << utf8(c.list);
}

}  // namespace
}  // namespace kelm
