// Loading environment files: version check, section bodies and their end rules, limits, and
// the two values that survive a reload.

#include <gtest/gtest.h>

#include <random>

#include "environment_test_support.h"
#include "platform/posix_file_system.h"
#include "support/failing_file_system.h"
#include "support/scripted_user_interface.h"

namespace kelm {
namespace {

using test::cp932;
using test::environmentFile;
using test::tablesOf;
using test::u8s;
using test::utf8Of;

std::string text(const char* field) {
    return utf8Of(field);
}

// --- Version line, open failure, messages ---------------------------------------------------

struct VersionCase {
    const char* name;
    std::string bytes;
    // Separates a file that exists but is empty from one that is missing; both have empty bytes,
    // yet the first loads with 0 and the second gives 1.
    bool createFile;
    // 0 means loaded, 1 not found or not readable, 2 a version that is not accepted.
    int expectedRc;
    std::u8string expectedMessage;  // empty: none
    // Tells whether the title line reached the tables. It is not the same as success: an empty
    // file returns 0 and fills nothing.
    bool filled;
};

TEST(LoadEnvironment, VersionLineOpenFailureAndMessages) {
    const std::u8string body = u8"タイトル出力=T\n";
    const VersionCase cases[] = {
        {"current", environmentFile(body), true, 0, u8"", true},
        {"1.52 loads like 1.60", environmentFile(body, u8"1.52"), true, 0, u8"", true},
        {"1.50 is refused", environmentFile(body, u8"1.50"), true, 2,
         u8"%s 環境ﾌｧｲﾙの版数が違っています", false},
        {"short version line", test::withCrLf(cp932(u8";1.6\n" + body)), true, 2,
         u8"%s 環境ﾌｧｲﾙの版数が違っています", false},
        {"empty file", "", true, 0, u8"", false},
        {"missing file", "", false, 1, u8"%s 環境ﾌｧｲﾙが見つかりません", false},
    };
    for (const VersionCase& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        std::string path = c.createFile ? dir.write("DAZEDUR.CFG", c.bytes) : dir.file("NONE.CFG");
        PosixFileSystem files;
        test::ScriptedUserInterface ui;
        auto tables = std::make_unique<EnvironmentTables>();
        // Plants an old value before the load, so the check below can see that the tables are
        // cleared even when the load is refused or finds no file.
        copyBounded(tables->handleList, sizeof tables->handleList, "stale");

        EXPECT_EQ(loadEnvironment(path, *tables, files, ui), c.expectedRc);
        if (c.expectedMessage.empty()) {
            EXPECT_TRUE(ui.errors().empty());
        } else {
            ASSERT_EQ(ui.errors().size(), 1u);
            EXPECT_EQ(ui.errors()[0], utf8Of(formatMessage(test::cp932(c.expectedMessage), path)));
        }
        EXPECT_EQ(text(tables->titleOutput), c.filled ? "T" : "");
        EXPECT_EQ(text(tables->handleList), "") << "every load starts from cleared tables";
        // The three built-in names must be there whatever the result, including after a missing
        // file or a refused version.
        EXPECT_EQ(text(tables->postTypeNames[0]), u8s(u8"発言１(ﾀｲﾄﾙ毎)"));
        EXPECT_EQ(text(tables->postTypeNames[2]), u8s(u8"発言３(ﾀｲﾄﾙ毎)"));
    }
}

TEST(LoadEnvironment, UnreadableFileIsReportedAsNotFound) {
    test::TempDir dir;
    std::string path = dir.write("DAZEDUR.CFG", environmentFile(u8"タイトル出力=T\n"));
    // The file exists, but reading it fails. Callers get the same result as for a missing file, so
    // they cannot tell the two apart by the return value.
    test::UnreadableFileSystem files;
    test::ScriptedUserInterface ui;
    auto tables = std::make_unique<EnvironmentTables>();
    EXPECT_EQ(loadEnvironment(path, *tables, files, ui), 1);
    EXPECT_EQ(ui.errors().size(), 1u);
}

TEST(LoadEnvironment, ReloadReplacesInsteadOfMerging) {
    test::TempDir dir;
    PosixFileSystem files;
    test::ScriptedUserInterface ui;
    auto tables = std::make_unique<EnvironmentTables>();
    std::string first =
        dir.write("A.CFG", environmentFile(u8"タイトル出力=T\n利用者コマンド\n1=a\n"));
    std::string second = dir.write("B.CFG", environmentFile(u8"ハンドル=さん\n"));
    ASSERT_EQ(loadEnvironment(first, *tables, files, ui), 0);
    ASSERT_EQ(loadEnvironment(second, *tables, files, ui), 0);
    // The second file has neither a title nor commands, so anything left here would come from the
    // first load.
    EXPECT_EQ(text(tables->titleOutput), "");
    EXPECT_EQ(text(tables->userCommands[0]), "");
    EXPECT_EQ(text(tables->handleList), u8s(u8"さん"));
    // Every load counts, so that what posts remember of the old file is dropped.
    EXPECT_EQ(tables->loads, 2u);
}

// --- Numbered entries -----------------------------------------------------------------------

TEST(EnvironmentNumberedSection, EndsAtZeroAndConsumesTheEndingLine) {
    // "0=c" ends the body; the header-looking line after it would be read as top level, the
    // one that ends the body is not.
    auto t = tablesOf(
        environmentFile(u8"発言１ヘッダ\n3=a\n15=b\n0=c\nハンドル=x\n"
                        u8"発言２ヘッダ\n4=d\nタイトル出力=swallowed\nタイトル出力=seen\n"));
    // Entries fill the slots in the order of their lines and not by their number: 3 goes to slot 0
    // and 15 to slot 1. A number of 0 marks a slot that is not used.
    const PostTemplateSet& p = t->posts[0];
    EXPECT_EQ(p[0].number, 3);
    EXPECT_EQ(text(p[0].header), "a");
    EXPECT_EQ(p[1].number, 15);
    EXPECT_EQ(text(p[1].header), "b");
    EXPECT_EQ(p[2].number, 0);
    EXPECT_EQ(text(t->handleList), "x");
    EXPECT_EQ(t->posts[1][0].number, 4);
    // The first title line ended the second body and was used up by that, so only the next one is
    // read as a setting. A section without END therefore costs the line behind it.
    EXPECT_EQ(text(t->titleOutput), "seen");
}

TEST(EnvironmentNumberedSection, EntryForms) {
    struct Case {
        std::u8string line;
        std::int16_t number;  // 0: the line ends the body
        std::string header;
    };
    // Numbers run from 1 to 255, and whatever does not give one ends the body. The equals sign may
    // be missing, which leaves the text empty, and only the first one separates, so "7=a=b" has
    // the text "a=b".
    const Case cases[] = {
        {u8"12=", 12, ""},      {u8"12", 12, ""}, {u8"255=top", 255, "top"},
        {u8"256=x", 0, ""},     {u8"0=c", 0, ""}, {u8"=x", 0, ""},
        {u8"a=x", 0, ""},       {u8"", 0, ""},    {u8"7=a=b", 7, "a=b"},
        {u8"1234=x", 123, "x"},  // the number is its first three digits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(u8s(c.line));
        // The line "9=next" is a probe: it lands in the second slot only if the tested line was
        // taken as an entry and did not end the body.
        auto t = tablesOf(environmentFile(u8"発言１ヘッダ\n" + c.line + u8"\n9=next\n"));
        const PostTemplateSet& p = t->posts[0];
        EXPECT_EQ(p[0].number, c.number ? c.number : 0);
        if (c.number) {
            EXPECT_EQ(text(p[0].header), c.header);
            EXPECT_EQ(p[1].number, 9) << "the body goes on";
        }
    }
}

TEST(EnvironmentNumberedSection, SixteenthEntryIsReadAsATopLevelLine) {
    std::u8string body = u8"新発言ﾒﾆｭｰ\n";
    for (int i = 1; i <= 15; ++i) {
        std::string n = std::to_string(i);
        // The digits are copied through iterators because a std::string cannot be appended to a
        // char8_t string directly.
        body += std::u8string(n.begin(), n.end()) + u8"=name\n";
    }
    // No END is written. After fifteen entries the body is full and ends by itself, so the title
    // line is read at top level instead of being swallowed as the ending line.
    auto withTitle = tablesOf(environmentFile(body + u8"タイトル出力=after\n"));
    EXPECT_EQ(text(withTitle->titleOutput), "after");
    // Menu names start at index 3, behind the three built-in ones, so the fifteenth lands at index
    // 17.
    EXPECT_EQ(text(withTitle->postTypeNames[kPostTypeNames - 1]), "name");
    EXPECT_EQ(withTitle->posts[kNewPostKind][kPostEntries - 1].number, 15);

    // The extra entry is read as a top-level line, where it matches no section and has no effect,
    // and the handle line after it is still read.
    auto withEntry = tablesOf(environmentFile(body + u8"16=lost\nハンドル=h\n"));
    EXPECT_EQ(text(withEntry->handleList), "h") << "the 16th entry ended nothing";
}

TEST(EnvironmentNumberedSection, LastSectionReadForAKindDecidesTheNumbers) {
    auto t =
        tablesOf(environmentFile(u8"発言２ヘッダ\n4=head4\n3=head3\nEND\n"
                                 u8"発言２ﾌｧｲﾙ名\n7=file7\nEND\n"));
    // Both sections fill the same slots from the front. The file-name section has one entry, so it
    // overwrites the 4 in slot 0 with 7 and leaves the 3 in slot 1, while the header text read
    // earlier stays in place.
    const PostTemplateSet& p = t->posts[1];
    EXPECT_EQ(p[0].number, 7);
    EXPECT_EQ(text(p[0].header), "head4");
    EXPECT_EQ(text(p[0].fileName), "file7");
    EXPECT_EQ(p[1].number, 3);
}

TEST(EnvironmentNumberedSection, EveryKindAndFieldHasItsSection) {
    auto t = tablesOf(environmentFile(
        u8"発言１ヘッダ\n1=h1\nEND\n発言１フッタ\n1=f1\nEND\n発言１メッセ\n1=m1\nEND\n"
        u8"発言１ﾌｧｲﾙ名\n1=n1\nEND\n"
        u8"発言２ヘッダ\n2=h2\nEND\n発言２フッタ\n2=f2\nEND\n発言２メッセ\n2=m2\nEND\n"
        u8"発言２ﾌｧｲﾙ名\n2=n2\nEND\n"
        u8"発言３ヘッダ\n3=h3\nEND\n発言３フッタ\n3=f3\nEND\n発言３メッセ\n3=m3\nEND\n"
        u8"発言３ﾌｧｲﾙ名\n3=n3\nEND\n"
        u8"新発言ﾒﾆｭｰ\n1=menu\nEND\n新発言ﾌｧｲﾙ名\n1=n4\nEND\n新発言ヘッダ\n1=h4\nEND\n"
        u8"新発言フッタ\n1=f4\nEND\n新発言メッセ\n1=m4\n"));
    // Each text in the input carries its field letter and its kind, so a section stored under the
    // wrong kind or in the wrong field shows up as a wrong string.
    for (int kind = 0; kind < kPostKinds; ++kind) {
        SCOPED_TRACE(kind);
        const PostTemplate& e = t->posts[kind][0];
        std::string k = std::to_string(kind + 1);
        EXPECT_EQ(text(e.header), "h" + k);
        EXPECT_EQ(text(e.footer), "f" + k);
        EXPECT_EQ(text(e.message), "m" + k);
        EXPECT_EQ(text(e.fileName), "n" + k);
    }
    // Names from the menu section go to the shared name list behind the built-in ones and not into
    // the template texts.
    EXPECT_EQ(text(t->postTypeNames[3]), "menu");
    EXPECT_EQ(text(t->postTypeNames[4]), "");
}

TEST(EnvironmentNumberedSection, TextsAreBoundedWithoutSplittingACharacter) {
    // 255 single bytes then a double-byte character: the header keeps 255 bytes, not 256.
    std::u8string header = u8"1=" + std::u8string(255, u8'x') + u8"漢字";
    // Nineteen single bytes are followed by a character of two, which would bring the text to 21.
    // It is left out whole instead of leaving half of it at the end.
    std::u8string message = u8"1=" + std::u8string(19, u8'y') + u8"＞＞";
    std::u8string name = u8"1=" + std::u8string(30, u8'n');
    auto t = tablesOf(environmentFile(u8"発言１ヘッダ\n" + header + u8"\nEND\n発言１メッセ\n" +
                                      message + u8"\nEND\n新発言ﾒﾆｭｰ\n" + name + u8"\n"));
    EXPECT_EQ(std::string(t->posts[0][0].header), std::string(255, 'x'));
    EXPECT_EQ(std::string(t->posts[0][0].message), std::string(19, 'y'));
    EXPECT_EQ(std::string(t->postTypeNames[3]), std::string(kPostTypeNameBytes, 'n'));

    // The counterpart of the header above: 254 bytes and one double-byte character make exactly
    // 256, so that character is kept and only the second one is dropped.
    std::u8string full = u8"1=" + std::u8string(254, u8'x') + u8"漢字";
    auto two = tablesOf(environmentFile(u8"発言１フッタ\n" + full + u8"\n"));
    EXPECT_EQ(std::string(two->posts[0][0].footer), std::string(254, 'x') + cp932(u8"漢"));
}

// --- Organize tables ------------------------------------------------------------------------

TEST(EnvironmentOrganizeSection, ThreeDigitRules) {
    auto t = tablesOf(
        environmentFile(u8"ログ整理出力ﾌｧｲﾙ設定(大分類)\n"
                        u8"004=$F.LOG\n7=x\n300=y\n12x=z\n005=\n006=A.LOG\n006=\n255=LAST\n"
                        u8"a=ends\n010=after\n"
                        u8"ログ整理出力ﾌｧｲﾙ設定(詳細分類)\n000=ETC.LOG\nEND\n"));
    // A line counts only with exactly three digits up to 255 before the equals sign. "7=x",
    // "12x=z" and "300=y" are passed over without ending the body, as the entries read after them
    // show.
    const OrganizeTable& c = t->coarseOrganize;
    EXPECT_TRUE(c[4].defined);
    EXPECT_EQ(text(c[4].fileName), "$F.LOG");
    EXPECT_FALSE(c[7].defined) << "7=x is skipped";
    EXPECT_FALSE(c[12].defined);
    EXPECT_TRUE(c[5].defined);
    EXPECT_EQ(text(c[5].fileName), "") << "defined without a name: not organized";
    EXPECT_EQ(text(c[6].fileName), "A.LOG") << "an empty text keeps the earlier name";
    EXPECT_EQ(text(c[255].fileName), "LAST");
    EXPECT_FALSE(c[10].defined) << "a line beginning with a letter ended the body";
    EXPECT_TRUE(t->detailedOrganize[0].defined);
    // Kind 4 was set in the coarse table only, so the two tables do not share entries.
    EXPECT_FALSE(t->detailedOrganize[4].defined);
}

TEST(EnvironmentOrganizeSection, TakesAtMost256Entries) {
    std::u8string body = u8"ログ整理出力ﾌｧｲﾙ設定(大分類)\n";
    // The same number is used each time, so the limit counts lines taken and not different kinds.
    // After the 256th the title line is read at top level.
    for (int i = 0; i < 256; ++i) body += u8"001=X\n";
    auto t = tablesOf(environmentFile(body + u8"タイトル出力=after\n"));
    EXPECT_EQ(text(t->titleOutput), "after");
}

// --- Copy, user commands, single values -----------------------------------------------------

TEST(EnvironmentSmallSections, CopyUserCommandsAndHeaderValues) {
    auto t = tablesOf(
        environmentFile(u8"複写・切り出し\n1ｺﾏﾝﾄﾞ=cmd $f\n2ﾍｯﾀﾞ=head\n3ﾌｯﾀ=foot\n4=ignored\n"
                        u8"利用者コマンド\n1=one\n2\nB=bee\n*=ends\nF=not read\n"
                        u8"タイトル出力=title=with=equals\n印刷ｾﾊﾟﾚｰﾀ=----\nハンドル=さん:様\n"
                        u8"ﾛｸﾞ=whatever\n"));
    // The three copy lines are chosen by their leading digit; the text between the digit and the
    // equals sign plays no part.
    EXPECT_EQ(text(t->copy.command), "cmd $f");
    EXPECT_EQ(text(t->copy.header), "head");
    EXPECT_EQ(text(t->copy.footer), "foot");
    EXPECT_EQ(text(t->userCommands[0]), "one");
    // The bare "2" has no equals sign. It gives an empty command but still takes its position,
    // which is why "B=bee" comes third.
    EXPECT_EQ(text(t->userCommands[1]), "");
    EXPECT_EQ(text(t->userCommands[2]), "bee") << "commands go by position, not by their key";
    EXPECT_EQ(text(t->userCommands[3]), "");
    EXPECT_EQ(text(t->titleOutput), "title=with=equals");
    EXPECT_EQ(text(t->printSeparator), "----");
    EXPECT_EQ(text(t->handleList), u8s(u8"さん:様"));
}

TEST(EnvironmentSmallSections, CopyBodyEndsAtALineWithoutDigit) {
    // The short header is enough to start the section. The handle line has no leading digit, so it
    // ends the body and is used up by that; it is not read as a setting.
    auto t = tablesOf(environmentFile(u8"複写\n1=cmd\nハンドル=swallowed\n3=foot\n"));
    EXPECT_EQ(text(t->copy.command), "cmd");
    EXPECT_EQ(text(t->handleList), "");
    EXPECT_EQ(text(t->copy.header), "");
}

// --- Cut table, forum lines -----------------------------------------------------------------

TEST(EnvironmentWholeLines, CutTableAndForumLines) {
    auto t =
        tablesOf(environmentFile(u8"カット=2\n1※広告\n;注釈は読み飛ばす\n2引用\n3複数\nEND\n"
                                 u8"ﾌｫｰﾗﾑ開始行\n1 ようこそ\n9\nx\n8 ends before\n"));
    EXPECT_EQ(t->cutTable.mode, 2);
    // Four lines stand between the header and END, but the comment line is dropped before the body
    // sees it and takes no row.
    ASSERT_EQ(t->cutTable.rows.size(), 3u);
    EXPECT_EQ(utf8Of(t->cutTable.rows[0]), u8s(u8"1※広告")) << "stored whole";
    EXPECT_EQ(utf8Of(t->cutTable.rows[2]), u8s(u8"3複数"));
    EXPECT_EQ(text(t->forumLines[0]), u8s(u8"1 ようこそ"));
    // Forum lines are stored in the order they appear, so "9" goes to index 1. The leading digit
    // only shows that the line belongs to the body.
    EXPECT_EQ(text(t->forumLines[1]), "9");
    EXPECT_EQ(text(t->forumLines[2]), "");

    auto noDigit = tablesOf(environmentFile(u8"カット=x\n1row\n"));
    // Without a digit after the equals sign the mode is 0, yet the rows are still read.
    EXPECT_EQ(noDigit->cutTable.mode, 0);
    EXPECT_EQ(noDigit->cutTable.rows.size(), 1u);
}

TEST(EnvironmentWholeLines, LimitsOfRowsAndLength) {
    std::u8string body = u8"カット=1\n";
    for (int i = 0; i < 60; ++i) body += u8"1" + std::u8string(90, u8'c') + u8"\n";
    body += u8"ﾌｫｰﾗﾑ\n";
    // Each line has 82 bytes: the digit, 79 letters and one character of two bytes. Eleven lines
    // are one more than the section takes.
    for (int i = 0; i < 11; ++i) body += u8"0" + std::u8string(79, u8'f') + u8"字\n";
    body += u8"タイトル出力=T\n";
    auto t = tablesOf(environmentFile(body));
    ASSERT_EQ(t->cutTable.rows.size(), static_cast<std::size_t>(kCutRows));
    // Rows of 91 bytes were offered, so this shows that long rows are cut and not refused.
    EXPECT_EQ(t->cutTable.rows[0].size(), kTableLineBytes);
    EXPECT_EQ(std::string(t->forumLines[9]), "0" + std::string(79, 'f'))
        << "a double-byte character that does not fit is left out whole";
    // Both bodies were full, so their next lines were read as top-level lines: the cut table's
    // eleven extra rows and the forum section's last row start no section.
    EXPECT_EQ(text(t->titleOutput), "T");
}

// --- Pair lines -----------------------------------------------------------------------------

TEST(EnvironmentPairSections, KeysValuesDefaultAndEndRules) {
    auto t =
        tablesOf(environmentFile(u8"ﾌｧｲﾙ名変換\nFGALAV=GALAV\n@@@@=DEFAULTNAME\nFLONGNAME1="
                                 u8"VALUE12345\n漢字漢字漢=値値値値値\n"
                                 u8"END\n"
                                 u8"HPﾊﾟｽ\nHGB01234=MYHP\nnoequals\nHGB99999=NEVER\n"
                                 u8"PATIOﾊﾟｽ\nP1=A\nP2=\nP3=NEVER\n"));
    const auto& f = t->forumFiles.pairs;
    EXPECT_EQ(text(f[0].key), "FGALAV");
    EXPECT_EQ(text(f[0].value), "GALAV");
    // The default line takes no slot of its own: the pair written after it is at index 1. "@@@@="
    // is five characters long, so the name starts at the sixth and is cut to eight bytes.
    EXPECT_EQ(text(t->defaultForumFile), "DEFAULTN") << "8 bytes from the sixth character";
    EXPECT_EQ(text(f[1].key), "FLONGNAM");
    EXPECT_EQ(text(f[1].value), "VALUE123");
    // Five double-byte characters are ten bytes; the key keeps the first eight, which is four
    // whole characters.
    EXPECT_EQ(text(f[2].key), u8s(u8"漢字漢字"));
    EXPECT_EQ(text(f[2].value), u8s(u8"値値値値"));
    EXPECT_EQ(text(f[3].key), "");
    EXPECT_STREQ(t->forumFiles.valueOf("FGALAV"), "GALAV");
    // Lookup needs the whole key. The beginning of a stored key finds nothing and gives a null
    // pointer, so callers must check the result before using it.
    EXPECT_EQ(t->forumFiles.valueOf("FGALA"), nullptr);

    EXPECT_EQ(text(t->hpPaths.pairs[0].value), "MYHP");
    EXPECT_EQ(text(t->hpPaths.pairs[1].key), "") << "a line without = ended the body";
    EXPECT_EQ(text(t->patioPaths.pairs[0].key), "P1");
    EXPECT_EQ(text(t->patioPaths.pairs[1].key), "") << "an empty value clears and ends";
    EXPECT_EQ(t->patioPaths.valueOf("P3"), nullptr);
}

TEST(EnvironmentPairSections, EndMustBeExactAndTheDefaultLineOnlyCountsInTheForumMap) {
    auto t = tablesOf(environmentFile(u8"HPﾊﾟｽ\n@@@@=X\nEND2=Y\nK=V\nEND\nハンドル=h\n"));
    EXPECT_EQ(text(t->hpPaths.pairs[0].key), "@@@@");
    // "END2=Y" is an ordinary pair here because only a line that is exactly END closes a pair
    // section. The highlight section differs: there, "ENDING" ends the body.
    EXPECT_EQ(text(t->hpPaths.pairs[1].key), "END2");
    EXPECT_EQ(text(t->hpPaths.pairs[2].key), "K");
    EXPECT_EQ(text(t->defaultForumFile), "");
    EXPECT_EQ(text(t->handleList), "h");
}

TEST(EnvironmentPairSections, TakesAtMost50Pairs) {
    std::u8string body = u8"ﾌｧｲﾙ\n";
    // Equal keys are not merged: each line takes a slot, so fifty of them fill the table and the
    // title line after them is read at top level.
    for (int i = 0; i < 50; ++i) body += u8"K=V\n";
    auto t = tablesOf(environmentFile(body + u8"タイトル出力=after\n"));
    EXPECT_EQ(text(t->forumFiles.pairs[kNamePairs - 1].key), "K");
    EXPECT_EQ(text(t->titleOutput), "after");
}

// --- Highlighted words ----------------------------------------------------------------------

TEST(EnvironmentHighlightSection, WordLines) {
    auto t = tablesOf(environmentFile(u8"強調=3\na skipped\nF word\n0:zero\nC\n9語一\nB" +
                                      std::u8string(25, u8'w') + u8"\nENDING\nA after end\n"));
    EXPECT_EQ(t->highlightMode, 3);
    // Seven lines come before the ending, and four count. The lowercase "a" is no colour digit,
    // and "C" has no word behind it; both are skipped without ending the body.
    ASSERT_EQ(t->highlightCount, 4);
    // The first character is a hexadecimal digit in upper case, so F gives 15. One character after
    // it is skipped as the separator, whatever it is, as the colon in "0:zero" shows.
    EXPECT_EQ(t->highlightWords[0].color, 15);
    EXPECT_EQ(text(t->highlightWords[0].word), "word");
    EXPECT_EQ(t->highlightWords[1].color, 0);
    EXPECT_EQ(text(t->highlightWords[1].word), "zero");
    EXPECT_EQ(t->highlightWords[2].color, 9);
    EXPECT_EQ(text(t->highlightWords[2].word), u8s(u8"一"))
        << "a double-byte separator is skipped whole";
    // The first of the 25 letters is taken as the separator, and the rest is cut to the limit.
    // "ENDING" begins with E, itself a colour digit, so the end must be tested before the colour
    // or it would become a fifth word.
    EXPECT_EQ(std::string(t->highlightWords[3].word), std::string(kHighlightWordBytes, 'w'));

    // A header without a value sets mode 0, but its words are still stored.
    auto off = tablesOf(environmentFile(u8"強調\n1 x\n"));
    EXPECT_EQ(off->highlightMode, 0);
    EXPECT_EQ(off->highlightCount, 1);
}

TEST(EnvironmentHighlightSection, TakesAtMost100Words) {
    std::u8string body = u8"強調=1\n";
    for (int i = 0; i < 100; ++i) body += u8"1 w\n";
    auto t = tablesOf(environmentFile(body + u8"ハンドル=after\n"));
    EXPECT_EQ(t->highlightCount, kHighlightWords);
    EXPECT_EQ(text(t->handleList), "after");
}

// --- Values that survive a reload -----------------------------------------------------------

TEST(EnvironmentKeptValues, TreeGlyphs) {
    struct Case {
        std::u8string value;
        std::array<std::u8string, 4> expected;
    };
    const std::array<std::u8string, 4> builtIn = {u8"┣", u8"┗", u8"┃", u8"╋"};
    // Four glyphs of two bytes each are needed, so a value under eight bytes changes nothing and
    // anything beyond eight is ignored. With a leading "a" the two-byte pieces would cut through
    // characters, so the value is refused whole. Pairs of single-byte characters are accepted.
    const Case cases[] = {
        {u8"├└│┼", {u8"├", u8"└", u8"│", u8"┼"}},
        {u8"├└│┼余り", {u8"├", u8"└", u8"│", u8"┼"}},
        {u8"├└│", builtIn},  // 6 bytes
        {u8"", builtIn},
        {u8"a├└│┼", builtIn},  // would split characters
        {u8"+-|#+-|#", {u8"+-", u8"|#", u8"+-", u8"|#"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(u8s(c.value));
        auto t = tablesOf(environmentFile(u8"ツリー=" + c.value + u8"\n"));
        for (int g = 0; g < kTreeGlyphs; ++g) EXPECT_EQ(t->treeGlyphs[g], cp932(c.expected[g]));
    }
}

TEST(EnvironmentKeptValues, GlyphsAndOutputDirectorySurviveAReloadWithoutThem) {
    test::TempDir dir;
    PosixFileSystem files;
    test::ScriptedUserInterface ui;
    auto tables = std::make_unique<EnvironmentTables>();
    // Set directly, as a value that did not come from an environment file, to show that loading
    // does not clear it as it does the other tables.
    tables->logOutputDir = "/from/LogoutDir";
    std::string plain = dir.write("PLAIN.CFG", environmentFile(u8"ログ整理先ﾃﾞｨﾚｸﾄﾘ名=\n"));
    std::string both =
        dir.write("BOTH.CFG", environmentFile(u8"ログ整理先ﾃﾞｨﾚｸﾄﾘ名=/env/out\nツリー=├└│┼\n"));

    ASSERT_EQ(loadEnvironment(plain, *tables, files, ui), 0);
    EXPECT_EQ(tables->logOutputDir, "/from/LogoutDir") << "an empty value changes nothing";
    EXPECT_EQ(tables->treeGlyphs, builtInTreeGlyphs());

    ASSERT_EQ(loadEnvironment(both, *tables, files, ui), 0);
    // The second load has no glyph line and an empty directory, so what is checked next can only
    // be left from the load before it.
    ASSERT_EQ(loadEnvironment(plain, *tables, files, ui), 0);
    EXPECT_EQ(tables->logOutputDir, "/env/out");
    EXPECT_EQ(tables->treeGlyphs[0], cp932(u8"├"));

    // Even a load that fails on a missing file must keep the glyphs, although it clears the other
    // tables.
    ASSERT_EQ(loadEnvironment(dir.file("MISSING.CFG"), *tables, files, ui), 1);
    EXPECT_EQ(tables->treeGlyphs[3], cp932(u8"┼"));
}

// --- Line handling --------------------------------------------------------------------------

TEST(EnvironmentLines, CommentsCleaningLineEndsAndPrefixes) {
    std::u8string body =
        u8"; ハンドル=comment\n"
        u8"発言１ヘッダ\n;注釈\n4=a\tb\n;\n3=x\by\nEND\n"
        u8"発言１ﾌｧｲﾙ名\n4=name\n"
        u8"無関係な行\n\n"
        u8"ハンドル=h\n";
    std::string lf = cp932(u8";1.60\n" + body);
    // The same lines are read with CRLF, with bare LF, and with CRLF plus an end-of-file byte and
    // one more setting behind it. All three must give equal tables.
    auto crlf = tablesOf(test::withCrLf(lf));
    auto plain = tablesOf(lf);
    auto dos = tablesOf(test::withCrLf(lf) + "\x1a" + cp932(u8"タイトル出力=after EOF\r\n"));
    for (const auto* t : {crlf.get(), plain.get(), dos.get()}) {
        EXPECT_EQ(text(t->posts[0][0].header), "a b") << "a tab is cleaned to a blank";
        // The entry is "3=x", a backspace and "y"; the backspace removes the x along with itself.
        // The comment lines around it do not end the body, so it still lands in the second slot.
        EXPECT_EQ(text(t->posts[0][1].header), "y") << "a backspace takes the byte before";
        EXPECT_EQ(text(t->posts[0][0].fileName), "name");
        EXPECT_EQ(text(t->handleList), "h");
        // Only the third input has a title line, and it stands behind 0x1A, so an empty title
        // shows that reading stopped at that byte.
        EXPECT_EQ(text(t->titleOutput), "");
    }
}

TEST(EnvironmentLines, BadInputNeverCrashes) {
    // The fixed seed repeats the same input on each run with the same standard library, so a
    // failure found here can be run again.
    std::mt19937 random(1996);
    std::uniform_int_distribution<int> byte(0, 255);
    // Real section headers are mixed in because random bytes alone would hardly ever start a
    // section, and the body readers would go untested. The last two are awkward line ends: a lead
    // byte with nothing after it and a doubled carriage return.
    const std::string headers[] = {cp932(u8"発言１ヘッダ\n"),
                                   cp932(u8"強調=1\n"),
                                   cp932(u8"ﾌｧｲﾙ\n"),
                                   cp932(u8"カット=3\n"),
                                   cp932(u8"ログ整理出力ﾌｧｲﾙ設定(大分類)\n"),
                                   cp932(u8"ツリー="),
                                   "\x81\n",
                                   "\r\r\n"};
    for (int round = 0; round < 200; ++round) {
        std::string bytes = ";1.60\n";
        for (int piece = 0; piece < 40; ++piece) {
            // A header is put in about one time in four, since 64 of the 256 values pass; up to
            // 255 random bytes follow each time.
            if (byte(random) < 64) bytes += headers[byte(random) % std::size(headers)];
            int n = byte(random);
            for (int i = 0; i < n; ++i) bytes.push_back(static_cast<char>(byte(random)));
        }
        auto t = tablesOf(bytes);
        // Random input has no right result to compare with, so only the limits are checked:
        // whatever was read, no table may hold more than it has room for.
        EXPECT_LE(t->highlightCount, kHighlightWords);
        EXPECT_LE(t->cutTable.rows.size(), static_cast<std::size_t>(kCutRows));
        for (const std::string& row : t->cutTable.rows) EXPECT_LE(row.size(), kTableLineBytes);
    }
    // One entry of five million bytes. 0x82 is valid in CP932 both as first and as second byte, so
    // the text is a run of double-byte characters, and the 256 bytes kept are 128 whole ones.
    std::string huge = cp932(u8";1.60\n発言１ヘッダ\n1=") + std::string(5'000'000, '\x82');
    auto t = tablesOf(huge);
    EXPECT_EQ(std::string(t->posts[0][0].header).size(), kPostTemplateBytes);
}

}  // namespace
}  // namespace kelm
