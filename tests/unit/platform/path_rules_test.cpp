/*
 * Checks the path rules on plain strings: making paths absolute within a length limit, comparing
 * them, splitting them and shortening them for display. Apart from the current directory, which a
 * relative path is joined to, nothing here depends on the disk.
 */
#include "platform/path_rules.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "support/fixtures.h"

namespace kelm {
namespace {

TEST(PosixPathRules, MakeAbsoluteKeepsCaseAndNormalizes) {
    PosixPathRules rules;
    struct Case {
        std::string in;
        std::string out;
    } cases[] = {
        {"/Logs/A.log", "/Logs/A.log"},
        {"/Logs//sub/./../A.log", "/Logs/A.log"},
        {"/..", "/"},
    };
    for (const Case& c : cases) EXPECT_EQ(rules.makeAbsolute(c.in, 160), c.out) << c.in;

    char cwd[4096];
    ASSERT_TRUE(::getcwd(cwd, sizeof cwd));
    EXPECT_EQ(rules.makeAbsolute("x.log", 4096), std::string(cwd) + "/x.log");
}

TEST(PosixPathRules, APathThatDoesNotFitIsRefusedNotCut) {
    PosixPathRules rules;
    // The path has 161 characters with its slash, so the limit counts characters without a
    // terminator: 160 refuses it and 161 just holds it.
    std::string longPath = "/" + std::string(160, 'a');
    EXPECT_FALSE(rules.makeAbsolute(longPath, 160));
    EXPECT_TRUE(rules.makeAbsolute(longPath, 161));
}

TEST(PosixPathRules, ComparisonIsExact) {
    PosixPathRules rules;
    EXPECT_TRUE(rules.same("/a/B.LOG", "/a/B.LOG"));
    EXPECT_FALSE(rules.same("/a/B.LOG", "/a/b.log"));
    EXPECT_TRUE(rules.isAbsolute("/x"));
    EXPECT_FALSE(rules.isAbsolute("x/y"));
}

TEST(PathRules, NamePartsAndDisplayForm) {
    PosixPathRules rules;
    std::string path = test::cp932(u8"/ログ/表示/1996.LOG");
    EXPECT_EQ(rules.fileName(path), "1996.LOG");
    // The directory keeps its final slash, so directory and file name joined give the path again,
    // also for "plain" with its empty directory.
    EXPECT_EQ(rules.directory(path), test::cp932(u8"/ログ/表示/"));
    EXPECT_EQ(rules.fileName("plain"), "plain");
    EXPECT_EQ(rules.directory("plain"), "");

    std::string deep = "/home/user/nifty/forums/fcomp/1996/04/01.log";
    std::string shown = rules.shortened(deep, 30);
    EXPECT_LE(shown.size(), 30u);
    // Three characters, three dots and a tail of 21 make 27; taking in "/forums" as well would
    // make 34, over the limit of 30.
    EXPECT_EQ(shown, "/ho.../fcomp/1996/04/01.log");  // the longest tail that fits
    EXPECT_EQ(rules.shortened("/short.log", 30), "/short.log");
}

}  // namespace
}  // namespace kelm
