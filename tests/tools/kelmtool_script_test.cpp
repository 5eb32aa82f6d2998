// kelmtool with a script file and an environment file, as the program starts with -l, -L and
// a CFGfile.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "support/fixtures.h"

namespace kelm {
namespace {

// The status stays -1 when the pipe cannot be opened or the shell does not exit normally.
struct ToolRun {
    int status = -1;
    std::vector<std::string> lines;  // UTF-8
    std::string err;
};

// Single quotes keep the shell from expanding anything inside. A quote within the word closes the
// quoting, adds an escaped quote and opens it again, so it's becomes 'it'\''s'.
std::string shellWord(std::string_view arg) {
    std::string q = "'";
    for (char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

class KelmtoolScript : public ::testing::Test {
protected:
    ToolRun run(const std::vector<std::string>& args) {
        // The tool runs inside dir, so a bare name such as none.cfg is looked up there. The
        // profile directory is set for this one command only and leaves the test's own environment
        // alone.
        std::string command = "cd " + shellWord(dir.path()) +
                              " && KELM_CONFIG_DIR=" + shellWord(config.path()) + " " +
                              shellWord(KELMTOOL);
        for (const std::string& arg : args) command += " " + shellWord(arg);
        // popen with "r" carries standard output only, so standard error goes through a file. It
        // lies in config, apart from the logs and scripts in dir.
        command += " 2>" + shellWord(config.file("stderr"));
        ToolRun r;
        std::string out;
        FILE* pipe = ::popen(command.c_str(), "r");
        if (!pipe) return r;
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            out.append(buffer, n);
        int status = ::pclose(pipe);
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);) r.lines.push_back(line);
        r.err = config.read("stderr");
        return r;
    }

    std::string fixture(std::string_view name) {
        return dir.write(name, test::fixtureText("recognizer/" + std::string(name)));
    }

    // Reads the number after the first tab, and stoi stops at the tab that follows it. A row
    // beginning 3, 130, 0000 gives 130. A line without a number there throws and fails the test.
    static std::vector<int> kindsOf(const ToolRun& r) {
        std::vector<int> kinds;
        for (const std::string& line : r.lines)
            kinds.push_back(std::stoi(line.substr(line.find('\t') + 1)));
        return kinds;
    }

    test::TempDir config;
    test::TempDir dir;
};

TEST_F(KelmtoolScript, SwitchModeListsTheOtherService) {
    std::string script = fixture("script_kumo.scp");
    ToolRun r = run({"titles", "--script", script, "--mode", "switch", fixture("script_kumo.log")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(kindsOf(r), (std::vector<int>{200, 4, 4, 254, 4, 200, 254, 4, 201, 3, 255}));
    EXPECT_NE(r.lines[1].find("0012 24/01/02 太郎     はじめまして"), std::string::npos);
    EXPECT_EQ(r.err, "");
}

TEST_F(KelmtoolScript, AddModeListsBothRecognizersNodes) {
    std::string log = fixture("script_add.log");
    std::vector<int> builtIn = kindsOf(run({"titles", log}));
    ToolRun r = run({"titles", log, "--mode", "add", "--script", fixture("script_add.scp")});
    ASSERT_EQ(r.status, 0) << r.err;
    // The script's one extra node, of kind 150, belongs at index 6, the seventh row. All the other
    // rows must match the built-in run in kind and order.
    builtIn.insert(builtIn.begin() + 6, 150);
    EXPECT_EQ(kindsOf(r), builtIn);
}

TEST_F(KelmtoolScript, NamedFilesThatCannotBeUsedEndTheRun) {
    std::string log = fixture("script_add.log");
    ToolRun env = run({"titles", "--env", "none.cfg", log});
    EXPECT_EQ(env.status, 2);
    EXPECT_EQ(env.err, "none.cfg 環境ﾌｧｲﾙが見つかりません\n");
    ToolRun script = run({"titles", "--script", "none.scp", log});
    EXPECT_EQ(script.status, 2);
    // Named as the program names it after -l: made absolute against the working directory.
    EXPECT_EQ(script.err, dir.file("none.scp") + "ﾌｧｲﾙがｵｰﾌﾟﾝできません\n");
    EXPECT_TRUE(script.lines.empty());
    // A mode without a script, an unknown mode and an option lacking its value are each refused
    // with status 2.
    EXPECT_EQ(run({"titles", "--mode", "add", log}).status, 2);
    EXPECT_EQ(run({"titles", "--script", "x.scp", "--mode", "both", log}).status, 2);
    EXPECT_EQ(run({"titles", log, "--env"}).status, 2);
}

TEST_F(KelmtoolScript, AMissingProfileEnvironmentIsPassedOverInSilence) {
    // Unlike a file named with --env, which ends the run when missing, one named only by the
    // profile is optional.
    config.write("dazedur.ini", "[DazeDur Setup]\r\nCFGfile=missing.cfg\r\n");
    ToolRun r = run({"titles", fixture("script_add.log")});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
}

TEST_F(KelmtoolScript, TheEnvironmentGivesCutTableAndOpeningLines) {
    std::string log = fixture("forum_narrow.log");
    // The cut table holds one entry, the text 本文です, and the opening lines hold 1995. The first
    // shortens an item's text and the second adds a row to the title list, so each can be checked
    // separately.
    std::string cfg = dir.write(
        "kelm.cfg",
        test::cp932(u8";1.60 test\r\nカット=1\r\n1本文です\r\nEND\r\nﾌｫｰﾗﾑ開始行\r\n1995\r\n"));
    std::vector<int> plain = kindsOf(run({"titles", log}));
    ToolRun listed = run({"titles", "--env", cfg, log});
    ASSERT_EQ(listed.status, 0) << listed.err;
    // The run without an environment shows that kind 39 comes from the opening-line section and
    // not from the log alone.
    EXPECT_EQ(std::count(plain.begin(), plain.end(), 39), 0);
    ASSERT_EQ(kindsOf(listed)[1], 39);
    EXPECT_NE(listed.lines[1].find("1995年1月1日"), std::string::npos);

    // The profile's CFGfile is read when it exists.
    config.write("dazedur.ini", "[DazeDur Setup]\r\nCFGfile=" + cfg + "\r\n");
    // No --env here, so the cut table can only come through the profile just written.
    std::vector<std::string> withCut = run({"text", log, "4"}).lines;
    // Keeps the opening-line section and leaves out only the cut table, so item 4 is the same item
    // in both runs and the single line of difference is the cut one.
    std::string noCut =
        dir.write("nocut.cfg", test::cp932(u8";1.60 test\r\nﾌｫｰﾗﾑ開始行\r\n1995\r\n"));
    std::vector<std::string> withoutCut = run({"text", "--env", noCut, log, "4"}).lines;
    EXPECT_EQ(withoutCut.size(), withCut.size() + 1);
    for (const std::string& line : withCut) EXPECT_EQ(line.find("本文です"), std::string::npos);
}

}  // namespace
}  // namespace kelm
