/*
 * Expands organize entries over fixed values and a fixed clock and compares the file names that
 * result. Each entry goes from UTF-8 to CP932, through the expansion and the confinement to a
 * usable name, and back to UTF-8 for comparison. Tests change the values, the name table, the
 * default name or the script fields first; the context is built anew for each entry, so such
 * changes apply from the next expansion on.
 */
#include "output/organize_name.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "item_log.h"
#include "output/confined_name.h"
#include "recognizer/script_file.h"
#include "support/fixtures.h"
#include "text/encoding.h"
#include "text/sjis.h"

namespace kelm {
namespace {

using test::cp932;
using test::utf8;

struct Case {
    std::u8string_view entry;
    std::u8string_view expected;
};

class OrganizeNameTest : public ::testing::Test {
protected:
    OrganizeNameTest() {
        values.senderId = "ABC01234";
        values.paddedNo = "00043";
        values.sectionId = "FSAMPLE";
        values.forumId = "FABC";
        values.homePageId = "HOME1234";
        values.personId = "PERS5678";
        values.roomNo = "12";
        values.roomNo2 = "12";
        values.shortCode = "FABC";
        values.roomCode = "~2";
    }

    // Fills pair i of the table; using the same i again replaces that pair.
    void mapName(int i, std::string_view key, std::string_view value) {
        copyBounded(fileNames.pairs[i].key, sizeof fileNames.pairs[i].key, key);
        copyBounded(fileNames.pairs[i].value, sizeof fileNames.pairs[i].value, value);
    }

    OrganizeName expanded(std::u8string_view entry) const {
        // A null source stands for "no script", which changes how the markers #, @ and ~ are read.
        const OrganizeNameContext context{values,    now,         "DAY0401",
                                          fileNames, defaultName, useScript ? &source : nullptr};
        return expandOrganizeName(cp932(entry), context);
    }

    // Gives the name only; the overwrite flag has to be read from expanded().
    std::string name(std::u8string_view entry) const {
        return toUtf8(confinedFileName(expanded(entry).expanded));
    }

    void expectNames(const std::vector<Case>& cases) const {
        for (const Case& c : cases) EXPECT_EQ(name(c.entry), utf8(c.expected)) << utf8(c.entry);
    }

    OrganizerValues values;
    // Monday, 1 April 1996, 21:05:09; the last value is the weekday. The single digits show
    // whether a code pads with zeros.
    LocalTime now{1996, 4, 1, 21, 5, 9, 1};
    NameMap fileNames;
    std::string defaultName;
    ScriptCaptures captures;
    ScriptFile script;
    ScriptFieldSource source{captures, script};
    bool useScript = false;
};

// Hour 21 gives 21 for $H, and 09 with PM for $J and $P. Title codes such as $O vanish from the
// name, an unknown code loses only its dollar sign ($Q gives Q), and $$ gives one dollar sign.
TEST_F(OrganizeNameTest, CodesInsertTheOrganizerValuesAndTheClock) {
    expectNames({
        {u8"$F$B.LOG", u8"FABC~2.LOG"},
        {u8"$f$A$I", u8"FABCFABCFSAMPLE"},
        {u8"$N.$h.$i", u8"ABC01234.HOME1234.PERS5678"},
        {u8"$L-$M$l$m", u8"12-121212"},
        {u8"$C", u8"00"},
        {u8"$x.TXT", u8"DAY0401.TXT"},
        {u8"$Y$T$D$H$p$S", u8"960401210509"},
        {u8"$y$J$P$a", u8"199609PM4"},
        {u8"$v$W$w$V", u8"AprMondayMon月"},
        {u8"A$O$o$tB", u8"AB"},
        {u8"$Q$$$会", u8"Q$会"},
    });
}

TEST_F(OrganizeNameTest, TheRoomAsOneCharacter) {
    // Up to 9 the digit stays. From 10 to 19 the units digit counts on from A, and from 20 it
    // counts on from K: 23 gives K plus 3, N, and 39 gives K plus 9, T. Room 0 and an empty room
    // give nothing.
    const std::vector<std::pair<std::string, std::string>> rooms = {
        {"1", "1"},  {"9", "9"},  {"10", "A"}, {"19", "J"}, {"20", "K"},
        {"23", "N"}, {"39", "T"}, {"0", ""},   {"", ""},
    };
    for (const auto& [room, letter] : rooms) {
        values.roomNo = room;
        EXPECT_EQ(name(u8"R$b"), "R" + letter) << room;
    }
}

TEST_F(OrganizeNameTest, BlanksControlsQuotesAndPercentCodes) {
    // Blanks are dropped outside quotes and kept inside them. After a quote that is not closed,
    // the rest stays as written, so its $F is not expanded.
    expectNames({
        {u8"$F .L\tOG\x7f", u8"FABC.LOG"},
        {u8"\"A B\"$F", u8"\"A B\"FABC"},
        {u8"\"open $F", u8"\"open $F"},
        {u8"%u$F%a%x.LOG%", u8"FABC.LOG"},
        {u8"全角 名前", u8"全角名前"},
    });
    EXPECT_TRUE(expanded(u8"%u$F.LOG").overwrite);
    EXPECT_FALSE(expanded(u8"%u$F%a.LOG").overwrite) << "the last of %u and %a counts";
    EXPECT_FALSE(expanded(u8"$F.LOG").overwrite);
}

TEST_F(OrganizeNameTest, ColumnRangesCutTheNextValueOnly) {
    // Each of these letters takes two columns. $(3) would cut the second one in half and so keeps
    // only the first; $(2,3) starts in the middle of the first, drops that half and keeps the
    // second. The pair is start and count, and a range of 0 or of two digits is no range, so its
    // text stays in the name.
    values.sectionId = cp932(u8"ＡＢＣ");
    expectNames({
        {u8"$(3)$F$F", u8"FABFABC"},
        {u8"$(2,2)$F", u8"AB"},
        {u8"$(4,9)$F", u8"C"},
        {u8"$(3)$I", u8"Ａ"},
        {u8"$(2,3)$I", u8"Ｂ"},
        {u8"$(0)$F", u8"(0)FABC"},
        {u8"$(12)$F", u8"(12)FABC"},
    });
}

TEST_F(OrganizeNameTest, MarkersWithoutAScriptAreDropped) {
    // A doubled marker gives the character itself; a single one disappears and the character after
    // it stays.
    expectNames({
        {u8"##@@~~", u8"#@~"},
        {u8"#F@N~x", u8"FNx"},
    });
}

TEST_F(OrganizeNameTest, ScriptFieldsAsTheTemplatesOfOutputHaveThem) {
    useScript = true;
    captures.resetNames();
    // For field 1, # gives the text as stored and @ drops the leading zeros, hence 0042 and 42.
    // For field 2, ~ looks up the alias of "ab".
    captures.store(1, "0042", 4);
    captures.store(2, "ab", 2);
    copyBounded(captures.variables[0], kScriptFieldBytes, "var");
    script.aliases = {{"ab", "translated"}};
    expectNames({
        {u8"#1.@1.~2.#a", u8"0042.42.translated.var"},
        {u8"##1@@~~", u8"#1@~"},
        {u8"#K#%x", u8"#K#"},
        {u8"$(1)#1", u8"0"},
    });
    // The slash written in the entry still separates directories, while the one inside the field
    // becomes an underscore.
    copyBounded(captures.fields[2], kScriptFieldBytes, "../x");
    expectNames({{u8"#2/@2", u8".._x/.._x"}});
}

TEST_F(OrganizeNameTest, IdsPassThroughTheFileNameTable) {
    mapName(0, "FABC", "abc");
    mapName(1, "ABC01234", "me");
    expectNames({{u8"$F/$N/$I", u8"abc/me/FSAMPLE"}, {u8"$B", u8"~2"}});
    // The default replaces an id that has no pair in the table. $A stays FABC although that text
    // is a key, so it does not pass through the table.
    defaultName = "other";
    expectNames({{u8"$F/$I/$C/$A", u8"abc/other/other/FABC"}});
}

TEST_F(OrganizeNameTest, ValuesFromTheLogNeverNameAPath) {
    // Separators in values become underscores and control characters are dropped. A path part that
    // ends up as exactly ".." becomes "__", even when put together from two one-column cuts, but
    // "...LOG" is an ordinary name. A leading slash or ".." written in the entry itself is kept.
    values.forumId = "../../.bashrc";
    values.senderId = "..";
    values.sectionId = "a\\b:c";
    values.personId = std::string("x\ny\x01z");
    expectNames({
        {u8"$F", u8".._.._.bashrc"},
        {u8"$N/$N.LOG", u8"__/...LOG"},
        {u8"$I", u8"a_b_c"},
        {u8"$i", u8"xyz"},
        {u8"/abs/$(1)$N$(1)$N/x", u8"/abs/__/x"},
        {u8"../up/$F", u8"../up/.._.._.bashrc"},
    });
}

}  // namespace
}  // namespace kelm
