/*
 * Checks how prepareFirstEnvironment makes a first DAZEDUR.CFG from the master DAZEDUR.DAT, and
 * where programFilesDirectory finds that master. Each table row builds its own profile, start and
 * program directories, changes into the start directory, makes the call, then compares the
 * resulting file, the profile entry and the Settings member. The working directory belongs to the
 * whole process, so InDirectory has to put it back before the next row runs.
 */
#include "shell/first_environment.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "platform/posix_file_system.h"
#include "shell/program_files.h"
#include "support/fixtures.h"

namespace kelm {
namespace {

using test::TempDir;

// Runs the test in an empty directory of its own, where a relative CFGfile is looked up.
class InDirectory {
public:
    explicit InDirectory(const std::string& directory) {
        // With a null buffer getcwd allocates the string itself, so it is copied into m_old and
        // then freed.
        char* old = getcwd(nullptr, 0);
        m_old = old;
        free(old);
        if (chdir(directory.c_str()) != 0) ADD_FAILURE() << "chdir " << directory;
    }
    ~InDirectory() {
        if (chdir(m_old.c_str()) != 0) ADD_FAILURE() << "chdir back";
    }

private:
    std::string m_old;
};

constexpr std::string_view kMaster = "\"1.60\"\r\n[master]\r\n";

TEST(FirstEnvironment, OnlyAFirstStartWithoutTheFileGetsOneFromTheMaster) {
    const struct {
        const char* name;
        std::string profileLines;
        bool inStartDirectory;     // DAZEDUR.CFG where the program starts
        const char* inProfileDir;  // an existing DAZEDUR.CFG beside the profile
        bool masterThere;
        bool prepared;
        const char* expectedFile;  // beside the profile afterwards
    } cases[] = {
        {"first start", "", false, nullptr, true, true, "\"1.60\"\r\n[master]\r\n"},
        {"made before", "", false, "own", true, true, "own"},
        {"named in the profile", "CFGfile=ELSE.CFG\r\n", false, nullptr, true, false, ""},
        {"found where started", "", true, nullptr, true, false, ""},
        {"no master", "", false, nullptr, false, false, ""},
    };
    for (const auto& c : cases) {
        TempDir profileDir;
        TempDir startDir;
        TempDir programDir;
        profileDir.write("dazedur.ini", "[DazeDur Setup]\r\n" + c.profileLines);
        if (c.inProfileDir != nullptr) profileDir.write("DAZEDUR.CFG", c.inProfileDir);
        if (c.inStartDirectory) startDir.write("DAZEDUR.CFG", "here");
        if (c.masterThere) programDir.write("DAZEDUR.DAT", kMaster);
        // Declared after the three TempDir objects and so destroyed before them: the process has
        // left startDir by the time that directory's destructor runs.
        InDirectory in(startDir.path());
        PosixFileSystem files;
        PosixPathRules paths;
        SettingsProfile profile(files, profileDir.file("dazedur.ini"));
        Settings settings;
        // Settings is filled by hand, not loaded from the profile, so the name in the profile line
        // has to be repeated here.
        if (!c.profileLines.empty()) settings.CFGfile = "ELSE.CFG";
        const std::string before = settings.CFGfile;

        EXPECT_EQ(prepareFirstEnvironment(profile, settings,
                                          masterTemplateIn(programDir.path() + "/"), files, paths),
                  c.prepared)
            << c.name;
        EXPECT_EQ(profileDir.read("DAZEDUR.CFG"), c.expectedFile) << c.name;
        // After success both the profile and Settings hold the full path of the file beside the
        // profile. "made before" gets that too, while its content "own" stays. Otherwise both keep
        // what they had.
        const std::string named = c.prepared ? profileDir.file("DAZEDUR.CFG") : "";
        EXPECT_EQ(profile.readText("CFGfile").value_or(""),
                  c.profileLines.empty() ? named : "ELSE.CFG")
            << c.name;
        EXPECT_EQ(settings.CFGfile, c.prepared ? named : before) << c.name;
    }
}

TEST(ProgramFiles, BesideTheProgramOrInTheShareDirectoryOfAnInstall) {
    PosixFileSystem files;
    PosixPathRules paths;
    TempDir build;
    build.write("DAZEDUR.DAT", kMaster);
    EXPECT_EQ(programFilesDirectory(build.file("kelm"), files, paths), build.path() + "/");

    TempDir prefix;
    files.makeDirectory(prefix.file("bin"));
    files.makeDirectory(prefix.file("share"));
    files.makeDirectory(prefix.file("share/kelm"));
    prefix.write("share/kelm/DAZEDUR.DAT", kMaster);
    // bin is created although no program is put in it, because the expected path runs through
    // bin/.. and resolves only if bin exists.
    EXPECT_EQ(programFilesDirectory(prefix.file("bin/kelm"), files, paths),
              prefix.path() + "/bin/../share/kelm/");

    // With DAZEDUR.DAT in neither place, the answer falls back to the program's own directory.
    TempDir bare;
    EXPECT_EQ(programFilesDirectory(bare.file("kelm"), files, paths), bare.path() + "/");
}

}  // namespace
}  // namespace kelm
