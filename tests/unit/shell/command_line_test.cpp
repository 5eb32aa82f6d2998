/*
 * Checks how the arguments of the program become a list of files to open. parseCommandLine sorts
 * the arguments into options, option values and patterns, and collectStartFiles then turns the
 * patterns or a list file into paths of existing files. The first test looks at the parsed record
 * alone. The StartFilesTest cases run both steps against real files in a temporary directory and
 * read what was reported from the scripted user interface.
 */
#include "shell/command_line.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>

#include <string>
#include <vector>

#include "platform/posix_file_system.h"
#include "support/fixed_clock.h"
#include "support/fixtures.h"
#include "support/scripted_user_interface.h"

namespace kelm {
namespace {

using test::TempDir;
using Strings = std::vector<std::string>;

TEST(CommandLineTest, OptionsAndPatternsAreTakenInOrder) {
    // One command line with the patterns that must be left over and a check of the options it
    // sets. The check can be a plain function pointer because no lambda captures anything.
    struct Case {
        const char* name;
        Strings arguments;
        Strings patterns;
        void (*check)(const CommandLine&);
    };
    const Case cases[] = {
        {"patterns only",
         {"a.log", "b*.log"},
         {"a.log", "b*.log"},
         [](const CommandLine& l) {
             EXPECT_FALSE(l.listFile);
             EXPECT_EQ(l.organizing, OrganizeRequest::None);
         }},
        {"three characters are ignored",
         {"-xy"},
         {},
         [](const CommandLine& l) { EXPECT_FALSE(l.oneDocument); }},
        {"unknown option", {"-q", "a.log"}, {"a.log"}, [](const CommandLine&) {}},
        {"a lone dash is ignored", {"-"}, {}, [](const CommandLine&) {}},
        {"-d takes the next argument",
         {"-d", "c:\\out", "log.txt"},
         {"log.txt"},
         [](const CommandLine& l) { EXPECT_EQ(l.organizeDir, "c:\\out"); }},
        {"-A takes the list file",
         {"-A", "list.txt", "x.log"},
         {"x.log"},
         [](const CommandLine& l) { EXPECT_EQ(l.listFile, "list.txt"); }},
        {"-a too",
         {"-a", "list.txt"},
         {},
         [](const CommandLine& l) { EXPECT_EQ(l.listFile, "list.txt"); }},
        {"-l switches",
         {"-l", "pc.scp", "a.log"},
         {"a.log"},
         [](const CommandLine& l) {
             // The case of the letter matters here: -l asks for Switch and -L for Add, and both
             // take the next argument as the script path.
             EXPECT_EQ(l.scriptMode, ScriptMode::Switch);
             EXPECT_EQ(l.scriptPath, "pc.scp");
         }},
        {"-L adds",
         {"-L", "-x"},
         {},
         [](const CommandLine& l) {
             EXPECT_EQ(l.scriptMode, ScriptMode::Add);
             EXPECT_EQ(l.scriptPath, "-x");  // a value, not the option
             EXPECT_FALSE(l.oneDocument);
         }},
        {"a value option last takes nothing",
         {"a.log", "-D"},
         {"a.log"},
         [](const CommandLine& l) { EXPECT_FALSE(l.organizeDir); }},
        {"-C tree", {"-C"}, {}, [](const CommandLine& l) { EXPECT_EQ(l.startMode, 1); }},
        {"-c tree with all", {"-c"}, {}, [](const CommandLine& l) { EXPECT_EQ(l.startMode, 2); }},
        {"-m and -M differ",
         {"-m"},
         {},
         [](const CommandLine& l) {
             // -m and -M set two separate flags, so each case also checks that the other flag
             // stayed clear.
             EXPECT_TRUE(l.ignoreMemory);
             EXPECT_FALSE(l.memoryOff);
         }},
        {"-M",
         {"-M"},
         {},
         [](const CommandLine& l) {
             EXPECT_TRUE(l.memoryOff);
             EXPECT_FALSE(l.ignoreMemory);
         }},
        {"-N", {"-N"}, {}, [](const CommandLine& l) { EXPECT_TRUE(l.noHandOver); }},
        {"-n", {"-n"}, {}, [](const CommandLine& l) { EXPECT_TRUE(l.noHandOver); }},
        {"-z coarse after opening",
         {"-z"},
         {},
         [](const CommandLine& l) {
             // Four letters cover two choices: z and Z organize after opening, o and P as a batch,
             // while z and o are coarse and Z and P detailed.
             EXPECT_EQ(l.organizing, OrganizeRequest::AfterOpening);
             EXPECT_EQ(l.organizeKind, OrganizeKind::Coarse);
         }},
        {"-Z detailed after opening",
         {"-Z"},
         {},
         [](const CommandLine& l) {
             EXPECT_EQ(l.organizing, OrganizeRequest::AfterOpening);
             EXPECT_EQ(l.organizeKind, OrganizeKind::Detailed);
         }},
        {"-o batch coarse",
         {"-o"},
         {},
         [](const CommandLine& l) {
             EXPECT_EQ(l.organizing, OrganizeRequest::Batch);
             EXPECT_EQ(l.organizeKind, OrganizeKind::Coarse);
         }},
        {"-P batch detailed",
         {"-P"},
         {},
         [](const CommandLine& l) {
             EXPECT_EQ(l.organizing, OrganizeRequest::Batch);
             EXPECT_EQ(l.organizeKind, OrganizeKind::Detailed);
         }},
        {"-s", {"-s"}, {}, [](const CommandLine& l) { EXPECT_TRUE(l.fileOrderFirst); }},
        {"-X", {"-X"}, {}, [](const CommandLine& l) { EXPECT_TRUE(l.oneDocument); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CommandLine line = parseCommandLine(c.arguments);
        // Checking the patterns in every case shows that an option value was really used up. For
        // -d c:\out log.txt only log.txt may remain.
        EXPECT_EQ(line.patterns, c.patterns);
        c.check(line);
    }
}

// Supplies a platform with real files in a temporary directory and a user interface that records
// messages and errors instead of showing them.
class StartFilesTest : public ::testing::Test {
protected:
    // Runs the arguments through both steps and returns the paths in the order they were
    // collected, with repeats kept.
    Strings collect(const Strings& arguments) {
        const ChosenFiles files = collectStartFiles(parseCommandLine(arguments), m_platform);
        Strings paths;
        for (const ChosenFile& file : files.files()) paths.push_back(file.path);
        return paths;
    }

    TempDir m_dir;
    test::ScriptedUserInterface m_ui;
    PosixFileSystem m_files;
    PosixPathRules m_paths;
    test::FixedClock m_clock;
    // Members are initialised in the order they are declared, so this one has to stay below the
    // four it is built from.
    Platform m_platform{m_ui, m_files, m_paths, m_clock};
};

TEST_F(StartFilesTest, PatternsExpandToFilesWithContentInCommandLineOrder) {
    // Written before a.log, so that the expected order a, b shows that matches are sorted and do
    // not come in the order of creation.
    const std::string b = m_dir.write("b.log", "x");
    const std::string a = m_dir.write("a.log", "x");
    const std::string c = m_dir.write("c.txt", "x");
    m_dir.write("empty.log", "");
    // A directory whose name matches *.log must not be taken for a file.
    ASSERT_EQ(::mkdir(m_dir.file("dir.log").c_str(), 0700), 0);
    // Each argument expands in its place: c.txt, then a.log and b.log from *.log, nothing for the
    // missing name, and c.txt again from ?.txt. A file matched twice is kept twice, and empty.log
    // is dropped.
    EXPECT_EQ(collect({m_dir.file("c.txt"), m_dir.file("*.log"), m_dir.file("missing.log"),
                       m_dir.file("?.txt")}),
              (Strings{c, a, b, c}));
    // Neither a pattern without a match nor a skipped file is worth a message.
    EXPECT_TRUE(m_ui.messages().empty());
}

TEST_F(StartFilesTest, TheListFileNamesTheFilesAndThePatternsAreNotUsed) {
    const std::string a = m_dir.write("a.log", "x");
    const std::string b = m_dir.write("b.log", "x");
    m_dir.write("empty.log", "");
    // The list mixes both kinds of line end, an empty line and an empty file. The byte 0x1A ends
    // the list, so the second b.log after it is not read and the result is b, a.
    const std::string list = m_dir.write(
        "list.txt", b + "\r\n" + m_dir.file("empty.log") + "\r\n\r\n" + a + "\n\x1a" + b + "\r\n");
    // Paths keep the order of the list and are not sorted, and the pattern a that follows the
    // option adds nothing.
    EXPECT_EQ(collect({"-A", list, a}), (Strings{b, a}));
}

TEST_F(StartFilesTest, AnUnreadableListFileIsReportedAndNothingIsOpened) {
    const std::string a = m_dir.write("a.log", "x");
    const std::string list = m_dir.file("nolist.txt");
    // The pattern a names a good file, yet it does not stand in for the list that could not be
    // read.
    EXPECT_TRUE(collect({"-A", list, a}).empty());
    EXPECT_EQ(m_ui.errors(), Strings{list + " 指定ﾌｧｲﾙﾘｽﾄがｵｰﾌﾟﾝできません。"});
}

// The files past the 500th are counted, so that the person can be told.
TEST_F(StartFilesTest, CollectionStopsAtFiveHundredFiles) {
    // Three digits with leading zeros make the name order equal the number order, so the files
    // kept are known to be 000 to 499.
    for (int i = 0; i < 600; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "%03d.log", i);
        m_dir.write(name, "x");
    }
    const Strings arguments = {m_dir.file("*.log"), m_dir.file("599.log"),
                               m_dir.file("missing.log")};
    Strings paths = collect(arguments);
    ASSERT_EQ(paths.size(), ChosenFiles::kMaxFiles);
    EXPECT_EQ(paths.front(), m_dir.file("000.log"));
    EXPECT_EQ(paths.back(), m_dir.file("499.log"));
    // The pattern matches 600 files and 500 are kept, which leaves 100. Naming 599.log again adds
    // one more, and the missing file is not counted: 101.
    EXPECT_EQ(collectStartFiles(parseCommandLine(arguments), m_platform).leftOut(), 101u);
}

}  // namespace
}  // namespace kelm
