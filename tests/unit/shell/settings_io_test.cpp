/*
 * Settings are read from an ini profile on a real file system in a temporary directory, and
 * written back group by group. Most reading cases put a few lines into dazedur.ini, load them over
 * built-in Settings and compare fields, so both the stored value and the untouched defaults count.
 * The writing tests go the other way: one fills the fields with marked values, calls the writers
 * and expects an equal Settings from the file, another compares the stored text itself. The
 * remaining tests cover a two-step load, in which some keys wait for the second call, and a write
 * that fails.
 */
#include "shell/settings_io.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/posix_file_system.h"
#include "support/failing_file_system.h"
#include "support/fixtures.h"

namespace kelm {
namespace {

using test::cp932;
using test::TempDir;

// Both members are made anew for each test, so nothing a test stores in the profile reaches the
// next one.
class SettingsIoTest : public ::testing::Test {
protected:
    // Writes the section header with the given lines below it and returns a profile over that
    // file. The file name is fixed, so a second call within one test replaces what the first one
    // stored.
    SettingsProfile profileWith(std::string_view lines) {
        return SettingsProfile(
            m_files, m_dir.write("dazedur.ini", "[DazeDur Setup]\r\n" + std::string(lines)));
    }
    std::string fileText() const { return m_dir.read("dazedur.ini"); }

    TempDir m_dir;
    PosixFileSystem m_files;
};

TEST_F(SettingsIoTest, AMissingProfileLeavesTheBuiltInValues) {
    Settings settings;
    // Nothing is written beforehand, so reading has to cope with an absent file and must not
    // change one field.
    readSettings(SettingsProfile(m_files, m_dir.file("none/dazedur.ini")), settings);
    EXPECT_EQ(settings, Settings{});
    EXPECT_TRUE(settings.Window.systemDefault());
}

// One profile text and the check on what it yields. The check is a std::function because some
// cases capture the defaults to compare untouched slots.
struct ReadingCase {
    const char* name;
    std::string lines;
    std::function<void(const Settings&)> check;
};

TEST_F(SettingsIoTest, KeysWithReadingRulesOfTheirOwn) {
    const Settings defaults;
    // Cuts are counted in bytes but respect characters: the long quotation has 1 + 10 * 2 = 21
    // bytes inside its frame, and a cut at 20 would split the last kana, so 19 bytes remain. The
    // older LogSafix holds a bare suffix, which gains "*." on the way in, and it counts only where
    // LogSafix2 is absent.
    const ReadingCase cases[] = {
        {"negative font size", "FontSize=65524\r\n",
         [](const Settings& s) { EXPECT_EQ(s.FontSize, 12); }},
        {"earlier positive font size", "FontSize2=18\r\nOyaFontSize=14\r\n",
         [](const Settings& s) {
             // A positive FontSize2 is not taken as it stands, 18 gives 12, whereas OyaFontSize
             // keeps its positive 14.
             EXPECT_EQ(s.FontSize2, 12);
             EXPECT_EQ(s.OyaFontSize, 14);
         }},
        {"one colour", "Color=ff0000\r\n",
         [&](const Settings& s) {
             // A list shorter than the array changes only the slots it reaches.
             EXPECT_EQ(s.Color[0], (Rgb{255, 0, 0}));
             for (std::size_t i = 1; i < kColorItems; ++i) EXPECT_EQ(s.Color[i], defaults.Color[i]);
         }},
        {"custom colours", "Color2=E0FFAA,zz1\r\n",
         [&](const Settings& s) {
             // Each pair of digits gives one component, and a character that is no hex digit
             // counts as 0: "zz" is 0, the lone "1" is 1 and the absent third pair is 0.
             EXPECT_EQ(s.Color2[0], (Rgb{0xe0, 0xff, 0xaa}));
             EXPECT_EQ(s.Color2[1], (Rgb{0, 1, 0}));
             EXPECT_EQ(s.Color2[2], defaults.Color2[2]);
         }},
        {"empty editor", "Editor=\r\n", [](const Settings& s) { EXPECT_EQ(s.Editor, ""); }},
        {"dash keeps the editor", "Editor=-vi\r\n",
         [](const Settings& s) { EXPECT_EQ(s.Editor, "notepad.exe"); }},
        {"framed quotation", "Innyou=@> @\r\n",
         [](const Settings& s) { EXPECT_EQ(s.Innyou, "> "); }},
        {"quotation cut to 20 bytes", cp932(u8"Innyou=@aあいうえおかきくけこ@\r\n"),
         [](const Settings& s) { EXPECT_EQ(s.Innyou, cp932(u8"aあいうえおかきくけ")); }},
        {"earlier log suffix", "LogSafix=txt\r\n",
         [](const Settings& s) { EXPECT_EQ(s.LogSafix2, "*.txt"); }},
        {"LogSafix2 wins", "LogSafix2=@*.doc@\r\nLogSafix=txt\r\n",
         [](const Settings& s) { EXPECT_EQ(s.LogSafix2, "*.doc"); }},
        {"suffix cut to three bytes", "KiriSafix=text\r\nZebSafix=\r\n",
         [](const Settings& s) {
             // An empty suffix is a value of its own and replaces the built-in one, while a long
             // one is cut: "text" becomes "tex".
             EXPECT_EQ(s.KiriSafix, "tex");
             EXPECT_EQ(s.ZebSafix, "");
         }},
        {"paths up to 160 bytes",
         "LogDir=/" + std::string(159, 'd') + "\r\n" + "BakDir=/" + std::string(160, 'd') + "\r\n",
         [](const Settings& s) {
             // With the slash LogDir has exactly 160 bytes and fits. BakDir has 161 and stays
             // empty instead of being cut, since a shortened path would name another place.
             EXPECT_EQ(s.LogDir, "/" + std::string(159, 'd'));
             EXPECT_EQ(s.BakDir, "");
         }},
        {"organize directory kept as typed", "LogoutDir=D:\\LOGS\r\nCFGfile=/etc/A.CFG\r\n",
         [](const Settings& s) {
             // Backslashes and capitals must come through unchanged.
             EXPECT_EQ(s.LogoutDir, "D:\\LOGS");
             EXPECT_EQ(s.CFGfile, "/etc/A.CFG");
         }},
        {"negative window numbers", "Window=-5,-3,100,200,1\r\n",
         [](const Settings& s) {
             // List fields take no sign, so "-5" and "-3" yield 0. The width and height are still
             // set, which is enough for the placement not to count as the system default.
             EXPECT_EQ(s.Window, (WindowPlacement{0, 0, 100, 200, 1}));
             EXPECT_FALSE(s.Window.systemDefault());
         }},
        {"zero rectangle", "WindowMDI=0,0,0,0,2\r\n",
         [](const Settings& s) {
             // Four zeros mean the system default whatever the state is, and the state 2 is still
             // kept.
             EXPECT_TRUE(s.WindowMDI.systemDefault());
             EXPECT_EQ(s.WindowMDI.state, 2);
         }},
        {"65535 is a missing number", "EndMode=65535\r\nTABCRMode=0\r\n",
         [](const Settings& s) {
             // 65535 is -1 in sixteen bits, the mark for an absent number, so EndMode keeps its
             // built-in 1. A stored 0 is a real value and does replace the default.
             EXPECT_EQ(s.EndMode, 1);
             EXPECT_EQ(s.TABCRMode, 0);
         }},
        {"icons", "Icon=0,26,99999\r\n",
         [](const Settings& s) {
             // Only four digits of a list field are read, so 99999 becomes 9999. The fourth slot
             // is not named and keeps its built-in 4.
             EXPECT_EQ(s.Icon[0], 0);
             EXPECT_EQ(s.Icon[1], 26);
             EXPECT_EQ(s.Icon[2], 9999);
             EXPECT_EQ(s.Icon[3], 4);
         }},
        {"keys are found in any case", "tabno=4\r\nEDITOR=vi\r\nskery=7\r\n",
         [](const Settings& s) {
             EXPECT_EQ(s.TABNo, 4);
             EXPECT_EQ(s.Editor, "vi");
             EXPECT_EQ(s.SKery[0], 7);
         }},
    };
    for (const ReadingCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh object for each case, because readSettings leaves absent keys alone and values
        // from the case before would show through.
        Settings settings;
        readSettings(profileWith(c.lines), settings);
        c.check(settings);
    }
}

TEST_F(SettingsIoTest, BindingListsKeepTheSlotsTheyDoNotName) {
    Settings settings;
    // The value 9 occurs nowhere in the lists below, so a slot that still holds it was not
    // touched.
    settings.Key.fill(9);  // stands in for the built-in bindings
    settings.Mouse2.fill(9);
    std::string mouse = "Mouse2=";
    // Thirty ones are enough to fill Mouse2, and the comma after the last one opens a further
    // empty field that must not land in any slot.
    for (int i = 0; i < 30; ++i) mouse += "1,";
    readSettings(profileWith("Key=1,64,76,77,115,12345,abc,,\r\n" + mouse + "\r\n"), settings);

    // Stored 64, 76 and 77 are the codes 66, 64 and 65. 115 lies past the last code, 12345 is read
    // as 1234, and "abc" and the two empty fields have no digits, so all five give 0. The tenth
    // slot is the first one the list does not reach.
    const std::uint8_t expected[] = {1, 66, 64, 65, 0, 0, 0, 0, 0, 9};
    for (std::size_t i = 0; i < std::size(expected); ++i) EXPECT_EQ(settings.Key[i], expected[i]);
    EXPECT_EQ(settings.Key[79], 9);
    for (std::uint8_t code : settings.Mouse2) EXPECT_EQ(code, 1);
    EXPECT_EQ(settings.SKery, Settings{}.SKery);
}

// Both steps read the same profile into the same object. EndMode is taken in the first step; TABNo
// and Line must still show their built-in 8 and 5 then, and change only in the second.
TEST_F(SettingsIoTest, LayoutAndTabKeysWaitForTheSecondStep) {
    SettingsProfile profile = profileWith("TABNo=4\r\nLine=7\r\nTitleMoji=160\r\nEndMode=0\r\n");
    Settings settings;
    readSettingsBeforeEnvironment(profile, settings);
    EXPECT_EQ(settings.EndMode, 0);
    EXPECT_EQ(settings.TABNo, 8);
    EXPECT_EQ(settings.Line, 5);
    readSettingsAfterEnvironment(profile, settings);
    EXPECT_EQ(settings.TABNo, 4);
    EXPECT_EQ(settings.Line, 7);
    EXPECT_EQ(settings.TitleMoji, 160);
}

// A value unlike its built-in one in every field the writers cover.
Settings changedSettings() {
    Settings s;
    s.Window = {10, 20, 300, 400, 1};
    s.WindowMDI = {1, 2, 3, 4, 2};
    // The numbers run from 2 to 72 without a repeat, so two fields whose keys were mixed up would
    // come back unequal. None of them is -1, which would read as missing.
    std::int16_t n = 2;
    for (std::int16_t* f :
         {&s.SpeadIcon,    &s.FunctionKey,  &s.Display,      &s.Status,       &s.Oyatitle,
          &s.DispSpace,    &s.Vscroll,      &s.Hscroll,      &s.Vscroll2,     &s.Hscroll2,
          &s.Line,         &s.Keta,         &s.TitleMoji,    &s.ScrollUp,     &s.ScrollDown,
          &s.FileDlgMode,  &s.OyaFontSize,  &s.FontSize,     &s.FontSize2,    &s.StsFontSize,
          &s.OyaBold,      &s.Bold,         &s.Bold2,        &s.StsBold,      &s.Linesize,
          &s.Linesize2,    &s.DClick,       &s.JumpMode,     &s.StartMode,    &s.TopendMode,
          &s.EndMode,      &s.SakujyoMode,  &s.ReturnMode,   &s.TABCRMode,    &s.TitleMode,
          &s.SepaMode,     &s.KeyShiftMode, &s.PageMode,     &s.PageMode2,    &s.AutoDispTime,
          &s.NotSaveMode,  &s.BuzzerMode,   &s.TopEndMode2,  &s.ExecMode,     &s.TABNo,
          &s.MesTitleMode, &s.Batmode,      &s.LogEndMode,   &s.EditMode,     &s.Tagmode,
          &s.Tagmode2,     &s.Rirekimode,   &s.RirekiNo,     &s.SortMode,     &s.Writemode,
          &s.LogOutMode,   &s.AddMode,      &s.HatuTypeMode, &s.HatuCopyMode, &s.HatuClipMode,
          &s.HatuMode2,    &s.Prttop,       &s.Prtbtm,       &s.Prtleft,      &s.Prtright,
          &s.PrtSize,      &s.Prtbold,      &s.Prtpage,      &s.Prtgyo,       &s.PrtPdf,
          &s.OyaSort}) {
        *f = n++;
    }
    // Each text carries its own number for the same reason, after a double-byte character. A
    // leading dash has to be avoided here, since such a text reads as absent.
    int t = 0;
    for (std::string* f : {&s.OyaFontName, &s.FontName, &s.FontName2, &s.StsFontName, &s.Editor,
                           &s.LogDir, &s.LogXDir, &s.KiriDir, &s.HatuDir, &s.TitleDir, &s.BakDir,
                           &s.DatFile, &s.LogoutDir, &s.CFGfile, &s.PrtFont, &s.PrtPdfDir}) {
        *f = cp932(u8"値") + std::to_string(t++);
    }
    // The outer blanks survive only if the writer frames the text in @ signs.
    s.Innyou = " > ";
    s.LogSafix2 = "*.TXT";
    // Empty on purpose: the reader must tell a stored empty suffix from a missing key.
    s.LogXSafix = "";
    s.KiriSafix = "K";
    s.HatuSafix = "H";
    s.TitleSafix = "T";
    s.SavSafix = "S";
    s.ZebSafix = "Z";
    for (std::size_t i = 0; i < kColorItems; ++i)
        s.Color[i] = {static_cast<std::uint16_t>(i), 0xff, static_cast<std::uint16_t>(255 - i)};
    s.Color2[15] = {1, 2, 3};
    for (KeyBindings* keys :
         {&s.Key, &s.SKery, &s.CKey, &s.SCKey, &s.Key2, &s.SKery2, &s.CKey2, &s.SCKey2}) {
        // Codes have to stay within 0 to 114, because a stored number of 115 or more reads back as
        // 0.
        for (std::size_t i = 0; i < kKeySlots; ++i)
            (*keys)[i] = static_cast<std::uint8_t>((i + keys - &s.Key) % 115);
    }
    // Yields 64 to 77, just the codes whose stored numbers differ from the codes themselves.
    for (std::size_t i = 0; i < kMouseSlots; ++i) s.Mouse[i] = s.Mouse2[i] = 64 + i % 14;
    s.Icon.fill(0);
    s.Icon[25] = 1;
    return s;
}

TEST_F(SettingsIoTest, EveryWrittenGroupReadsBack) {
    SettingsProfile profile = profileWith("; kept\r\n");
    const Settings written = changedSettings();
    // Every writer is asserted, so a failed one stops the test here instead of showing up later as
    // an unexplained difference.
    ASSERT_TRUE(writeWindowPlacement(profile, "Window", written.Window));
    ASSERT_TRUE(writeWindowPlacement(profile, "WindowMDI", written.WindowMDI));
    ASSERT_TRUE(writeDialogOptions(profile, written));
    ASSERT_TRUE(writeDisplaySettings(profile, written));
    ASSERT_TRUE(writeFontSettings(profile, written));
    ASSERT_TRUE(writeColors(profile, written));
    ASSERT_TRUE(writeBindings(profile, written));
    ASSERT_TRUE(writeIcons(profile, written));
    ASSERT_TRUE(writeOperationSettings(profile, written));
    ASSERT_TRUE(writeEnvironmentSettings(profile, written));
    ASSERT_TRUE(writePrintSettings(profile, written));
    ASSERT_TRUE(writeHeadingSort(profile, written));
    // CFGfile is stored directly through the profile as plain text; the group writers above are
    // not relied on for it.
    ASSERT_TRUE(profile.writeText("CFGfile", written.CFGfile));

    Settings read;
    readSettings(profile, read);
    // The whole objects are compared: a changed field that some writer or the reader left out
    // would come back with its built-in value and differ.
    EXPECT_EQ(read, written);
    // The comment line must stay right below the header, so new keys have to go after it and
    // existing lines may not be dropped.
    EXPECT_TRUE(fileText().starts_with("[DazeDur Setup]\r\n; kept\r\n")) << fileText();
}

TEST_F(SettingsIoTest, WritersUseTheStoredForms) {
    SettingsProfile profile = profileWith("");
    Settings s;
    s.Innyou = "> ";
    // Code 66 is stored as 64 and code 64 as 76, so the line must begin "Key=64,76" and not repeat
    // the codes in memory.
    s.Key[0] = 66;
    s.Key[1] = 64;
    ASSERT_TRUE(writeFontSettings(profile, s));
    ASSERT_TRUE(writeColors(profile, s));
    ASSERT_TRUE(writeBindings(profile, s));
    ASSERT_TRUE(writeEnvironmentSettings(profile, s));
    ASSERT_TRUE(writeWindowPlacement(profile, "Window", {10, 20, 300, 400, 1}));

    std::string key = "Key=64,76";
    for (std::size_t i = 2; i < kKeySlots; ++i) key += ",0";
    // One lower-case six-digit group for each of the 24 built-in colours, with leading zeros kept.
    const std::string colors =
        "Color=e0ffaa,ffff99,ddffff,0000ff,008000,008080,000000,800000,000080,800000,800000,"
        "808080,808000,008000,000080,000000,808000,800000,ffff00,00ff00,ff0000,00ffff,ffff99,"
        "ddffff";
    // A font size of 12 is stored negated as an unsigned sixteen-bit number: 65536 - 12 = 65524.
    const std::string lines[] = {
        "FontSize=65524",        colors, key, "Innyou=@> @", "LogSafix2=@*.log@",
        "Window=10,20,300,400,1"};
    std::string text = fileText();
    // The line breaks on both sides force a match of the whole line. Without them "Key=" could be
    // found at the end of a longer key name, or a value could match as the start of a longer one.
    for (const std::string& line : lines)
        EXPECT_NE(text.find("\r\n" + line + "\r\n"), std::string::npos) << line;
}

TEST_F(SettingsIoTest, AFailedGroupWriteReportsFalse) {
    test::FailingFileSystem failing(0);
    // The file is created through the directory helper, not through the failing file system, so it
    // exists and its text can be compared after the refused write.
    SettingsProfile profile(failing, m_dir.write("dazedur.ini", "[DazeDur Setup]\r\n"));
    EXPECT_FALSE(writeEnvironmentSettings(profile, Settings{}));
    EXPECT_EQ(fileText(), "[DazeDur Setup]\r\n");
}

}  // namespace
}  // namespace kelm
