/*
 * Checks how a script is put in force, by a registered entry's text or by path, and how the
 * registration list is stored in the profile. The tests write scripts and a profile into a
 * temporary directory, then look at the mode, path, number, frame title and log name pattern left
 * in one ActiveScript. Several load twice into the same ActiveScript, since a later load must
 * replace what an earlier one set. Error messages are collected by a scripted user interface and
 * compared whole, so an extra or missing message fails a test.
 */
#include "shell/active_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/path_rules.h"
#include "platform/posix_file_system.h"
#include "support/fixed_clock.h"
#include "support/fixtures.h"
#include "support/scripted_user_interface.h"
#include "text/encoding.h"

namespace kelm {
namespace {

using test::cp932;
using test::TempDir;
using Strings = std::vector<std::string>;

const std::string kPcvanScript =
    "V1.30\r\nH PC-VAN\r\nN *.OLD\r\nN *.PCV,PCV?????.LOG\r\nT 1,0,0\r\nC ABC{*}\r\n"
    "S T:$1}\r\n";

// The prefix is CP932, as in the entries themselves, and the path's bytes follow unconverted. An
// entry is looked up by this whole text, so a prefix in UTF-8 would not match.
std::string switchText(std::string_view path) {
    return cp932(u8"切替：") + std::string(path);
}

std::string addText(std::string_view path) {
    return cp932(u8"追加：") + std::string(path);
}

class ActiveScriptTest : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared, not in the order written here: m_dir
    // must stay above m_profile, which asks it for a path, and the parts of m_platform and
    // m_context above those two.
    ActiveScriptTest()
        : m_platform{m_ui, m_files, m_paths, m_clock},
          m_profile(m_files, m_dir.file("dazedur.ini")),
          m_context{m_platform, m_profile, m_settings, m_environment} {}

    std::string titleOf(const ActiveScript& active) { return toUtf8(frameTitle(active)); }

    TempDir m_dir;
    test::ScriptedUserInterface m_ui;
    PosixFileSystem m_files;
    PosixPathRules m_paths;
    test::FixedClock m_clock;
    Platform m_platform;
    SettingsProfile m_profile;
    Settings m_settings;
    EnvironmentTables m_environment;
    ScriptContext m_context;
};

TEST_F(ActiveScriptTest, AnEntryBringsItsServiceNameAndPublishesItsNumber) {
    const std::string pcvan = m_dir.write("pcvan.scp", kPcvanScript);
    const std::string other = m_dir.write("other.scp", "H Other\r\n");
    // The same script is registered twice, under different prefixes, so the number must come from
    // the prefix and path together: positions count from 0, giving 2 for switching and 1 for
    // adding.
    const std::vector<RegisteredScript> registered = {
        {switchText(other), ""}, {addText(pcvan), "*.PCV"}, {switchText(pcvan), "*.PCV"}};
    ASSERT_TRUE(writeRegisteredScripts(m_profile, registered));

    ActiveScript active;
    ASSERT_TRUE(switchToEntry(switchText(pcvan), m_context, active));
    EXPECT_EQ(active.mode, ScriptMode::Switch);
    EXPECT_EQ(active.path, pcvan);
    EXPECT_EQ(active.number, 2);
    EXPECT_EQ(serviceName(active), "PC-VAN");
    // The entry was registered with *.PCV alone, so the longer pattern can only have come from the
    // script's own N record.
    EXPECT_EQ(logNamePattern(active), "*.PCV,PCV?????.LOG");
    EXPECT_EQ(titleOf(active), "KELM for Windows (PC-VAN)");
    EXPECT_EQ(active.script.entries.size(), 1u);

    ASSERT_TRUE(switchToEntry(addText(pcvan), m_context, active));
    EXPECT_EQ(active.mode, ScriptMode::Add);
    EXPECT_EQ(active.number, 1);

    // A script given by path alone, as -l gives it, that no entry names.
    const std::string unregistered = m_dir.write("unregistered.scp", "H Third\r\n");
    ASSERT_TRUE(putScriptInForce(ScriptMode::Switch, unregistered, m_context, active));
    EXPECT_EQ(active.number, kNoRegisteredScript);
    EXPECT_EQ(titleOf(active), "KELM for Windows (Third)");
    EXPECT_EQ(logNamePattern(active), kBuiltInLogNamePattern);
    EXPECT_TRUE(m_ui.errors().empty());
}

TEST_F(ActiveScriptTest, NoneAndFailedLoadsLeaveTheBuiltInRecognizer) {
    const std::string pcvan = m_dir.write("pcvan.scp", kPcvanScript);
    const std::string missing = m_dir.file("missing.scp");
    // With the slash and the extension the path is kScriptPathBytes + 5 bytes long, over the limit
    // whatever its value.
    const std::string tooLong = "/" + std::string(kScriptPathBytes, 'x') + ".scp";
    struct Case {
        const char* name;
        std::string entry;
        bool loaded;
        Strings errors;
    };
    const Case cases[] = {
        {"none", cp932(u8"無効"), true, {}},
        {"missing", switchText(missing), false, {toUtf8(missing) + "ﾌｧｲﾙがｵｰﾌﾟﾝできません"}},
        {"wrong version",
         addText(m_dir.write("old.scp", "V1.20\r\nH Old\r\n")),
         false,
         {toUtf8(m_dir.file("old.scp")) + "ｽｸﾘﾌﾟﾄﾌｧｲﾙの版数が違っています"}},
        {"path too long", switchText(tooLong), false, {toUtf8(tooLong) + "ﾌｧｲﾙがｵｰﾌﾟﾝできません"}},
    };
    for (const Case& c : cases) {
        // A user interface for each case keeps the messages of one from being counted in the next.
        test::ScriptedUserInterface ui;
        Platform platform{ui, m_files, m_paths, m_clock};
        ScriptContext context{platform, m_profile, m_settings, m_environment};
        ActiveScript active;
        // A working script goes in force first; otherwise the None state expected below could
        // simply be that of a fresh ActiveScript.
        ASSERT_TRUE(switchToEntry(switchText(pcvan), context, active)) << c.name;
        EXPECT_EQ(switchToEntry(c.entry, context, active), c.loaded) << c.name;
        EXPECT_EQ(active.mode, ScriptMode::None) << c.name;
        EXPECT_EQ(active.path, "") << c.name;
        EXPECT_EQ(active.number, kNoRegisteredScript) << c.name;
        EXPECT_EQ(titleOf(active), "KELM for Windows (NIFTY-Serve)") << c.name;
        EXPECT_EQ(logNamePattern(active), "????????.???") << c.name;
        EXPECT_TRUE(active.script.entries.empty()) << c.name;
        EXPECT_EQ(ui.errors(), c.errors) << c.name;
    }
}

TEST_F(ActiveScriptTest, ScriptRecordsReplaceSettingsAndReloadTheEnvironment) {
    const std::string environment = m_dir.write("pcvan.cfg", "");
    // The F record's path ends up in CFGfile and the D record's text after L: in LogDir. The
    // environment file is empty but exists, so loading reports no error.
    const std::string script = m_dir.write(
        "env.scp", "H PC-VAN\r\nF " + environment + "\r\nD L:" + m_dir.path() + "/LOGS\r\n");
    ActiveScript active;
    ASSERT_TRUE(putScriptInForce(ScriptMode::Add, script, m_context, active));
    EXPECT_EQ(m_settings.CFGfile, environment);
    EXPECT_EQ(m_settings.LogDir, m_dir.path() + "/LOGS");
    EXPECT_TRUE(m_ui.errors().empty());
}

TEST_F(ActiveScriptTest, ConfirmingStoresReadableEntriesWithTheirPatterns) {
    const std::string pcvan = m_dir.write("pcvan.scp", kPcvanScript);
    const std::string plain = m_dir.write("plain.scp", "H Plain\r\n");
    const std::string old = m_dir.write("old.scp", "V1.20\r\nN *.OLD\r\n");
    const std::string deleted = m_dir.file("deleted.scp");
    const std::string directory = m_dir.path();
    // The newest entry stands at the top, as the dialog inserts it.
    const Strings rows = {addText(plain), switchText(deleted), switchText(pcvan), addText(old),
                          switchText(directory)};

    ActiveScript active;
    RegistrationResult result = confirmScriptRegistration(rows, rows[2], m_context, active);
    EXPECT_TRUE(result.saved);
    EXPECT_TRUE(result.loaded);
    // Rows 1 and 4, a missing file and a directory, cannot be opened and are dropped with a
    // message each. Row 3 opens but has the wrong version: it is kept without its *.OLD pattern,
    // and no message is given.
    const std::vector<RegisteredScript> expected = {
        {rows[0], ""}, {rows[2], "*.PCV,PCV?????.LOG"}, {rows[3], ""}};
    const std::vector<RegisteredScript> stored = readRegisteredScripts(m_profile);
    ASSERT_EQ(stored.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(stored[i].text, expected[i].text) << i;
        EXPECT_EQ(stored[i].patterns, expected[i].patterns) << i;
    }
    EXPECT_EQ(m_ui.errors(), (Strings{toUtf8(deleted) + "ﾌｧｲﾙがｵｰﾌﾟﾝできません",
                                      toUtf8(directory) + "ﾌｧｲﾙがｵｰﾌﾟﾝできません"}));
    EXPECT_EQ(active.mode, ScriptMode::Switch);
    // The chosen row was at position 2 in the dialog, but the number counts stored entries: with
    // row 1 dropped it becomes 1.
    EXPECT_EQ(active.number, 1);
    EXPECT_EQ(titleOf(active), "KELM for Windows (PC-VAN)");

    // Every entry removed and 無効 chosen.
    result = confirmScriptRegistration({}, cp932(u8"無効"), m_context, active);
    EXPECT_TRUE(result.saved);
    EXPECT_TRUE(result.loaded);
    EXPECT_TRUE(readRegisteredScripts(m_profile).empty());
    // An emptied list leaves "-" in the first slot of both keys, which reads back as no entries.
    EXPECT_EQ(m_profile.readValue("Script00", 10), "-");
    EXPECT_EQ(m_profile.readValue("Scfile00", 10), "-");
    EXPECT_EQ(active.mode, ScriptMode::None);
    EXPECT_EQ(titleOf(active), "KELM for Windows (NIFTY-Serve)");
}

}  // namespace
}  // namespace kelm
