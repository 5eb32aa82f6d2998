/*
 * Checks the names and lists behind registering environment files and scripts. File names pass a
 * form check and an existence check before they become a full path or an entry text, and refusals
 * are read back from the scripted user interface. ScriptEntries is then driven through one long
 * sequence in which each step depends on the row numbers left by the one before.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/posix_file_system.h"
#include "shell/registration_names.h"
#include "shell/script_entries.h"
#include "support/fixed_clock.h"
#include "support/fixtures.h"
#include "support/scripted_user_interface.h"
#include "text/encoding.h"

namespace kelm {
namespace {

using test::cp932;
using Strings = std::vector<std::string>;

class RegistrationTest : public ::testing::Test {
protected:
    test::TempDir m_dir;
    test::ScriptedUserInterface m_ui;
    PosixFileSystem m_files;
    PosixPathRules m_paths;
    test::FixedClock m_clock;
    Platform m_platform{m_ui, m_files, m_paths, m_clock};
};

TEST_F(RegistrationTest, NameFormIsTenAndThree) {
    struct Case {
        std::string name;
        bool accepted;
    };
    // The limits are ten characters before the dot and three after it: ABCDEFGHIJ passes and one
    // letter more fails. The extension may be missing or empty, the part before it may not.
    const std::vector<Case> cases = {
        {"DAZEDUR.CFG", true},
        {"ABCDEFGHIJ.CFG", true},
        {"ABCDEFGHIJK.CFG", false},
        {"A.CFGX", false},
        {"NOEXT", true},
        {".CFG", false},
        {"", false},
        {"A.", true},
    };
    for (const Case& c : cases) EXPECT_EQ(hasRegisteredNameForm(c.name), c.accepted) << c.name;
}

TEST_F(RegistrationTest, ScriptNamesAreCheckedForTheirMode) {
    m_dir.write("pcvan.scp", "H PC-VAN\r\n");
    // The file does exist, so a refusal of this name can only come from its form, the part before
    // the dot being 14 characters long.
    m_dir.write("longscriptname.scp", "H X\r\n");
    struct Case {
        std::string name;
        ScriptMode mode;
        std::string entry;  // the entry's prefix, UTF-8, when it is taken
        std::string message;
    };
    // A missing file is refused in both modes with the same message. The long name is refused for
    // Switch but taken for Add, so the ten-and-three form binds only the first.
    const std::vector<Case> cases = {
        {"pcvan.scp", ScriptMode::Switch, "切替：", ""},
        {"pcvan.scp", ScriptMode::Add, "追加：", ""},
        {"gone.scp", ScriptMode::Switch, "", "gone.scp ﾌｧｲﾙが見つかりません"},
        {"gone.scp", ScriptMode::Add, "", "gone.scp ﾌｧｲﾙが見つかりません"},
        {"longscriptname.scp", ScriptMode::Switch, "", "longscriptname.scp ﾌｧｲﾙ名に誤りがあります"},
        {"longscriptname.scp", ScriptMode::Add, "追加：", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own user interface, so that the errors compared below are those of
        // this case alone.
        test::ScriptedUserInterface ui;
        Platform platform{ui, m_files, m_paths, m_clock};
        const std::optional<std::string> text =
            scriptEntryText(m_dir.file(c.name), c.mode, platform);
        if (c.entry.empty()) {
            EXPECT_FALSE(text);
        } else {
            // The prefix is held as UTF-8 bytes in a plain string and has to be repacked as a
            // u8string before cp932 can convert it. The path is appended unconverted.
            EXPECT_EQ(text, cp932(std::u8string(c.entry.begin(), c.entry.end())) + m_dir.path() +
                                "/" + c.name);
        }
        EXPECT_EQ(ui.errors(), c.message.empty() ? Strings{} : Strings{c.message});
    }
}

TEST_F(RegistrationTest, AnEnvironmentFileIsNamedInTheProfileEvenWhenItCannotBeLoaded) {
    SettingsProfile profile(m_files, m_dir.file("dazedur.ini"));
    Settings settings;
    EnvironmentTables environment;
    // The ".." is resolved in the text of the path: "sub" is never created, yet the name comes out
    // as nifty.cfg directly in the test's directory.
    const std::optional<std::string> path =
        environmentFileName(m_dir.path() + "/sub/../nifty.cfg", m_platform);
    ASSERT_TRUE(path);
    EXPECT_EQ(*path, m_dir.path() + "/nifty.cfg");
    // nifty.cfg does not exist, so loading gives one error and the result 1. The settings and the
    // profile name the file all the same.
    EXPECT_EQ(registerEnvironmentFile(*path, settings, environment, profile, m_platform), 1);
    EXPECT_EQ(settings.CFGfile, *path);
    EXPECT_EQ(profile.readText("CFGfile"), *path);
    EXPECT_EQ(m_ui.errors().size(), 1u);

    EXPECT_FALSE(environmentFileName(m_dir.file("toolongbasename.cfg"), m_platform));
    EXPECT_EQ(m_ui.errors().back(), "toolongbasename.cfg ﾌｧｲﾙ名に誤りがあります");
    const std::string deep(200, 'd');
    // The name a.cfg has a valid form, but the whole path is 207 bytes long and is refused.
    EXPECT_FALSE(environmentFileName("/" + deep + "/a.cfg", m_platform));
}

TEST_F(RegistrationTest, EntriesAreAddedOnTopReplacedAndRemovedAfterTheQuestion) {
    ActiveScript none;
    // The rows are the entries followed by a fixed "無効" row, which is also the current one while
    // no script is active.
    ScriptEntries entries({cp932(u8"切替：/a.scp"), cp932(u8"追加：/b.scp")}, none);
    EXPECT_EQ(entries.current(), cp932(u8"無効"));
    EXPECT_EQ(entries.rows().back(), cp932(u8"無効"));

    entries.add(cp932(u8"追加：/c.scp"));
    EXPECT_EQ(entries.entries().front(), cp932(u8"追加：/c.scp"));
    // The new entry took row 0 and pushed /a.scp to row 1, so this replaces /a.scp. With three
    // entries, row 3 is the fixed one.
    EXPECT_TRUE(entries.replace(1, cp932(u8"追加：/a2.scp")));
    EXPECT_FALSE(entries.replace(3, "x"));  // the "無効" row

    m_ui.answer(false);
    // A declined removal changes nothing, so the next call asks about the same entry and the
    // question is recorded twice.
    EXPECT_FALSE(entries.remove(0, m_ui));
    m_ui.answer(true);
    EXPECT_TRUE(entries.remove(0, m_ui));
    EXPECT_EQ(m_ui.questions(),
              (Strings{"追加：/c.scp を削除しますか", "追加：/c.scp を削除しますか"}));
    EXPECT_FALSE(entries.remove(2, m_ui));  // "無効" asks nothing
    EXPECT_EQ(entries.entries(), (Strings{cp932(u8"追加：/a2.scp"), cp932(u8"追加：/b.scp")}));

    entries.makeCurrent(1);
    EXPECT_EQ(entries.current(), cp932(u8"追加：/b.scp"));
    // Two entries are left, which makes row 2 the fixed one.
    entries.makeCurrent(2);
    EXPECT_EQ(entries.current(), cp932(u8"無効"));

    ActiveScript active;
    active.mode = ScriptMode::Add;
    active.path = "/b.scp";
    // The active script is current even though the list is empty; its text is put together from
    // the mode and the path.
    EXPECT_EQ(ScriptEntries({}, active).current(), cp932(u8"追加：/b.scp"));
}

}  // namespace
}  // namespace kelm
