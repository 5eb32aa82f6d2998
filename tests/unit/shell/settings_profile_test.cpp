/*
 * A profile is read and written here one key at a time under a fixed section header. Numbers pass
 * through sixteen bits and texts through a rule for absent values, with an optional frame of @
 * signs that protects blanks. The last tests open the profile through an environment variable and
 * run the version check at start-up, which can change the file, report a message or ask the user.
 */
#include "shell/settings_profile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/posix_file_system.h"
#include "shell/messages.h"
#include "support/fixtures.h"
#include "support/scripted_user_interface.h"
#include "text/encoding.h"

namespace kelm {
namespace {

using test::cp932;
using test::TempDir;

std::string profileWith(std::string_view lines) {
    return "[DazeDur Setup]\r\n" + std::string(lines);
}

struct NumberCase {
    const char* stored;  // nullptr: key missing
    std::optional<std::int16_t> expected;
};

// Values wrap to sixteen bits: 65524 - 65536 = -12 and 70000 - 65536 = 4464. The nine digits
// 123456789 leave 52501, which is -13035 when signed. Text without digits is 0, but an empty value
// counts as missing, as does -1 in either spelling.
TEST(SettingsProfileTest, ReadsNumbersAsSixteenBitValues) {
    const NumberCase cases[] = {
        {"12", 12},
        {"+7", 7},
        {"-12", -12},
        {"65524", -12},
        {"12abc", 12},
        {"abc", 0},
        {"-", 0},
        {"\" \t42\"", 42},
        {"70000", 4464},
        {"1234567890", -13035},  // only nine characters are read: 123456789
        {"", std::nullopt},
        {"65535", std::nullopt},
        {"-1", std::nullopt},
        {nullptr, std::nullopt},
    };
    TempDir dir;
    PosixFileSystem files;
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(missing)");
        // With no stored text the line is left out altogether, which differs from "TABNo=" with
        // nothing behind it.
        std::string line = c.stored ? "TABNo=" + std::string(c.stored) + "\r\n" : "";
        SettingsProfile profile(files, dir.write("dazedur.ini", profileWith(line)));
        EXPECT_EQ(profile.readNumber("TABNo"), c.expected);
    }
}

TEST(SettingsProfileTest, WritesNumbersUnsigned) {
    TempDir dir;
    PosixFileSystem files;
    SettingsProfile profile(files, dir.file("dazedur.ini"));
    // No file exists yet, so the first write must create it together with its section header.
    ASSERT_TRUE(profile.writeNumber("FontSize", -12));
    ASSERT_TRUE(profile.writeNumber("TABNo", 8));
    EXPECT_EQ(dir.read("dazedur.ini"), "[DazeDur Setup]\r\nFontSize=65524\r\nTABNo=8\r\n");
    EXPECT_EQ(profile.readNumber("FontSize"), -12);
}

// The same line is read both ways: plain leaves the @ signs in the text, framed removes them. No
// value means the key counts as absent.
struct TextCase {
    const char* name;
    std::string line;
    std::optional<std::string> plain;
    std::optional<std::string> framed;
};

// A leading dash marks the text as absent, but inside a frame it is text. The closing sign has to
// be a character of its own: the second byte of the ideographic blank and of the small katakana is
// 0x40, the code of @, and must not be taken for a frame.
TEST(SettingsProfileTest, ReadsTextsWithTheirAbsentRule) {
    const TextCase cases[] = {
        {"missing", "", std::nullopt, std::nullopt},
        {"dash", "T=-notepad\r\n", std::nullopt, std::nullopt},
        {"empty", "T=\r\n", "", ""},
        {"plain", "T=vi\r\n", "vi", "vi"},
        {"frame keeps inner blanks", "T=@> @\r\n", "@> @", "> "},
        {"empty frame", "T=@@\r\n", "@@", ""},
        {"lone at sign", "T=@\r\n", "@", "@"},
        {"dash inside a frame", "T=@-@\r\n", "@-@", "-"},
        {"ideographic blank before the frame", cp932(u8"T=@　@\r\n"), cp932(u8"@　@"),
         cp932(u8"　")},
        {"trail byte is no frame", cp932(u8"T=@ァ\r\n"), cp932(u8"@ァ"), cp932(u8"@ァ")},
        {"cut to 255 bytes", "T=" + std::string(300, 'x') + "\r\n", std::string(255, 'x'),
         std::string(255, 'x')},
    };
    TempDir dir;
    PosixFileSystem files;
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsProfile profile(files, dir.write("dazedur.ini", profileWith(c.line)));
        EXPECT_EQ(profile.readText("T"), c.plain);
        EXPECT_EQ(profile.readFramedText("T"), c.framed);
    }
}

TEST(SettingsProfileTest, FramedTextsKeepTheirBlanksThroughTheFile) {
    TempDir dir;
    PosixFileSystem files;
    SettingsProfile profile(files, dir.file("dazedur.ini"));
    ASSERT_TRUE(profile.writeFramedText("Innyou", " > "));
    EXPECT_EQ(dir.read("dazedur.ini"), "[DazeDur Setup]\r\nInnyou=@ > @\r\n");
    EXPECT_EQ(profile.readFramedText("Innyou"), " > ");
}

TEST(SettingsProfileTest, OpensTheProfileInTheConfigurationDirectory) {
    TempDir dir;
    PosixFileSystem files;
    const char* old = std::getenv("KELM_CONFIG_DIR");
    // Copied at once, because the pointer from getenv may no longer hold after setenv.
    std::string saved = old ? old : "";
    ::setenv("KELM_CONFIG_DIR", toUtf8(dir.file("conf")).c_str(), 1);
    SettingsProfile profile = openSettingsProfile(files);
    // The variable is put back before the first check, as a failing ASSERT would leave the test
    // early. An unset variable is removed again, not set to an empty text.
    if (old)
        ::setenv("KELM_CONFIG_DIR", saved.c_str(), 1);
    else
        ::unsetenv("KELM_CONFIG_DIR");

    // The environment is already restored here, so the profile must have fixed its path when it
    // was opened.
    EXPECT_EQ(profile.path(), dir.file("conf/dazedur.ini"));
    ASSERT_TRUE(profile.writeNumber("TABNo", 4));
    EXPECT_EQ(dir.read("conf/dazedur.ini"), "[DazeDur Setup]\r\nTABNo=4\r\n");
}

struct VersionCase {
    const char* name;
    std::string line;
    // Also decides which question is expected: an empty answer means that none may be asked.
    std::optional<bool> answer;  // the answer to the question, when one is asked
    bool runs;
    std::vector<std::string> errors;
    std::string versionAfter;
};

// 120 is the current version. A missing number is filled in silently, an older one is raised with
// a message, and a newer one is left at 121 whether or not the user agrees to run.
TEST(SettingsProfileTest, ChecksTheProfileVersionAtStartUp) {
    auto utf8 = [](std::u8string_view text) {
        return std::string(reinterpret_cast<const char*>(text.data()), text.size());
    };
    const std::string updated = utf8(kMsgProfileUpdated);
    const std::vector<std::string> newer = {utf8(kMsgProfileNewer)};
    const VersionCase cases[] = {
        {"missing", "", std::nullopt, true, {}, "120"},
        {"older", "DazeDur Version=119\r\n", std::nullopt, true, {updated}, "120"},
        {"current", "DazeDur Version=120\r\n", std::nullopt, true, {}, "120"},
        {"newer, run", "DazeDur Version=121\r\n", true, true, {}, "121"},
        {"newer, do not run", "DazeDur Version=121\r\n", false, false, {}, "121"},
        {"65535 is missing", "DazeDur Version=65535\r\n", std::nullopt, true, {}, "120"},
    };
    TempDir dir;
    PosixFileSystem files;
    for (const VersionCase& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsProfile profile(files, dir.write("dazedur.ini", profileWith(c.line)));
        test::ScriptedUserInterface ui;
        if (c.answer) ui.answer(*c.answer);

        EXPECT_EQ(checkProfileVersion(profile, ui), c.runs);
        EXPECT_EQ(ui.errors(), c.errors);
        EXPECT_EQ(ui.questions(), c.answer ? newer : std::vector<std::string>());
        EXPECT_EQ(profile.readValue("DazeDur Version", 10), c.versionAfter);
        // Both further entries are expected after each case, even when the user declines to run.
        EXPECT_EQ(profile.readValue("V/L", 10), "140");
        EXPECT_EQ(profile.readValue("SCP V/L", 10), "130");
    }
}

}  // namespace
}  // namespace kelm
