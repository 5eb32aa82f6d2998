// Converting environment files of every older version with the shipped master: the user's
// settings survive, the sections added since come from the master, the old file stays as
// ".ORG", and a failed conversion touches nothing.

#include <gtest/gtest.h>

#include <functional>

#include "environment_test_support.h"
#include "platform/path_rules.h"
#include "shell/environment_file.h"
#include "shell/environment_merge.h"
#include "support/failing_file_system.h"
#include "support/scripted_user_interface.h"

namespace kelm {
namespace {

using test::cp932;
using test::u8s;
using test::utf8Of;

std::string text(const char* field) {
    return utf8Of(field);
}

// Adds CRLF line ends to the stored fixture text, so the conversion reads the bytes of a DOS file.
// The tests compare the .ORG backup with exactly this string.
std::string oldFixture(int version) {
    return test::withCrLf(test::fixtureText("shell/env/v" + std::to_string(version) + ".cfg"));
}

// An unreadable master becomes an empty string rather than a crash, so the trouble shows as failed
// expectations in the test that uses it.
std::string masterBytes() {
    PosixFileSystem files;
    return files.readAll(test::masterTemplatePathInTree()).value_or("");
}

// The pattern is turned into CP932 before the path is put in, and the finished message goes back
// to UTF-8, the form the recorded messages are compared in.
std::string message(std::u8string_view pattern, std::string_view path) {
    return utf8Of(formatMessage(cp932(pattern), path));
}

// What the loaded result of converting the fixture of a version must hold.
void expectConvertedSettings(const EnvironmentTables& t, int v) {
    // The helper runs for several versions, so the trace names the one that failed. A failing
    // ASSERT below leaves only this helper; the calling test goes on.
    SCOPED_TRACE(v);
    // Kept from every old version.
    EXPECT_EQ(text(t.coarseOrganize[4].fileName), "F$F.TXT");
    EXPECT_EQ(text(t.detailedOrganize[4].fileName), "R$A$B.TXT");
    EXPECT_EQ(text(t.coarseOrganize[0].fileName), "OLDETC.LOG");
    EXPECT_TRUE(t.coarseOrganize[136].defined);
    // A kind the old version already knew stays undefined when the old list leaves it out. Only
    // kinds that came later are filled in from the master, as checked further down.
    EXPECT_FALSE(t.coarseOrganize[131].defined) << "the old list replaces the master's";
    EXPECT_EQ(text(t.posts[0][0].header), u8s(u8"旧１ヘッダ $s"));
    EXPECT_EQ(text(t.posts[1][1].header), u8s(u8"旧２メール $s"));
    EXPECT_EQ(text(t.posts[2][0].footer), u8s(u8"旧３フッタ"));
    EXPECT_EQ(text(t.posts[0][1].message), u8s(u8"："));
    EXPECT_EQ(text(t.copy.command), "oldcopy $f");
    EXPECT_EQ(text(t.copy.header), u8s(u8"旧ヘッダ $O"));
    EXPECT_EQ(text(t.userCommands[0]), "oldcmd1 $f");
    // Commands are stored by position, so an emptied one must still take its place. If it were
    // dropped, the last command would no longer be at index 14.
    EXPECT_EQ(text(t.userCommands[2]), "") << "an emptied command stays empty";
    EXPECT_EQ(text(t.userCommands[14]), "oldcmdF");
    EXPECT_EQ(t.cutTable.mode, 2);
    // Must stop here on a wrong count, because the next line indexes the second row.
    ASSERT_EQ(t.cutTable.rows.size(), 2u);
    EXPECT_EQ(utf8Of(t.cutTable.rows[1]), u8s(u8"2旧引用前"));
    EXPECT_EQ(text(t.titleOutput), u8s(u8"旧タイトル $X"));
    EXPECT_EQ(text(t.printSeparator), u8s(u8"旧区切り"));
    EXPECT_EQ(text(t.forumLines[0]), u8s(u8"1 旧オープニング"));
    EXPECT_EQ(text(t.forumLines[1]), u8s(u8"2 旧オープニング２"));

    // Organize kinds added after the old version come first from the master.
    EXPECT_EQ(text(t.coarseOrganize[161].fileName), "SOKIN.LOG");
    // Each threshold is the version that brought the kind. For 1.41, kind 162 is still unknown and
    // gets the master's FINDER.LOG, while kind 158 came with 1.40 and keeps OLDCLIP.LOG.
    EXPECT_EQ(text(t.coarseOrganize[162].fileName), v >= 152 ? "OLDFIND.LOG" : "FINDER.LOG");
    EXPECT_EQ(text(t.coarseOrganize[158].fileName), v >= 140 ? "OLDCLIP.LOG" : "CLIP.LOG");
    EXPECT_EQ(text(t.coarseOrganize[155].fileName), v >= 130 ? "OLDINFO.LOG" : "INFO.LOG");
    EXPECT_EQ(text(t.detailedOrganize[128].fileName), v >= 120 ? "OLDHP.LOG" : "$h.LOG");

    // Sections of 1.20.
    bool has120 = v >= 120;
    EXPECT_EQ(text(t.posts[0][0].fileName), has120 ? u8s(u8"OLD１.$L") : "C$(7)$F.$L");
    EXPECT_EQ(t.posts[0][1].number, 3);
    // The loader lets the last section read for a kind set the entry numbers. A 1.10 file has no
    // file-name section, so the master's runs last and leaves 2 in the third slot; from 1.20 on
    // the old section is used and the slot stays 0.
    EXPECT_EQ(t.posts[0][2].number, has120 ? 0 : 2) << "the file-name section decides numbers";
    EXPECT_EQ(text(t.forumFiles.pairs[0].value), has120 ? "GALAV" : "");
    EXPECT_EQ(text(t.defaultForumFile), has120 ? "OTHERS" : "");
    EXPECT_EQ(t.logOutputDir, has120 ? "/old/out" : "");
    EXPECT_EQ(text(t.hpPaths.pairs[0].value), has120 ? "MYHP" : "");

    // Highlighting came with 1.40.
    if (v >= 140) {
        EXPECT_EQ(t.highlightMode, 1);
        // The count is asserted before the words are indexed. Two words here and one in the other
        // branch also show that the old section replaces the master's words instead of being added
        // to them.
        ASSERT_EQ(t.highlightCount, 2);
        EXPECT_EQ(t.highlightWords[0].color, 12);
        EXPECT_EQ(text(t.highlightWords[1].word), u8s(u8"旧語"));
    } else {
        EXPECT_EQ(t.highlightMode, 3);
        ASSERT_EQ(t.highlightCount, 1);
        EXPECT_EQ(text(t.highlightWords[0].word), u8s(u8"お知らせ"));
    }

    // New posts and the handle list came with 1.50.
    bool has150 = v >= 150;
    EXPECT_EQ(text(t.postTypeNames[3]), has150 ? u8s(u8"旧新発言") : u8s(u8"会議室へ新規発言"));
    // The old menu is taken as a whole: where it has no third name the slot stays empty and is not
    // filled with the master's name.
    EXPECT_EQ(text(t.postTypeNames[5]), has150 ? "" : u8s(u8"引用して新規発言"));
    // The doubled backslashes mean that the loaded header holds a backslash and the letter n as
    // two characters; loading does not turn them into line ends.
    EXPECT_EQ(text(t.posts[kNewPostKind][0].header),
              has150 ? u8s(u8"旧新ヘッダ") : u8s(u8"（$F 会議室$N へ発言）\\n題名：\\n\\n"));
    EXPECT_EQ(text(t.handleList),
              has150 ? u8s(u8"様:様,殿") : u8s(u8"さん:さん,様,氏,殿,君,ちゃん"));

    // The PATIO map and the tree glyphs came with 1.52.
    EXPECT_EQ(text(t.patioPaths.pairs[0].value), v >= 152 ? "MYPAT" : "");
    EXPECT_EQ(t.treeGlyphs[1], v >= 152 ? cp932(u8"└") : cp932(u8"┗"));
}

TEST(ConvertEnvironmentFile, EveryOlderVersionKeepsItsSettings) {
    // Each version gets its own directory, file and user interface, so neither a backup nor a
    // message of one round can satisfy the checks of the next.
    for (int version : {110, 120, 130, 140, 141, 150, 152}) {
        SCOPED_TRACE(version);
        test::TempDir dir;
        std::string old = oldFixture(version);
        std::string path = dir.write("OLD.CFG", old);
        PosixFileSystem files;
        PosixPathRules paths;
        test::ScriptedUserInterface ui;

        ASSERT_TRUE(
            convertEnvironmentFile(test::masterTemplatePathInTree(), path, files, ui, paths));
        // The success notice arrives through the same channel as the errors. Comparing the whole
        // list also proves that nothing else was reported.
        EXPECT_EQ(ui.errors(), std::vector<std::string>{
                                   message(u8"%s 環境ファイルのコンバートに成功しました", path)});
        EXPECT_EQ(dir.read("OLD.ORG"), old) << "the old contents survive as .ORG";
        EXPECT_FALSE(files.status(dir.file("OLD.$$$"))) << "no work file is left";

        std::string converted = dir.read("OLD.CFG");
        // The version line comes from the master. Were the old one kept, the second conversion
        // below would not find the file up to date.
        EXPECT_TRUE(converted.starts_with(";1.60"));
        EXPECT_NE(converted.find(cp932(u8"; 引用符は「> 」(末尾の空白まで) です。\r\n")),
                  std::string::npos)
            << "the master's comments are kept";
        // The result is checked through the real loader and not only as text, so merged lines that
        // the loader would refuse or skip are noticed too.
        auto tables = test::clearedTables();
        ASSERT_EQ(loadEnvironment(path, *tables, files, ui), 0);
        expectConvertedSettings(*tables, version);

        // A converted file is current: converting it again changes nothing.
        EXPECT_FALSE(
            convertEnvironmentFile(test::masterTemplatePathInTree(), path, files, ui, paths));
        // The interface still holds the success message of the first conversion, so only the last
        // entry belongs to this call.
        EXPECT_EQ(ui.errors().back(),
                  message(u8"%s ファイルは最新ですので改版は必要ありません!", path));
        EXPECT_EQ(dir.read("OLD.CFG"), converted);
    }
}

TEST(ConvertEnvironmentFile, ReadsOldFilesWithLfOrADosEndOfFile) {
    std::string lf = test::fixtureText("shell/env/v141.cfg");
    // The same settings are read once with bare LF and once with CRLF plus the DOS end-of-file
    // byte 0x1A. Merging and reading work on strings here, so the version is handed over as a
    // number and no file is converted.
    for (const std::string& old : {lf, test::withCrLf(lf) + "\x1a"}) {
        auto t = test::clearedTables();
        ASSERT_EQ(readEnvironment(mergeEnvironment(masterBytes(), old, 141), *t), 0);
        expectConvertedSettings(*t, 141);
    }
}

// Taking a few lines out of an old file, or damaging a section, must cost only what was taken.
TEST(ConvertEnvironmentFile, MissingOrDamagedOldSectionsCostOnlyThemselves) {
    // Cuts from the first marker up to, but not including, the last one. The second search starts
    // at the first hit, so an earlier copy of the last marker does not count. The text is taken by
    // value, which leaves the fixture whole for the next case.
    auto without = [](std::string old, std::u8string_view first, std::u8string_view last) {
        std::size_t a = old.find(cp932(first));
        std::size_t b = old.find(cp932(last), a);
        EXPECT_NE(b, std::string::npos);
        return old.erase(a, b - a);
    };
    std::string old = oldFixture(152);

    // No highlight section and no ﾛｸﾞ line: the master's words, everything after still kept.
    auto noHighlight = test::clearedTables();
    // The cut removes the highlight section and the log line that follows it, so the merge fails
    // to find two things in a row. The checks after the first one show that it still finds the
    // sections behind the gap.
    readEnvironment(mergeEnvironment(masterBytes(), without(old, u8"強調=1", u8"新発言ﾒﾆｭｰ"), 152),
                    *noHighlight);
    EXPECT_EQ(text(noHighlight->highlightWords[0].word), u8s(u8"お知らせ"));
    EXPECT_EQ(text(noHighlight->postTypeNames[3]), u8s(u8"旧新発言"));
    EXPECT_EQ(text(noHighlight->handleList), u8s(u8"様:様,殿"));
    EXPECT_EQ(text(noHighlight->patioPaths.pairs[0].value), "MYPAT");
    EXPECT_EQ(noHighlight->treeGlyphs[0], cp932(u8"├"));

    // No user commands: the master's commands, the cut table and later sections kept.
    auto noCommands = test::clearedTables();
    // Only the command section is cut. The cut table header is the end marker and stays in the
    // text, so its mode 2 must still come from the old file and not from the master.
    readEnvironment(
        mergeEnvironment(masterBytes(), without(old, u8"利用者コマンド", u8"カット=2"), 152),
        *noCommands);
    EXPECT_EQ(text(noCommands->userCommands[0]), "xdg-open $f$w");
    EXPECT_EQ(noCommands->cutTable.mode, 2);
    EXPECT_EQ(text(noCommands->titleOutput), u8s(u8"旧タイトル $X"));

    // A section that runs into the next one without END gets the master's END.
    std::string noEnd = old;
    std::string broken = cp932(u8"3=旧１メール $s\r\nEND\r\n");
    // Drops only the END line after the last header entry. If the fixture no longer held this
    // text, find would give npos and replace would throw, so the case cannot pass without having
    // damaged anything.
    noEnd.replace(noEnd.find(broken), broken.size(), cp932(u8"3=旧１メール $s\r\n"));
    auto t = test::clearedTables();
    readEnvironment(mergeEnvironment(masterBytes(), noEnd, 152), *t);
    EXPECT_EQ(text(t->posts[0][1].header), u8s(u8"旧１メール $s"));
    // The footer is the section right behind the damage. The loader consumes the line that ends a
    // numbered body, so without the master's END it would swallow the footer's header line and
    // lose this text.
    EXPECT_EQ(text(t->posts[0][0].footer), u8s(u8"旧１フッタ"));
    EXPECT_EQ(text(t->coarseOrganize[4].fileName), "F$F.TXT");
}

TEST(EnvironmentMerge, ValueRules) {
    struct Case {
        std::u8string master;
        std::u8string old;
        std::u8string expected;
    };
    // A master line with an equals sign keeps its own name and takes what follows the first equals
    // sign of the old line, so "a=b" survives whole. A master line without one is kept as it is.
    // The four bytes compared are two double-byte characters, so only タイ has to match.
    const Case cases[] = {
        {u8"タイトル出力=M", u8"タイトル出力=O", u8"タイトル出力=O"},
        {u8"タイトル出力=M", u8"タイトル出力", u8"タイトル出力="},
        {u8"タイトル出力=M", u8"タイトZ=O", u8"タイトル出力=O"},  // four bytes decide
        {u8"タイトル出力=M", u8"印刷ｾﾊﾟ=O", u8"タイトル出力=M"},  // not found: master kept
        {u8"複写・切り出し", u8"複写=x", u8"複写・切り出し"},
        {u8"1ｺﾏﾝﾄﾞ=m", u8"1ｺﾏﾝﾄﾞ=a=b", u8"1ｺﾏﾝﾄﾞ=a=b"},
        {u8"END", u8"ENDX", u8"END"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(u8s(c.master) + " / " + u8s(c.old));
        // Both inputs use bare LF and the expected text uses CRLF: the merge writes its own line
        // ends and takes the version line from the master.
        std::string merged = mergeEnvironment(cp932(u8";1.60\n" + c.master + u8"\n"),
                                              cp932(u8";1.52\n" + c.old + u8"\n"), 152);
        EXPECT_EQ(merged, cp932(u8";1.60\r\n" + c.expected + u8"\r\n"));
    }
}

TEST(EnvironmentMerge, AFailedFindDoesNotUseUpTheOldFile) {
    std::string master =
        cp932(u8";1.60\n強調=3\n1 m\nEND\nﾛｸﾞ=\nハンドル=m\nPATIOﾊﾟｽ\nEND\nツリー=┣┗┃╋\n");
    // The old text lacks the highlight section and the log line. If the search for either ran to
    // the end and stayed there, the handle, the PATIO pair and the glyphs behind it would all fall
    // back to the master's.
    std::string old = cp932(u8";1.52\nハンドル=o\nPATIOﾊﾟｽ\nK=V\nEND\nツリー=├└│┼\n");
    EXPECT_EQ(mergeEnvironment(master, old, 152),
              cp932(u8";1.60\r\n強調=3\r\n1 m\r\nEND\r\nﾛｸﾞ=\r\nハンドル=o\r\nPATIOﾊﾟｽ\r\nK=V\r\n"
                    u8"END\r\nツリー=├└│┼\r\n"));
}

// --- Messages and refusals ------------------------------------------------------------------

TEST(ConvertEnvironmentFile, RefusalsChangeNothing) {
    struct Case {
        const char* name;
        std::string master;  // empty: no master file
        std::string old;     // empty: no old file
        const char* oldName;
        std::u8string expected;
        bool aboutMaster;
    };
    const std::string current = test::environmentFile(u8"タイトル出力=T\n");
    const std::string old152 = test::environmentFile(u8"タイトル出力=T\n", u8"1.52");
    // The old file's own extension matters in the last two cases: the backup and the work file are
    // named by swapping it for .ORG and .$$$, so such an old file would be overwritten by its own
    // conversion. An old file of only 0x1A holds no line at all and counts as unreadable.
    const Case cases[] = {
        {"no master", "", old152, "OLD.CFG", u8"%s 新ファイルがオープンできません!", true},
        {"master of 1.52", old152, old152, "OLD.CFG", u8"\n%s 新ファイルの版数が正しくありません!",
         true},
        {"empty master", "\r\n", old152, "OLD.CFG", u8"\n%s 新ファイルの版数が正しくありません!",
         true},
        {"no old file", current, "", "OLD.CFG", u8"%s 旧ファイルがオープンできません!", false},
        {"empty old file", current, "\x1a", "OLD.CFG", u8"%s 旧ファイルが読み込みできません!",
         false},
        {"current old file", current, current, "OLD.CFG",
         u8"%s ファイルは最新ですので改版は必要ありません!", false},
        {"unknown version", current, test::environmentFile(u8"", u8"1.00"), "OLD.CFG",
         u8"%s 旧ファイルの版数が正しくありません!", false},
        {"named like its backup", current, old152, "OLD.ORG",
         u8"%s 旧ファイルと作業ファイルの名前が同じです!", false},
        {"named like its work file", current, old152, "OLD.$$$",
         u8"%s 旧ファイルと作業ファイルの名前が同じです!", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        // An empty string only yields a path and creates nothing, which is how the cases without a
        // master or an old file are made. An empty master therefore has to be written as a lone
        // line end.
        std::string master =
            c.master.empty() ? dir.file("DAZEDUR.DAT") : dir.write("DAZEDUR.DAT", c.master);
        std::string old = c.old.empty() ? dir.file(c.oldName) : dir.write(c.oldName, c.old);
        PosixFileSystem files;
        PosixPathRules paths;
        test::ScriptedUserInterface ui;
        EXPECT_FALSE(convertEnvironmentFile(master, old, files, ui, paths));
        EXPECT_EQ(ui.errors(),
                  std::vector<std::string>{message(c.expected, c.aboutMaster ? master : old)});
        // Also covers the case without an old file: reading a file that is not there gives an
        // empty string, which equals the empty contents of that case.
        EXPECT_EQ(dir.read(c.oldName), c.old);
        // The file may exist only where the case itself named its old file that way; in the other
        // cases its presence would mean that the refusal came too late.
        EXPECT_FALSE(files.status(dir.file("OLD.ORG")) && std::string(c.oldName) != "OLD.ORG");
        EXPECT_FALSE(files.status(dir.file("OLD.$$$")) && std::string(c.oldName) != "OLD.$$$");
    }
}

// --- Failures while writing -----------------------------------------------------------------

// Real files, with writers or renames failing where a test says.
class FaultyFileSystem final : public test::ForwardingFileSystem {
public:
    // Asked with the path of each file about to be written; true makes the open fail. By default
    // nothing fails, so a test sets only the fault it is about.
    std::function<bool(std::string_view)> failWriterFor = [](std::string_view) { return false; };
    // Asked with the target name and not the source, so a test can pick out the step that puts the
    // new file in place.
    std::function<bool(std::string_view)> failRenameTo = [](std::string_view) { return false; };

    std::unique_ptr<FileWriter> openWriter(std::string_view path, WriteMode mode) override {
        return failWriterFor(path) ? nullptr : ForwardingFileSystem::openWriter(path, mode);
    }
    // When the fault strikes, the real rename is not called, so both files stay where they were,
    // as after a genuine failure.
    bool rename(std::string_view from, std::string_view to) override {
        return !failRenameTo(to) && ForwardingFileSystem::rename(from, to);
    }
};

bool endsWith(std::string_view path, std::string_view tail) {
    return path.ends_with(tail);
}

TEST(ConvertEnvironmentFile, AFailedConversionLeavesTheOldFileUntouched) {
    struct Case {
        const char* name;
        // Builds a new file system for each case, so that no fault or used-up limit carries over
        // into another one.
        std::function<std::unique_ptr<FileSystem>()> files;
        std::u8string expected;
        const char* reported;  // the file named in the message
    };
    const Case cases[] = {
        {"work file write fails", [] { return std::make_unique<test::FailingFileSystem>(100); },
         u8"%s 作業ファイルの出力に失敗しました!", "OLD.$$$"},
        {"work file cannot be created",
         [] {
             auto fs = std::make_unique<FaultyFileSystem>();
             fs->failWriterFor = [](std::string_view p) { return endsWith(p, ".$$$"); };
             return fs;
         },
         u8"%s 作業ファイルがオープンできません!", "OLD.$$$"},
        {"backup cannot be written",
         [] {
             auto fs = std::make_unique<FaultyFileSystem>();
             // Looks for .ORG anywhere in the path, so the open also fails when the backup is
             // first written under a longer name that contains it.
             fs->failWriterFor = [](std::string_view p) {
                 return p.find(".ORG") != std::string_view::npos;
             };
             return fs;
         },
         u8"%s 作業ファイルの出力に失敗しました!", "OLD.ORG"},
        {"final rename fails",
         [] {
             auto fs = std::make_unique<FaultyFileSystem>();
             // Lets the work file and the backup be written and fails only the step that replaces
             // the old file. The message then names the work file, which could not be moved, and
             // not the target.
             fs->failRenameTo = [](std::string_view p) { return endsWith(p, "OLD.CFG"); };
             return fs;
         },
         u8"%s 作業ファイルの出力に失敗しました!", "OLD.$$$"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        std::string old = oldFixture(130);
        std::string path = dir.write("OLD.CFG", old);
        // A backup from an earlier conversion is already there, so the checks can tell whether a
        // failure damaged it.
        dir.write("OLD.ORG", "an older backup");
        std::unique_ptr<FileSystem> files = c.files();
        PosixPathRules paths;
        test::ScriptedUserInterface ui;

        EXPECT_FALSE(
            convertEnvironmentFile(test::masterTemplatePathInTree(), path, *files, ui, paths));
        EXPECT_EQ(ui.errors(), std::vector<std::string>{message(c.expected, dir.file(c.reported))});
        EXPECT_EQ(dir.read("OLD.CFG"), old);
        EXPECT_FALSE(files->status(dir.file("OLD.$$$")));
        std::string backup = dir.read("OLD.ORG");
        // Which of the two it is depends on how far the conversion came before it failed. Both are
        // complete files; a partly written backup would equal neither.
        EXPECT_TRUE(backup == "an older backup" || backup == old);
        // Catches leftovers under any name, such as a temporary file made while writing the
        // backup, which the check for the work file alone would miss.
        for (const DirectoryEntry& e : files->list(dir.path()))
            EXPECT_TRUE(e.name == "OLD.CFG" || e.name == "OLD.ORG") << e.name;
    }
}

}  // namespace
}  // namespace kelm
