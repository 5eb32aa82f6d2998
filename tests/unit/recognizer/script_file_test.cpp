/*
 * Checks how a script file becomes a ScriptFile and how its directories and suffixes reach the
 * settings. parseScript works on bytes alone: T and C records set the current kind and pattern,
 * and each S record makes an entry from them. loadScript adds the file access around it, looks for
 * the environment file and reports failures through the user interface. applyScriptSettings then
 * copies the values chosen by letter.
 */
#include "recognizer/script_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/posix_file_system.h"
#include "recognizer/messages.h"
#include "support/failing_file_system.h"
#include "support/fixtures.h"
#include "support/scripted_user_interface.h"
#include "text/encoding.h"

namespace kelm {
namespace {

struct VersionCase {
    std::string firstLine;
    int result;
};

class ScriptVersion : public ::testing::TestWithParam<VersionCase> {};

TEST_P(ScriptVersion, IsCheckedWhenTheFirstLineCarriesOne) {
    ScriptFile script;
    // A complete small script follows the tested line, so the name and the single entry show
    // whether parsing went on after it.
    std::string bytes = GetParam().firstLine + "\nH Other\nT 5\nC A\nS \n";
    ASSERT_EQ(parseScript(bytes, script), GetParam().result);
    if (GetParam().result == kScriptLoaded) {
        EXPECT_EQ(script.serviceName, "Other");
        EXPECT_EQ(script.entries.size(), 1u);
    } else {
        EXPECT_EQ(script.serviceName, "NIFTY-Serve");
        EXPECT_TRUE(script.entries.empty());
    }
}

// Only a digit after V makes the line a version: VA.30 and VV are passed over like an unknown
// line, while V2. is refused. Text after the number does no harm.
INSTANTIATE_TEST_SUITE_P(Cases, ScriptVersion,
                         ::testing::Values(VersionCase{"V1.30", kScriptLoaded},
                                           VersionCase{"V1.30 for Kumo", kScriptLoaded},
                                           VersionCase{"V1.20", kScriptWrongVersion},
                                           VersionCase{"V2.", kScriptWrongVersion},
                                           VersionCase{"VA.30", kScriptLoaded},
                                           VersionCase{"VV", kScriptLoaded},
                                           VersionCase{"H1.30", kScriptLoaded}));

TEST(ScriptFile, ReadsEveryRecord) {
    ScriptFile script;
    std::string bytes = test::cp932(
        u8"; comment lines start with anything else\r\n"
        u8"H くもネット\r\n"
        u8"N KUMO*.LOG,*.KMO\r\n"
        u8"P Board?\r\n"
        u8"A taro01=太郎\r\n"
        u8"A =nothing\r\n"
        u8"A no equals\r\n"
        u8"D L:/logs/kumo,b:/bak,Q:/ignored,T\r\n"
        u8"X L*.KMO\r\n"
        u8"F kumo.cfg\r\n"
        u8"T 200:1/0\r\n"
        u8"C === {%2} ===\r\n"
        u8"S T:$1}\r\n"
        u8"T 4,3,200\r\n"
        u8"S I$1\r\n"
        u8"C [{%4}]\r\n"
        u8"S\r\n"
        u8"T 1234567,8\r\n"
        u8"S F$1\r\n"
        u8"T\r\n"
        u8"S\r\n"
        u8"N LAST.LOG");
    ASSERT_EQ(parseScript(bytes, script), kScriptLoaded);
    EXPECT_EQ(toUtf8(script.serviceName), "くもネット");
    // The later N record replaces the earlier one, and it is read although no line end follows it.
    EXPECT_EQ(script.nameLine, "LAST.LOG");
    EXPECT_EQ(script.prefix, "Board?");
    // An alias needs both a name and an equals sign, so two of the three A records are dropped.
    ASSERT_EQ(script.aliases.size(), 1u);
    EXPECT_EQ(script.aliases[0].name, "taro01");
    EXPECT_EQ(toUtf8(script.aliases[0].value), "太郎");
    ASSERT_EQ(script.directories.size(), 4u);
    EXPECT_EQ(script.directories[0].letter, 'L');
    EXPECT_EQ(script.directories[0].value, "/logs/kumo");
    // Letters are stored in upper case. A letter without a value, like the T at the end, still
    // gets a place, with an empty value.
    EXPECT_EQ(script.directories[1].letter, 'B');
    EXPECT_EQ(script.directories[3].value, "");
    ASSERT_EQ(script.suffixes.size(), 1u);
    // The character after the letter is skipped whatever it is, so L*.KMO loses its star, whereas
    // L:*.kmo would keep it.
    EXPECT_EQ(script.suffixes[0].value, ".KMO");
    EXPECT_EQ(script.environmentNames, std::vector<std::string>{"kumo.cfg"});

    // The kind 123456 (six digits of seven) and the kind 0 have no place in the list.
    ASSERT_EQ(script.entries.size(), 3u);
    const ScriptEntry& heading = script.entries[0];
    EXPECT_EQ(heading.kind, 200);
    EXPECT_EQ(heading.attributes, 1);
    EXPECT_EQ(heading.headingKind, 0);
    EXPECT_EQ(heading.pattern, "=== {%2} ===");
    EXPECT_EQ(heading.actions, "T:$1}");
    EXPECT_EQ(script.entries[1].kind, 4);
    EXPECT_EQ(script.entries[1].headingKind, 200);
    // No C record stands between the two S records, so the earlier pattern is still in force.
    EXPECT_EQ(script.entries[1].pattern, "=== {%2} ===");
    EXPECT_EQ(script.entries[1].actions, "I$1");
    EXPECT_EQ(script.entries[2].pattern, "[{%4}]");
    EXPECT_EQ(script.entries[2].actions, "");
}

// Walks through what keeps an S record from making an entry: no pattern yet, a kind from 253 to
// 255, or a heading kind of 127 or 300. The single C A serves all the records after it, so the
// kinds alone decide there; 127 as the item's own kind and 252 are accepted.
TEST(ScriptFile, PassesOverEntriesThatCouldMakeNoSoundNode) {
    ScriptFile script;
    ASSERT_EQ(parseScript("T 5\nS before any pattern\nC A\nT 254\nS \nT 255\nS \nT 253\nS \n"
                          "T 5,0,127\nS \nT 5,0,300\nS \nT 127\nS \nT 252,0,1\nS \n",
                          script),
              kScriptLoaded);
    ASSERT_EQ(script.entries.size(), 2u);
    EXPECT_EQ(script.entries[0].kind, 127);
    EXPECT_EQ(script.entries[1].kind, 252);
}

TEST(ScriptFile, KeepsRecordLimits) {
    std::string bytes = "H " + std::string(50, 'h') + "\nP " + std::string(200, 'p') + "\nC x\n";
    // Here 300 aliases are offered for 256 places, each with a value ten bytes over its limit of
    // 20.
    for (int i = 0; i < 300; ++i)
        bytes += "A n" + std::to_string(i) + "=" + std::string(30, 'v') + "\n";
    bytes += "T 5\n";
    // One T and one C serve all 600 S records, as neither is used up by making an entry.
    for (int i = 0; i < 600; ++i) bytes += "S I$" + std::to_string(i % 10) + "\n";
    // This name must not replace the first: reading stops once the list of entries is full.
    bytes += "H after the last entry\n";
    ScriptFile script;
    ASSERT_EQ(parseScript(bytes, script), kScriptLoaded);
    EXPECT_EQ(script.serviceName, std::string(40, 'h'));
    EXPECT_EQ(script.prefix, std::string(160, 'p'));
    ASSERT_EQ(script.aliases.size(), 256u);
    EXPECT_EQ(script.aliases[255].value, std::string(20, 'v'));
    EXPECT_EQ(script.entries.size(), 499u);
}

TEST(ScriptFile, ServiceNameNeverEndsInHalfACharacter) {
    ScriptFile script;
    // One letter and 21 double-byte characters make 43 bytes. A cut at 40 would fall inside the
    // twentieth character, so that one goes entirely and 39 bytes remain.
    std::string name = "h" + test::cp932(u8"あいうえおかきくけこさしすせそたちつてとな");
    ASSERT_EQ(parseScript("H " + name + "\n", script), kScriptLoaded);
    EXPECT_EQ(script.serviceName, name.substr(0, 39));
}

TEST(ScriptFile, RecordsStopAtANul) {
    static constexpr char kBytes[] = "H Kumo\0junk\nC A\0B\nT 5\nS \n\0S x\n";
    ScriptFile script;
    // The length is passed explicitly to keep the NULs inside the text, and one is taken off for
    // the NUL that ends the literal. The last line starts with a NUL, counts as empty and makes no
    // second entry.
    ASSERT_EQ(parseScript(std::string(kBytes, sizeof kBytes - 1), script), kScriptLoaded);
    EXPECT_EQ(script.serviceName, "Kumo");
    ASSERT_EQ(script.entries.size(), 1u);
    EXPECT_EQ(script.entries[0].pattern, "A");
}

// What loadScript needs, made anew for each test so that the errors collected by ui belong to that
// test alone.
struct Loading {
    PosixFileSystem files;
    test::ScriptedUserInterface ui;
    test::TempDir dir;
    ScriptFile script;
};

TEST(ScriptFile, LoadsAFileAndFindsItsEnvironmentFile) {
    Loading l;
    std::string cfg = l.dir.write("kumo.cfg", "1.60\n");
    std::string missing = l.dir.file("missing.cfg");
    std::string path =
        l.dir.write("kumo.scp", "V1.30\nF " + missing + "\nF " + cfg + "\nH Kumo\nC A\nS \n");
    EXPECT_EQ(loadScript(path, l.script, l.files, l.ui), kScriptLoaded);
    EXPECT_EQ(l.script.serviceName, "Kumo");
    EXPECT_EQ(l.script.environmentFile, cfg);
    // The F records are tried in order. The missing one is reported, the next is taken, and the
    // load still succeeds.
    EXPECT_EQ(l.ui.errors(), std::vector<std::string>{missing + " ﾌｧｲﾙが見つかりません"});
}

TEST(ScriptFile, EnvironmentFileStaysUnsetWhenNoneExists) {
    Loading l;
    // The F record names a directory, which exists but does not count as a file. That costs one
    // message, not the load.
    std::string path = l.dir.write("kumo.scp", "F " + l.dir.path() + "\n");
    EXPECT_EQ(loadScript(path, l.script, l.files, l.ui), kScriptLoaded);
    EXPECT_EQ(l.script.environmentFile, "");
    EXPECT_EQ(l.ui.errors().size(), 1u);
}

TEST(ScriptFile, FailuresAreReportedAndLeaveTheDefaults) {
    Loading l;
    std::string missing = l.dir.file("none.scp");
    EXPECT_EQ(loadScript(missing, l.script, l.files, l.ui), kScriptCannotOpen);
    EXPECT_EQ(loadScript(l.dir.path(), l.script, l.files, l.ui), kScriptCannotOpen);

    std::string old = l.dir.write("old.scp", "V1.20\nH Old\n");
    // A leftover name shows that a failed load puts the defaults back and does not just leave the
    // script as it was.
    l.script.serviceName = "stale";
    EXPECT_EQ(loadScript(old, l.script, l.files, l.ui), kScriptWrongVersion);
    EXPECT_EQ(l.script.serviceName, "NIFTY-Serve");

    test::UnreadableFileSystem unreadable;
    std::string good = l.dir.write("good.scp", "H Good\n");
    EXPECT_EQ(loadScript(good, l.script, unreadable, l.ui), kScriptReadFailed);
    EXPECT_EQ(l.script.serviceName, "NIFTY-Serve");

    // Each failure adds one message in the order of the calls above, with the path set directly
    // before the text.
    EXPECT_EQ(l.ui.errors(), (std::vector<std::string>{
                                 missing + "ﾌｧｲﾙがｵｰﾌﾟﾝできません",
                                 l.dir.path() + "ﾌｧｲﾙがｵｰﾌﾟﾝできません",
                                 old + "ｽｸﾘﾌﾟﾄﾌｧｲﾙの版数が違っています",
                                 good + "ﾌｧｲﾙの読み込み失敗",
                             }));
}

// A read that returns less than the file holds.
class ShortReadFileSystem final : public test::ForwardingFileSystem {
public:
    std::optional<std::string> readAll(std::string_view path) override {
        std::optional<std::string> bytes = ForwardingFileSystem::readAll(path);
        // A read that failed outright is passed on as it is; there are no bytes to shorten.
        if (bytes) bytes->resize(bytes->size() / 2);
        return bytes;
    }
};

TEST(ScriptFile, AShortReadIsAReadFailure) {
    Loading l;
    ShortReadFileSystem files;
    // The file has 18 bytes and the read returns 9, the name and the start of the T record.
    // Nothing in that text is wrong, so the failure has to come from the length.
    std::string path = l.dir.write("a.scp", "H Kumo\nT 5\nC A\nS \n");
    EXPECT_EQ(loadScript(path, l.script, files, l.ui), kScriptReadFailed);
    EXPECT_TRUE(l.script.entries.empty());
}

TEST(ScriptFile, DirectoriesAndSuffixesReplaceTheSettings) {
    ScriptFile script;
    // The same letter can serve both records: M gives the path of the data file in D and its
    // suffix in X. Z in D and O in X belong to no setting and are passed over.
    ASSERT_EQ(parseScript("D B:/b,D:/d,F:/f,L:/l,M:/m/kumo.zeb,O:/o,S:/s,T:/t,Z:/z\n"
                          "X B:bak,D:*.kx,F:kf,L:*.kmo,M:kzb,S:ks,T:kt,O:nothing\n",
                          script),
              kScriptLoaded);
    Settings s;
    applyScriptSettings(script, s);
    EXPECT_EQ((std::vector<std::string>{s.BakDir, s.LogXDir, s.KiriDir, s.LogDir, s.DatFile,
                                        s.LogoutDir, s.HatuDir, s.TitleDir}),
              (std::vector<std::string>{"/b", "/d", "/f", "/l", "/m/kumo.zeb", "/o", "/s", "/t"}));
    // Suffixes arrive as the script wrote them, with or without a star or a dot.
    EXPECT_EQ((std::vector<std::string>{s.SavSafix, s.LogXSafix, s.KiriSafix, s.LogSafix2,
                                        s.ZebSafix, s.HatuSafix, s.TitleSafix}),
              (std::vector<std::string>{"bak", "*.kx", "kf", "*.kmo", "kzb", "ks", "kt"}));
    // Neither record touches this setting, so it must equal that of fresh settings.
    EXPECT_EQ(s.CFGfile, Settings{}.CFGfile);
}

}  // namespace
}  // namespace kelm
