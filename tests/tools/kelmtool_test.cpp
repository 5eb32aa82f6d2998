// kelmtool as a person runs it: the program's own profile, real logs, the real recognizer.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "document/title_node.h"
#include "support/fixtures.h"

namespace kelm {
namespace {

using test::cp932;

struct ToolRun {
    int status = -1;
    std::string out;  // UTF-8
    std::string err;

    std::vector<std::string> lines() const {
        std::vector<std::string> result;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);) result.push_back(line);
        return result;
    }
};

// UTF-8 lines as logs and output files hold them: CP932 with CR LF.
std::string crlfCp932(std::u8string_view text) {
    std::string bytes;
    for (char c : cp932(text)) bytes += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return bytes;
}

std::string shellQuoted(std::string_view arg) {
    std::string q = "'";
    for (char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

class KelmtoolTest : public ::testing::Test {
protected:
    // The profile lives in a directory of the test's own, like $KELM_CONFIG_DIR for a
    // person. A tool that hangs is stopped, and fails the test instead of holding it.
    // temporaryDir, when given, is the tool's $TMPDIR.
    ToolRun run(const std::vector<std::string>& args, const std::string& temporaryDir = {}) {
        std::string command = "KELM_CONFIG_DIR=" + shellQuoted(config.path()) + " ";
        if (!temporaryDir.empty()) command += "TMPDIR=" + shellQuoted(temporaryDir) + " ";
        command += "timeout 60 " + shellQuoted(KELMTOOL);
        for (const std::string& arg : args) command += " " + shellQuoted(arg);
        command += " 2>" + shellQuoted(config.file("stderr"));
        ToolRun r;
        FILE* pipe = ::popen(command.c_str(), "r");
        if (!pipe) return r;
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            r.out.append(buffer, n);
        int status = ::pclose(pipe);
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.err = config.read("stderr");
        return r;
    }

    void profile(std::string_view keys) {
        config.write("dazedur.ini", "[DazeDur Setup]\r\n" + std::string(keys));
    }

    // A log written as UTF-8 lines, stored in CP932 with CR LF.
    std::string log(std::string_view name, std::u8string_view text) {
        return logs.write(name, crlfCp932(text));
    }

    test::TempDir config;
    test::TempDir logs;
};

std::vector<int> kindsOf(const ToolRun& r) {
    std::vector<int> kinds;
    for (const std::string& line : r.lines()) {
        std::size_t tab = line.find('\t');
        kinds.push_back(std::stoi(line.substr(tab + 1)));
    }
    return kinds;
}

TEST_F(KelmtoolTest, TheSampleLogGivesItsTitleList) {
    ToolRun r = run({"titles", KELM_SAMPLE_LOG});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // One entry per screen of the sample, in the order the visit went.
    const std::vector<int> kinds = {
        kKindOpeningHeading, kKindTopMenuHeading,
        // the forum's opening and its room list, then room 2 with messages 43-45
        kKindForumHeading, kKindRoomListHeading, kKindForumHeading, kKindRoomHeading,
        kKindForumMessage, kKindForumMessage, kKindForumMessage,
        // room 3: 117, a gap, 119 and 120, each gap in the numbering a separator
        kKindRoomHeading, kKindSeparator, kKindForumMessage, kKindSeparator, kKindForumMessage,
        kKindForumMessage,
        // the library list and library 1 with its two files
        kKindLibraryListHeading, kKindLibraryHeading, kKindLibraryEntry, kKindLibraryEntry,
        // mail with two letters, a home page with messages 1, 2 and 4, billing, log-off
        kKindMailHeading, kKindMailEntry, kKindMailEntry, kKindPartyHeading, kKindPartyMessage,
        kKindPartyMessage, kKindSeparator, kKindPartyMessage, kKindBillingHeading,
        kKindBillingByMonth, kKindLogOffHeading, kKindEnd};
    EXPECT_EQ(kindsOf(r), kinds);
    std::vector<std::string> lines = r.lines();
    EXPECT_EQ(lines[7],
              "8\t4\t0004\t44\t43\t0\tDEF05678\t00044/00045 DEF05678  鈴木　花子          "
              "Re:プリンタが動きません");
    EXPECT_EQ(lines[2],
              "3\t130\t0000\t0\t0\t0\tFSAMPLE\tＰＣサンプル工房フォーラム        FSAMPLE");
    EXPECT_EQ(lines[24],
              "25\t2\t0000\t2\t1\t0\tDEF05678\t002  [04/01 22:05]     DEF05678      "
              "Re:001 参加します");
    EXPECT_EQ(lines[27], "28\t135\t0000\t0\t0\t0\tABC01234\t<<　課金情報　>>  ABC01234");
    EXPECT_EQ(lines.back(),
              "31\t255\t0000\t0\t0\t0\tID\t　　　　　　　　　　<<　データの終わり　>>");

    // Separators count as items; the totals of the file are those of the whole sample.
    const auto headings = std::count_if(
        kinds.begin(), kinds.end(), [](int kind) { return isHeading(kind) && kind != kKindEnd; });
    const std::string bytes = test::sampleLog();
    std::ostringstream summary;
    summary << "items=" << kinds.size() - 1 - static_cast<std::size_t>(headings)
            << " headings=" << headings << " lines=" << std::count(bytes.begin(), bytes.end(), '\n')
            << " bytes=" << bytes.size() << "\n";
    ToolRun quiet = run({"titles", "--quiet", KELM_SAMPLE_LOG});
    EXPECT_EQ(quiet.status, 0);
    EXPECT_EQ(quiet.out, summary.str());
}

// seqNo, commentTo and title of each line.
std::vector<std::string> treeRows(const ToolRun& r) {
    std::vector<std::string> rows;
    for (const std::string& line : r.lines()) {
        std::vector<std::string> fields;
        std::istringstream in(line);
        for (std::string f; std::getline(in, f, '\t');) fields.push_back(f);
        rows.push_back(fields[0] + " " + fields[4] + " " + fields[7]);
    }
    return rows;
}

TEST_F(KelmtoolTest, TreeAndIdModesArrangeTheSampleLog) {
    ToolRun tree = run({"titles", "--tree", KELM_SAMPLE_LOG});
    ASSERT_EQ(tree.status, 0) << tree.err;
    std::vector<std::string> rows = treeRows(tree);
    ASSERT_EQ(rows.size(), 16u);
    EXPECT_EQ(rows[0], "1 0 - FSAMPLE  MES( 2):質問室");
    EXPECT_EQ(rows[3], "4 44 　　┗00045 山田　太郎          Re^2:プリンタが動きません");
    EXPECT_EQ(rows[6], "7 117 　┣00119 鈴木　花子          Re:桜の便り");
    EXPECT_EQ(rows[7], "8 117 　┗00120 高橋　次郎          Re:桜の便り");

    // Show-all keeps every item; the lists of both forms end with the end node.
    ToolRun all = run({"titles", "--tree", "--all", KELM_SAMPLE_LOG});
    ASSERT_EQ(all.status, 0) << all.err;
    EXPECT_GT(all.lines().size(), rows.size());
    EXPECT_EQ(kindsOf(all).back(), 255);

    ToolRun id = run({"titles", "--id", "DEF05678", KELM_SAMPLE_LOG});
    ASSERT_EQ(id.status, 0) << id.err;
    EXPECT_EQ(kindsOf(id), (std::vector<int>{4, 4, 3, 2, 255}));
    EXPECT_EQ(run({"titles", "--id", "NOBODY", KELM_SAMPLE_LOG}).status, 1);
    EXPECT_EQ(run({"titles", "--id"}).status, 2);
}

TEST_F(KelmtoolTest, SearchListsWhatANarrowingByAndWouldList) {
    struct Case {
        std::vector<std::string> args;
        std::string last;  // the count line
        std::string first;
    } cases[] = {
        {{"プリンタ"},
         "5 items",
         "7\t2\t00043/00045 ABC01234  山田　太郎          プリンタが動きません"},
        // Half-width katakana finds the full-width form unless width is told apart.
        {{"ﾌﾟﾘﾝﾀ"},
         "5 items",
         "7\t2\t00043/00045 ABC01234  山田　太郎          プリンタが動きません"},
        {{"ﾌﾟﾘﾝﾀ", "--width"}, "0 items", ""},
        {{"ﾌﾟﾘﾝﾀ", "--titles"},
         "5 items",
         "7\t1\t00043/00045 ABC01234  山田　太郎          プリンタが動きません"},
        {{"ぷりんた", "--case"}, "0 items", ""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"search", KELM_SAMPLE_LOG};
        args.insert(args.end(), c.args.begin(), c.args.end());
        ToolRun r = run(args);
        ASSERT_EQ(r.status, 0) << r.err;
        std::vector<std::string> lines = r.lines();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), c.last) << c.args[0];
        if (!c.first.empty()) {
            EXPECT_EQ(lines.front(), c.first) << c.args[0];
        }
    }
    EXPECT_EQ(run({"search", KELM_SAMPLE_LOG}).status, 2);
}

TEST_F(KelmtoolTest, TextPrintsAnItemAsTheContentScreenHoldsIt) {
    std::string path = log("tabs.log",
                           u8"00001/00001 ABC01234  山田　太郎          題名\n"
                           u8"(01)  96/04/01 21:35\n"
                           u8"a\tb\n" +
                               std::u8string(100, u8'x') + u8"\n");
    // Without a forum menu before it the message gets a room heading only: it is item 2.
    ToolRun r = run({"text", path, "2"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.lines(), (std::vector<std::string>{"00001/00001 ABC01234  山田　太郎          題名",
                                                   "(01)  96/04/01 21:35", "a       b",
                                                   std::string(80, 'x'), std::string(20, 'x')}));
}

TEST_F(KelmtoolTest, TheProfileOfTheConfigDirectoryIsHonoured) {
    profile("TitleMode=1\r\n");
    ToolRun r = run({"titles", KELM_SAMPLE_LOG});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.lines()[6].substr(r.lines()[6].rfind('\t') + 1),
              "0004396/04/01  ABC01234  山田　太郎          プリンタが動きません");
}

TEST_F(KelmtoolTest, SeveralLogsAreOneDocumentWithDashX) {
    std::string a = log("a.log",
                        u8"MAIL>RA\n 1 鈴木　花子         DEF05678  04/01 19:02\n"
                        u8"   件名\n本文\n");
    std::string b = log("b.log",
                        u8"MAIL>RA\n 2 佐藤　一郎         GHI09012  04/02 08:00\n"
                        u8"   別件\n");
    ToolRun apart = run({"titles", a, b});
    EXPECT_EQ(kindsOf(apart), (std::vector<int>{129, 3, 255, 129, 3, 255}));
    ToolRun together = run({"titles", "--all", "-x", a, b});
    ASSERT_EQ(together.status, 0) << together.err;
    EXPECT_EQ(kindsOf(together), (std::vector<int>{129, 3, 127, 129, 3, 255}));
    EXPECT_EQ(together.lines()[2], "0\t127\t0840\t0\t0\t0\tID\t");
}

// Past the 500th the files are not opened, and the tool says how many it left out.
TEST_F(KelmtoolTest, FilesPastTheLimitAreCountedOutLoud) {
    std::vector<std::string> args = {"titles", "--quiet"};
    for (int i = 0; i < 502; ++i)
        args.push_back(log("f" + std::to_string(i) + ".log", u8"MAIL>RA\n"));
    ToolRun r = run(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "ﾌｧｲﾙが多すぎるので 2 個を読み込みませんでした\n");
    EXPECT_EQ(r.lines().size(), 500u);
}

TEST_F(KelmtoolTest, ExitStatusSaysWhatWentWrong) {
    std::string empty = logs.write("empty.log", "");
    std::string text = log("text.log", u8"ただの文章です。\n");
    std::string missing = logs.file("missing.log");
    const std::string cannotOpen =
        missing + "ﾌｧｲﾙがｵｰﾌﾟﾝできません\n" + std::strerror(ENOENT) + "\n";
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err;
    };
    const std::vector<Case> cases = {
        {{"titles", empty}, 1, empty + " にはﾛｸﾞﾃﾞｰﾀがありません\n"},
        {{"titles", text}, 1, text + " にはﾛｸﾞﾃﾞｰﾀがありません\n"},
        {{"titles", missing}, 2, cannotOpen},
        {{"text", missing, "1"}, 2, cannotOpen},
        {{"titles", KELM_SAMPLE_LOG, missing}, 2, cannotOpen},
        {{"text", KELM_SAMPLE_LOG, "99"}, 2, ""},
        {{"text", KELM_SAMPLE_LOG, "x"}, 2, ""},
        {{"titles"}, 2, ""},
        {{"titles", "--bogus", KELM_SAMPLE_LOG}, 2, ""},
        {{"list", KELM_SAMPLE_LOG}, 2, ""},
        {{}, 2, ""},
    };
    for (const Case& c : cases) {
        ToolRun r = run(c.args);
        EXPECT_EQ(r.status, c.status) << testing::PrintToString(c.args);
        if (!c.err.empty()) {
            EXPECT_EQ(r.err, c.err);
        } else {
            EXPECT_NE(r.err, "");
        }
    }
}

// The program's message says which file, the line below it why. Only a regular file is a log:
// a FIFO would hold the tool until something wrote to it, and a device may never end.
TEST_F(KelmtoolTest, WhatCannotBeOpenedIsRefusedWithItsReason) {
    const std::string fifo = logs.file("pipe.log");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::string path;
        std::string reason;
    };
    const std::string locked = log("locked.log", u8"MAIL>RA\n");
    ASSERT_EQ(::chmod(locked.c_str(), 0), 0);
    std::vector<Case> cases = {
        {logs.file("missing.log"), std::strerror(ENOENT)},
        {logs.path(), "通常のﾌｧｲﾙではありません"},
        {fifo, "通常のﾌｧｲﾙではありません"},
        {"/dev/null", "通常のﾌｧｲﾙではありません"},
    };
    // The superuser reads whatever the permissions say.
    if (::geteuid() != 0) cases.push_back({locked, std::strerror(EACCES)});
    for (const Case& c : cases) {
        ToolRun r = run({"titles", c.path});
        EXPECT_EQ(r.status, 2) << c.path;
        EXPECT_EQ(r.err, c.path + "ﾌｧｲﾙがｵｰﾌﾟﾝできません\n" + c.reason + "\n");
    }
    // Nor is any other file the tool reads.
    EXPECT_EQ(run({"titles", "--env", fifo, KELM_SAMPLE_LOG}).status, 2);
}

// Logs of any bytes load to their end through the real recognizer: binary noise, a line that
// never ends, a log cut inside a double-byte character.
TEST_F(KelmtoolTest, BadLogsLoadWithoutHarm) {
    std::mt19937 random(11);
    std::string noise(std::size_t{512} * 1024, '\0');
    for (char& c : noise) c = static_cast<char>(random());
    std::string endless =
        cp932(u8"00001/00001 ABC01234  山田　太郎          題名\n(01)  96/04/01\n");
    for (int i = 0; i < 100000; ++i) endless += cp932(u8"あ");
    std::ifstream in(KELM_SAMPLE_LOG, std::ios::binary);
    std::string sample((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(sample.size(), 3u);
    const std::vector<std::string> contents = {
        noise, endless, std::string(300000, 'a'),
        sample.substr(0, sample.size() - 3),  // the last character's lead byte stays
    };
    for (std::size_t i = 0; i < contents.size(); ++i) {
        ToolRun r = run({"titles", "--all", logs.write("bad.log", contents[i])});
        EXPECT_TRUE(r.status == 0 || r.status == 1) << i << ": " << r.status << r.err;
    }
}

TEST_F(KelmtoolTest, WithoutEndModeANoDataLogIsOnlyAnExitStatus) {
    profile("EndMode=0\r\n");
    ToolRun r = run({"titles", logs.write("empty.log", "")});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "");
}

std::string sampleLog() {
    std::ifstream in(KELM_SAMPLE_LOG, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each listed line but the separators, with its seqNo dropped: kind, flags, numbers, sender
// and title. A list restored from the unread memory makes its separators again only between
// two messages, so they are left out of the comparison.
std::vector<std::string> withoutSeqNos(const std::vector<std::string>& lines) {
    std::vector<std::string> rows;
    for (const std::string& line : lines) {
        std::string row = line.substr(line.find('\t'));
        if (!row.starts_with("\t254\t")) rows.push_back(row);
    }
    return rows;
}

// Marked read and closed, the log opens again from its unread memory with those marks and
// the same titles, in the full and in the short form.
TEST_F(KelmtoolTest, ReadMarksSurviveTheCloseAndTheNextOpen) {
    for (const char* form : {"Tagmode2=0\r\n", "Tagmode2=1\r\n"}) {
        profile("Tagmode=1\r\nEndMode=1\r\n" + std::string(form));
        std::remove(logs.file("S.ZEB").c_str());
        std::string path = logs.write("S.LOG", sampleLog());
        ToolRun before = run({"titles", path});
        ToolRun read = run({"read", path, "--mark", "7,8,25"});
        ASSERT_EQ(read.status, 0) << read.err;
        ToolRun after = run({"titles", path});
        ASSERT_EQ(after.status, 0) << after.err;
        std::vector<std::string> expected = before.lines();
        for (std::size_t i : {6, 7, 24}) expected[i].replace(expected[i].find("\t000"), 4, "\t001");
        EXPECT_EQ(withoutSeqNos(after.lines()), withoutSeqNos(expected)) << form;
        EXPECT_EQ(logs.read("S.LOG"), sampleLog()) << form;
    }
}

// A log unpacked from an old archive keeps its CP932 name on disk: it opens, its unread memory
// lies beside it under a name of the same bytes, and messages show the name legibly.
TEST_F(KelmtoolTest, ALogWithACp932NameOnDiskIsReadAndRemembered) {
    profile("Tagmode=1\r\nEndMode=1\r\n");
    const std::string path = logs.writeNative(cp932(u8"日記.log"), sampleLog());
    ToolRun before = run({"titles", path});
    ASSERT_EQ(before.status, 0) << before.err;
    EXPECT_EQ(before.lines(), run({"titles", KELM_SAMPLE_LOG}).lines());
    ToolRun read = run({"read", path, "--mark", "7"});
    ASSERT_EQ(read.status, 0) << read.err;
    EXPECT_NE(logs.readNative(cp932(u8"日記.ZEB")), "");
    ToolRun after = run({"titles", path});
    ASSERT_EQ(after.status, 0) << after.err;
    std::vector<std::string> expected = before.lines();
    expected[6].replace(expected[6].find("\t000"), 4, "\t001");
    EXPECT_EQ(withoutSeqNos(after.lines()), withoutSeqNos(expected));

    ToolRun missing = run({"titles", logs.path() + "/" + cp932(u8"無い.log")});
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.err,
              logs.path() + "/無い.logﾌｧｲﾙがｵｰﾌﾟﾝできません\n" + std::strerror(ENOENT) + "\n");
}

// A rewrite drops the deleted items and nothing else: the old log is kept as S.SAV, bytes
// appended after the load stay at the end, and the memory gives the same list again.
TEST_F(KelmtoolTest, RewriteDropsTheDeletedItems) {
    profile("Tagmode=1\r\nEditMode=1\r\n");
    const std::string appended = cp932(u8"ログの後に書き足された行\r\n");
    std::string path = logs.write("S.LOG", sampleLog() + appended);
    ToolRun before = run({"titles", path});
    ToolRun rewrite = run({"rewrite", path, "--delete", "8,21"});
    ASSERT_EQ(rewrite.status, 0) << rewrite.err;
    EXPECT_EQ(logs.read("S.SAV"), sampleLog() + appended);
    const std::string after = logs.read("S.LOG");
    EXPECT_LT(after.size(), sampleLog().size());
    EXPECT_TRUE(after.ends_with(appended));
    std::vector<std::string> lines = before.lines();
    lines.erase(lines.begin() + 20);
    lines.erase(lines.begin() + 7);
    const std::vector<std::string> expected = withoutSeqNos(lines);
    ToolRun reopened = run({"titles", path});
    ASSERT_EQ(reopened.status, 0) << reopened.err;
    EXPECT_EQ(withoutSeqNos(reopened.lines()), expected);
    // A full scan of the rewritten log finds the same list.
    profile("Tagmode=0\r\n");
    EXPECT_EQ(withoutSeqNos(run({"titles", path}).lines()), expected);
}

TEST_F(KelmtoolTest, RewriteAndReadRefuseWhatTheyCannotDo) {
    std::string path = logs.write("S.LOG", sampleLog());
    const std::vector<std::vector<std::string>> cases = {
        {"rewrite", path},
        {"rewrite", path, "--mark", "1"},
        {"rewrite", path, "--delete", "1,,2"},
        {"rewrite", path, "--delete", "0"},
        {"rewrite", path, "--delete", "99"},
        {"read", path, "--mark", "x"},
        {"read", logs.file("missing.log"), "--mark", "1"},
    };
    for (const std::vector<std::string>& args : cases) {
        EXPECT_EQ(run(args).status, 2) << testing::PrintToString(args);
        EXPECT_EQ(logs.read("S.LOG"), sampleLog());
    }
}

// A rewrite that did not happen is no success: the log stays as it was, the message says
// why, and the status is not 0.
TEST_F(KelmtoolTest, ARewriteThatDidNotHappenFails) {
    struct Case {
        const char* name;
        std::string keys;
        bool heldOpen;  // by a terminal in another process
        const char* says;
    };
    const Case cases[] = {
        {"missing backup directory", "EditMode=1\r\nBakDir=" + logs.file("missing") + "/\r\n",
         false, "書き込みに失敗"},
        {"a terminal holds the log open", "", true, "他のﾌﾟﾛｸﾞﾗﾑが書き込み中"},
    };
    for (const Case& c : cases) {
        profile(c.keys);
        const std::string path = logs.write("S.LOG", sampleLog());
        const std::string stop = logs.file("stop");
        std::remove(stop.c_str());
        if (c.heldOpen) {
            // It gives up by itself after a minute, should the test stop before telling it.
            const std::string holder = "sh -c 'exec 3>>" + path + "; : >" + logs.file("ready") +
                                       "; i=0; while [ ! -e " + stop +
                                       " ] && [ $i -lt 6000 ]; do sleep 0.01; i=$((i+1)); "
                                       "done' >/dev/null 2>&1 &";
            ASSERT_EQ(std::system(holder.c_str()), 0);
            for (int wait = 0; wait < 10000 && !std::ifstream(logs.file("ready")).good(); ++wait)
                ::usleep(1000);
        }
        ToolRun r = run({"rewrite", path, "--delete", "8"});
        logs.write("stop", "");
        EXPECT_NE(r.status, 0) << c.name;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.name << ": " << r.err;
        EXPECT_EQ(logs.read("S.LOG"), sampleLog()) << c.name;
    }
}

// The texts of sample items 7 (a forum message) and 19 (a library entry), as they stand in the
// log, and the first item, which is current when the log opens.
const std::u8string kMessage7 =
    u8"00043/00045 ABC01234  山田　太郎          プリンタが動きません\n"
    u8"(02)  96/04/01 21:35\n"
    u8"新しいプリンタをつないだのですが、印刷を始めると\n"
    u8"何も出てこないまま止まってしまいます。\n"
    u8"ドライバは付属のディスクから入れました。どなたか\n"
    u8"お知恵を貸してください。\n"
    u8"\n";
const std::u8string kEntry19 =
    u8"   2  96/04/01     3210Bytes  DEF05678  PORTCHK.LZH   ポート確認\n\n";
const std::u8string kOpening =
    u8" Enter User ID  >ABC01234\n Password       >\n\nWelcome to NIFTY-Serve\n"
    u8"前回LOG OUT 96/03/31 23:12\n\n";

// An environment file whose copy header names the section ($O) and whose footer closes the
// run, without the clock, so that the bytes of a copy are known.
constexpr std::u8string_view kOutputEnvironment =
    u8";1.60 test\n複写・切り出し\n1ｺﾏﾝﾄﾞ=\n2ﾍｯﾀﾞ=見出し $O\n3ﾌｯﾀ=以上\nEND\n"
    u8"タイトル出力=一覧\n";

TEST_F(KelmtoolTest, CopyWritesTheItemsAsTheWindowWould) {
    const std::string env = logs.write("out.cfg", crlfCp932(kOutputEnvironment));
    struct Case {
        const char* name;
        std::vector<std::string> args;  // after LOG and --to FILE
        std::string before;             // the destination's bytes beforehand; none when empty
        std::string destination;
        std::string expected;
    };
    const std::string message7 = crlfCp932(kMessage7);
    const Case cases[] = {
        {"one header per section and the footer once",
         {"7", "19"},
         "",
         "out.txt",
         crlfCp932(
             u8"見出し - FSAMPLE  MES( 2):質問室\n" + kMessage7 +
             u8"見出し - FSAMPLE  LIB( 1):   1 ツール (  12)  96/04/01  プリンタ関連ツール\n" +
             kEntry19 + u8"以上\n")},
        {"no item named: the current one", {"--no-header"}, "", "out.txt", crlfCp932(kOpening)},
        {"appended over a final Ctrl-Z",
         {"7", "--no-header"},
         crlfCp932(u8"前の行\n") + "\x1a",
         "out.txt",
         crlfCp932(u8"前の行\n") + message7},
        {"overwritten", {"7", "--no-header", "--overwrite"}, "old\r\n", "out.txt", message7},
        {"three missing directories made", {"7", "--no-header"}, "", "a/b/c/out.txt", message7},
    };
    for (const Case& c : cases) {
        test::TempDir out;
        if (!c.before.empty()) out.write(c.destination, c.before);
        std::vector<std::string> args = {
            "copy", KELM_SAMPLE_LOG, "--to", out.file(c.destination), "--env", env};
        args.insert(args.end(), c.args.begin(), c.args.end());
        ToolRun r = run(args);
        EXPECT_EQ(r.status, 0) << c.name << ": " << r.err;
        EXPECT_EQ(out.read(c.destination), c.expected) << c.name;
    }
}

// A cut writes what a copy writes, and the close that follows drops the items from the log.
TEST_F(KelmtoolTest, CutWritesTheItemsAndTheCloseDropsThem) {
    profile("Tagmode=1\r\nEditMode=1\r\n");
    const std::string path = logs.write("S.LOG", sampleLog());
    ToolRun before = run({"titles", path});
    ASSERT_EQ(run({"copy", path, "8", "21", "--to", logs.file("copy.txt")}).status, 0);
    ToolRun cut = run({"copy", path, "8", "21", "--cut", "--to", logs.file("cut.txt")});
    ASSERT_EQ(cut.status, 0) << cut.err;
    EXPECT_NE(logs.read("cut.txt"), "");
    EXPECT_EQ(logs.read("cut.txt"), logs.read("copy.txt"));
    std::vector<std::string> lines = before.lines();
    lines.erase(lines.begin() + 20);
    lines.erase(lines.begin() + 7);
    EXPECT_EQ(withoutSeqNos(run({"titles", path}).lines()), withoutSeqNos(lines));
}

// The title line, then every listed title as the list shows it.
TEST_F(KelmtoolTest, TitlesOutWritesTheTitleList) {
    const std::string env = logs.write("out.cfg", crlfCp932(kOutputEnvironment));
    ToolRun r = run({"titles-out", KELM_SAMPLE_LOG, "--to", logs.file("titles.txt"), "--env", env});
    ASSERT_EQ(r.status, 0) << r.err;
    std::string expected = crlfCp932(u8"一覧\n");
    for (const std::string& line : run({"titles", KELM_SAMPLE_LOG}).lines())
        if (!line.starts_with("0\t") && line.find("\t255\t") == std::string::npos)
            expected +=
                cp932(std::u8string(line.begin() + line.rfind('\t') + 1, line.end())) + "\r\n";
    EXPECT_EQ(logs.read("titles.txt"), expected);
    // A second run appends, unless it overwrites.
    const std::vector<std::string> again = {
        "titles-out", KELM_SAMPLE_LOG, "--to", logs.file("titles.txt"), "--env", env};
    ASSERT_EQ(run(again).status, 0);
    EXPECT_EQ(logs.read("titles.txt"), expected + expected);
    std::vector<std::string> overwrite = again;
    overwrite.push_back("--overwrite");
    ASSERT_EQ(run(overwrite).status, 0);
    EXPECT_EQ(logs.read("titles.txt"), expected);
}

// The sample log under a name with a blank, message 7's subject one a shell would run.
constexpr std::string_view kShellSubject = "$(id); rm -rf ~ `x` \"q\"";

std::string logWithShellTitle(const test::TempDir& dir) {
    std::string text = test::sampleLog();
    const std::string subject = cp932(u8"プリンタが動きません");
    text.replace(text.find(subject), subject.size(), kShellSubject);
    return dir.write("MY LOG.LOG", text);
}

// The section holds the fifteen commands in their order.
constexpr std::u8string_view kCommandEnvironment =
    u8";1.60 test\n利用者コマンド\n1=show $f $T\n2=$d edit $f\n3=@only\n"
    u8"4=kelm-record-command append $f\n5=kelm-no-such-program $f\n6=\n7=\n8=\n9=\n"
    u8"A=ten $c\nB=\nC=\nD=\nE=\nF=\nEND\n";

// What a shell would make of the title or the path is nothing: each code is one argument.
TEST_F(KelmtoolTest, RunCommandDryRunShowsTheArgumentsOneALine) {
    const std::string env = logs.write("cmd.cfg", crlfCp932(kCommandEnvironment));
    const std::string path = logWithShellTitle(logs);
    ToolRun r = run({"run-command", path, "7", "1", "--dry-run", "--env", env});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.lines(), (std::vector<std::string>{"show", path,
                                                   "00043/00045 ABC01234  山田　太郎          " +
                                                       std::string(kShellSubject)}));
    for (const char* command : {"A", "10"}) {
        ToolRun ten = run({"run-command", path, "7", command, "--dry-run", "--env", env});
        EXPECT_EQ(ten.lines(), (std::vector<std::string>{"ten", "43"})) << command;
    }
}

TEST_F(KelmtoolTest, RunCommandStartsTheProgramAndTellsWhatItDidToTheLog) {
    const std::string env = logs.write("cmd.cfg", crlfCp932(kCommandEnvironment));
    const std::string path = logWithShellTitle(logs);
    const char* oldPath = std::getenv("PATH");
    const std::string savedPath = oldPath != nullptr ? oldPath : "";
    ::setenv("PATH", (std::string(KELM_FIXTURE_DIR) + "/commands:" + savedPath).c_str(), 1);
    ::setenv("KELM_COMMAND_RECORD", logs.file("record").c_str(), 1);
    ToolRun r = run({"run-command", path, "7", "4", "--env", env});
    ::setenv("PATH", savedPath.c_str(), 1);
    ::unsetenv("KELM_COMMAND_RECORD");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(logs.read("record"), "append" + std::string(1, '\0') + path + '\0');
    EXPECT_NE(r.err.find(path + " ﾌｧｲﾙが変更されたので，読み直します"), std::string::npos) << r.err;
}

// A command that does not start, or needs the window to edit its line, or starts nothing,
// or a command number out of the list, fails with a word why.
TEST_F(KelmtoolTest, RunCommandThatCannotRunFails) {
    const std::string env = logs.write("cmd.cfg", crlfCp932(kCommandEnvironment));
    struct Case {
        std::vector<std::string> args;  // after LOG
        std::string message;
    };
    const Case cases[] = {
        {{"7", "5"}, "kelmtool: cannot start kelm-no-such-program"},
        {{"7", "2"}, "kelmtool: user command 2 has its line edited ($d)"},
        {{"7", "3", "--dry-run"}, "kelmtool: user command 3 starts nothing"},
        {{"7", "6", "--dry-run"}, "kelmtool: user command 6 starts nothing"},
        {{"99", "1", "--dry-run"}, "kelmtool: no item 99"},
        {{"7", "0"}, "usage:"},
        {{"7", "16"}, "usage:"},
        {{"7", "G"}, "usage:"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"run-command", KELM_SAMPLE_LOG, "--env", env};
        args.insert(args.end(), c.args.begin(), c.args.end());
        ToolRun r = run(args);
        EXPECT_EQ(r.status, 2) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

// "PRT" prints to standard output (UTF-8, as the tool shows all text), through a private file
// that is gone afterwards.
TEST_F(KelmtoolTest, PrtPrintsToStandardOutput) {
    const std::string env = logs.write("out.cfg", crlfCp932(kOutputEnvironment));
    test::TempDir temporary;
    ToolRun r = run({"copy", KELM_SAMPLE_LOG, "7", "--to", "PRT", "--env", env}, temporary.path());
    ASSERT_EQ(r.status, 0) << r.err;
    // The header and footer of a copy are printed with it.
    std::string expected;
    for (char8_t c : u8"見出し - FSAMPLE  MES( 2):質問室\n" + kMessage7 + u8"以上\n")
        expected += c == u8'\n' ? "\r\n" : std::string(1, static_cast<char>(c));
    EXPECT_EQ(r.out, expected);
    EXPECT_TRUE(std::filesystem::is_empty(temporary.path()));
}

// Post templates for forum messages (kind 4) in the first post type, without the clock.
constexpr std::u8string_view kPostEnvironment =
    u8";1.60 test\n発言１ヘッダ\n4=== $c\nEND\n発言１フッタ\n4=--\nEND\n"
    u8"発言１メッセ\n4=> $e2\nEND\n発言１ﾌｧｲﾙ名\n4=P$L.TXT\nEND\n";

// The draft is written as 発言 writes it, under the name proposed unless --to names one, and
// its path printed; a type without an entry for the item writes the text alone.
TEST_F(KelmtoolTest, PostWritesTheDraftAndPrintsItsPath) {
    const std::string env = logs.write("post.cfg", crlfCp932(kPostEnvironment));
    test::TempDir out;
    profile("HatuDir=" + out.path() + "/\r\n");
    ToolRun r = run({"post", KELM_SAMPLE_LOG, "7", "--env", env});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, out.file("P001.TXT") + "\n");
    std::u8string quoted = u8"== 43\n";
    const std::u8string_view body =
        std::u8string_view(kMessage7).substr(kMessage7.find(u8"新しい"));
    for (std::size_t at = 0; at < body.size();) {
        const std::size_t end = body.find(u8'\n', at) + 1;
        quoted += u8"> " + std::u8string(body.substr(at, end - at));
        at = end;
    }
    EXPECT_EQ(out.read("P001.TXT"), crlfCp932(quoted + u8"--\n"));

    r = run(
        {"post", KELM_SAMPLE_LOG, "7", "--type", "2", "--to", out.file("two.txt"), "--env", env});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, out.file("two.txt") + "\n");
    EXPECT_EQ(out.read("two.txt"), crlfCp932(kMessage7));
}

// What could not be written, in full or at all, is no success; the message says why.
TEST_F(KelmtoolTest, OutputThatDidNotHappenFails) {
    const std::string out = logs.file("out.txt");
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    const Case cases[] = {
        {{"copy", KELM_SAMPLE_LOG, "7", "--to", logs.path()}, "ﾌｧｲﾙのｵｰﾌﾟﾝに失敗"},
        {{"copy", KELM_SAMPLE_LOG, "7", "--to", "/dev/full"}, "ﾌｧｲﾙの書き出し失敗"},
        {{"copy", KELM_SAMPLE_LOG, "7", "99", "--to", out}, "no item 99"},
        {{"copy", KELM_SAMPLE_LOG, "x", "--to", out}, "usage"},
        {{"copy", KELM_SAMPLE_LOG, "7"}, "usage"},
        {{"copy", logs.file("missing.log"), "--to", out}, "ｵｰﾌﾟﾝできません"},
        {{"titles-out", KELM_SAMPLE_LOG, "7", "--to", out}, "usage"},
        {{"titles-out", KELM_SAMPLE_LOG, "--cut", "--to", out}, "usage"},
        {{"titles-out", KELM_SAMPLE_LOG, "--to", logs.path()}, "ﾌｧｲﾙのｵｰﾌﾟﾝに失敗"},
        {{"titles-out", KELM_SAMPLE_LOG, "--to", "/dev/full"}, "ﾌｧｲﾙの書き出し失敗"},
        {{"post", KELM_SAMPLE_LOG, "7", "--to", logs.path()}, "ﾌｧｲﾙのｵｰﾌﾟﾝに失敗"},
        {{"post", KELM_SAMPLE_LOG, "99", "--to", out}, "no item 99"},
        {{"post", KELM_SAMPLE_LOG, "7", "--type", "19", "--to", out}, "usage"},
        {{"post", KELM_SAMPLE_LOG, "--to", out}, "usage"},
    };
    for (const Case& c : cases) {
        ToolRun r = run(c.args);
        EXPECT_EQ(r.status, 2) << testing::PrintToString(c.args);
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_FALSE(std::ifstream(out).good()) << testing::PrintToString(c.args);
    }
}

}  // namespace
}  // namespace kelm

namespace kelm {
namespace {

// The words of a line with every run of spaces (full-width ones too) as one space:
// pdftotext spaces words by their positions on the page.
std::string words(std::string_view line) {
    std::string out;
    bool space = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const bool wide = line.substr(i, 3) == "\u3000";
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\f' || wide) {
            space = !out.empty();
            if (wide) i += 2;
            continue;
        }
        if (space) out += ' ';
        space = false;
        out += line[i];
    }
    return out;
}

std::string commandOutput(const std::string& command) {
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return out;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, n);
    ::pclose(pipe);
    return out;
}

int pdfPages(const std::string& pdf) {
    const std::string info = commandOutput("pdfinfo " + shellQuoted(pdf));
    const std::size_t at = info.find("Pages:");
    return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
}

// The non-empty lines of one page, as words.
std::vector<std::string> pdfLines(const std::string& pdf, int page) {
    const std::string n = std::to_string(page);
    std::istringstream text(
        commandOutput("pdftotext -layout -f " + n + " -l " + n + " " + shellQuoted(pdf) + " -"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);) {
        if (!words(line).empty()) lines.push_back(words(line));
    }
    return lines;
}

std::vector<std::string> nonEmpty(const std::vector<std::string>& lines) {
    std::vector<std::string> kept;
    for (const std::string& line : lines) {
        if (!words(line).empty()) kept.push_back(words(line));
    }
    return kept;
}

// The title column of a listing row.
std::string titleOf(const std::string& row) {
    return words(row.substr(row.rfind('\t') + 1));
}

// The expected lines come from the tool's own text and titles verbs over the same log; no
// environment file, so no separator is printed between the items.
TEST_F(KelmtoolTest, PrintPutsTheItemsNamedIntoAPdf) {
    profile("CFGfile=" + config.file("none.cfg") + "\r\n");
    const std::vector<std::string> first = nonEmpty(run({"text", KELM_SAMPLE_LOG, "7"}).lines());
    const std::vector<std::string> last = nonEmpty(run({"text", KELM_SAMPLE_LOG, "8"}).lines());
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(last.empty());
    const std::string pdf = logs.file("items.pdf");
    ToolRun r = run({"print", KELM_SAMPLE_LOG, "7", "8", "--pdf", pdf});
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(pdfPages(pdf), 1);
    const std::vector<std::string> printed = pdfLines(pdf, 1);
    ASSERT_FALSE(printed.empty());
    EXPECT_EQ(printed.front(), first.front());
    EXPECT_EQ(printed.back(), last.back());
    EXPECT_EQ(printed.size(), first.size() + last.size());
}

TEST_F(KelmtoolTest, PrintTitlesRunOverPagesWithTheirHeader) {
    // Wide margins at the top and the bottom: a few lines a page, each title on one line.
    profile("CFGfile=" + config.file("none.cfg") +
            "\r\nPrtSize=14\r\nPrttop=120\r\nPrtbtm=120\r\nPrtpage=1\r\n");
    const std::vector<std::string> rows = run({"titles", KELM_SAMPLE_LOG}).lines();
    ASSERT_GT(rows.size(), 2u);
    const std::string pdf = logs.file("titles.pdf");
    ToolRun r = run({"print", KELM_SAMPLE_LOG, "--titles", "--pdf", pdf});
    ASSERT_EQ(r.status, 0) << r.err;
    const int pages = pdfPages(pdf);
    ASSERT_GT(pages, 1);
    const std::vector<std::string> firstPage = pdfLines(pdf, 1);
    const std::vector<std::string> lastPage = pdfLines(pdf, pages);
    ASSERT_GE(firstPage.size(), 2u);
    EXPECT_EQ(firstPage[0], "Page 1");
    EXPECT_EQ(firstPage[1], titleOf(rows.front()));
    EXPECT_EQ(lastPage.front(), "Page " + std::to_string(pages));
    // The end node closes the listing; it is no title to print.
    EXPECT_EQ(lastPage.back(), titleOf(rows[rows.size() - 2]));
}

TEST_F(KelmtoolTest, PrintRefusesWhatItCannotDo) {
    const std::string pdf = logs.file("none.pdf");
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"print", KELM_SAMPLE_LOG},
          std::vector<std::string>{"print", KELM_SAMPLE_LOG, "9999", "--pdf", pdf},
          std::vector<std::string>{"print", "--pdf", pdf}}) {
        EXPECT_EQ(run(args).status, 2) << args.size();
    }
}

// print is handed to kelmtool-print beside kelmtool; without it kelmtool says so and fails.
TEST_F(KelmtoolTest, PrintWithoutItsHelperFails) {
    test::TempDir alone;
    const std::string tool = alone.file("kelmtool");
    std::filesystem::copy_file(KELMTOOL, tool);
    const std::string command = shellQuoted(tool) + " print " + shellQuoted(KELM_SAMPLE_LOG) +
                                " --pdf " + shellQuoted(alone.file("out.pdf")) + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buffer[512];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, n);
    const int status = ::pclose(pipe);
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 2);
    EXPECT_NE(out.find("cannot start " + alone.file("kelmtool-print")), std::string::npos) << out;
}

}  // namespace
}  // namespace kelm

namespace kelm {
namespace {

constexpr std::u8string_view kOrganizeEnvironment =
    u8";1.60 test\nログ整理出力ﾌｧｲﾙ設定(大分類)\n004=$F.LOG\n000=\nEND\n"
    u8"ログ整理出力ﾌｧｲﾙ設定(詳細分類)\n004=$F/MES$M.LOG\n000=\nEND\n";

// Each file written, with its items; the log goes as LogEndMode says only when all was filed.
TEST_F(KelmtoolTest, OrganizeFilesTheLogAsABatchRunWould) {
    const std::string env = logs.write("org.cfg", crlfCp932(kOrganizeEnvironment));
    test::TempDir out;
    const std::string path = logs.write("S.LOG", test::sampleLog());
    ToolRun coarse = run({"organize", path, "--mode", "coarse", "--out", out.path(), "--env", env});
    ASSERT_EQ(coarse.status, 0) << coarse.err;
    EXPECT_EQ(coarse.lines(), std::vector<std::string>{out.file("FSAMPLE.LOG") + "\t6"});
    ToolRun detailed =
        run({"organize", path, "--env", env, "--mode", "detailed", "--out", out.path()});
    ASSERT_EQ(detailed.status, 0) << detailed.err;
    EXPECT_EQ(detailed.lines(), (std::vector<std::string>{out.file("FSAMPLE/MES02.LOG") + "\t3",
                                                          out.file("FSAMPLE/MES03.LOG") + "\t3"}));
    EXPECT_EQ(out.read("FSAMPLE.LOG").find(out.read("FSAMPLE/MES02.LOG")), 0u);
    EXPECT_TRUE(std::filesystem::exists(path)) << "LogEndMode 0 leaves the log";

    // A destination in the way is named and skipped, and the log stays whatever LogEndMode
    // says.
    profile("LogEndMode=1\r\n");
    std::filesystem::create_directories(out.file("blocked/FSAMPLE.LOG"));
    ToolRun blocked =
        run({"organize", path, "--mode", "coarse", "--out", out.file("blocked"), "--env", env});
    EXPECT_EQ(blocked.status, 2);
    EXPECT_NE(blocked.err.find(out.file("blocked/FSAMPLE.LOG")), std::string::npos) << blocked.err;
    EXPECT_TRUE(std::filesystem::exists(path));
    ASSERT_EQ(run({"organize", path, "--mode", "coarse", "--out", out.path(), "--env", env}).status,
              0);
    EXPECT_FALSE(std::filesystem::exists(path)) << "a clean run deletes it";

    EXPECT_EQ(run({"organize", path, "--out", out.path()}).status, 2) << "no mode";
    EXPECT_EQ(run({"organize", "--mode", "coarse"}).status, 2) << "no log";
}

}  // namespace
}  // namespace kelm
