/*
 * Checks the settings dialogs without any window: each form is a table of fields that read and
 * change a Settings copy. The tests change a copy through fields, take it over with applyForm or a
 * confirm function, and look at the resulting settings or the profile text. Until that step the
 * program's own settings are untouched. Fonts follow the same path with targets chosen by control
 * number.
 */
#include "shell/settings_forms.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/posix_file_system.h"
#include "shell/color_settings.h"
#include "shell/font_settings.h"
#include "support/fixtures.h"

namespace kelm {
namespace {

using test::cp932;
using test::TempDir;

// An unknown name fails the test but does not stop it, so a valid reference is still needed: the
// first field stands in. The form must have at least one field.
const FormField& field(const SettingsForm& form, std::string_view name) {
    for (const FormField& f : form.fields)
        if (f.name == name) return f;
    ADD_FAILURE() << "no field " << name;
    return form.fields.front();
}

struct EnablingCase {
    // Forms and changes are plain function pointers, so the lambdas in the tables must not capture
    // anything.
    const SettingsForm& (*form)();
    void (*change)(Settings&);
    int control;
    bool enabled;
};

TEST(SettingsFormsTest, ControlsAreEnabledByTheChoicesTheyDependOn) {
    // EditMode governs 112 and 113, Tagmode governs 114, 115 and 122, and neither affects the
    // other's controls: 114 is enabled with EditMode 0 and Tagmode 1. In the display form the last
    // digit of Display counts: 0 enables 114, 1 enables 115 and 2 neither. The same control number
    // means different controls in the two forms.
    const EnablingCase cases[] = {
        {environmentForm, [](Settings& s) { s.EditMode = 0; }, 112, false},
        {environmentForm, [](Settings& s) { s.EditMode = 0; }, 113, false},
        {environmentForm, [](Settings& s) { s.EditMode = 1; }, 112, true},
        {environmentForm,
         [](Settings& s) {
             s.EditMode = 0;
             s.Tagmode = 1;
         },
         114, true},
        {environmentForm, [](Settings& s) { s.Tagmode = 0; }, 114, false},
        {environmentForm, [](Settings& s) { s.Tagmode = 0; }, 115, false},
        {environmentForm, [](Settings& s) { s.Tagmode = 0; }, 122, false},
        {environmentForm, [](Settings& s) { s.Tagmode = 3; }, 122, true},
        {environmentForm, [](Settings& s) { s.Tagmode = 0; }, 112, true},
        {displayForm, [](Settings& s) { s.Display = 10; }, 114, true},
        {displayForm, [](Settings& s) { s.Display = 10; }, 115, false},
        {displayForm, [](Settings& s) { s.Display = 101; }, 114, false},
        {displayForm, [](Settings& s) { s.Display = 101; }, 115, true},
        {displayForm, [](Settings& s) { s.Display = 2; }, 114, false},
        {displayForm, [](Settings& s) { s.Display = 2; }, 115, false},
    };
    for (const EnablingCase& c : cases) {
        // Each case begins with default settings, so only its own change can decide the result.
        Settings copy;
        c.change(copy);
        EXPECT_EQ(fieldEnabled(c.form(), copy, c.control), c.enabled)
            << c.form().name << " control " << c.control;
    }
}

struct DigitsCase {
    const SettingsForm& (*form)();
    std::string_view name;
    std::string_view typed;
    std::int16_t stored;
};

TEST(SettingsFormsTest, NumberFieldsTakeTheirDigitsAndTheHistoryCountStopsAtTwenty) {
    // Digits are cut to the field's length before the upper limit applies: "123" becomes 12,
    // whereas limiting first would give 20. ScrollUp holds one digit, so "35" becomes 3. An empty
    // field stores 0.
    const DigitsCase cases[] = {
        {environmentForm, "RirekiNo", "25", 20}, {environmentForm, "RirekiNo", "21", 20},
        {environmentForm, "RirekiNo", "20", 20}, {environmentForm, "RirekiNo", "7", 7},
        {environmentForm, "RirekiNo", "", 0},    {environmentForm, "RirekiNo", "123", 12},
        {operationForm, "TABNo", "4", 4},        {operationForm, "AutoDispTime", "99", 99},
        {displayForm, "ScrollUp", "35", 3},      {displayForm, "Keta", "60", 60},
    };
    for (const DigitsCase& c : cases) {
        const FormField& f = field(c.form(), c.name);
        Settings copy;
        setFieldDigits(f, copy, c.typed);
        Settings settings;
        // The value is read after typing and taking over, so the limit of 20 is checked on what
        // the program would use, whichever of the two steps applies it.
        applyForm(c.form(), copy, settings);
        EXPECT_EQ(f.value(settings), c.stored) << c.name << " typed " << c.typed;
    }
}

TEST(SettingsFormsTest, TextsAreCutToTheirLimitsWithoutSplittingACharacter) {
    Settings copy;
    // The one-byte "a" puts the double-byte characters at odd offsets, so a cut at an even byte
    // count would leave half of one behind. The last character is dropped whole instead.
    setFieldText(field(environmentForm(), "Innyou"), copy, cp932(u8"a＞＞＞＞＞＞＞＞＞＞"));
    EXPECT_EQ(copy.Innyou, cp932(u8"a＞＞＞＞＞＞＞＞＞"));
    setFieldText(field(environmentForm(), "KiriSafix"), copy, "text");
    EXPECT_EQ(copy.KiriSafix, "tex");
    setFieldText(field(environmentForm(), "Editor"), copy, std::string(300, 'e'));
    EXPECT_EQ(copy.Editor.size(), 255u);  // what the profile keeps of a text
}

// Each case prepares a packed setting with before, sets one switch to value, and lets holds check
// the whole number, so a change to a neighbouring part shows up too.
struct SwitchCase {
    const SettingsForm& (*form)();
    std::string_view name;
    std::int16_t value;
    void (*before)(Settings&);
    bool (*holds)(const Settings&);
};

// Some settings are packed by bits: notSaveHp adds 4 to NotSaveMode, 1 to 5, and handOver adds 1
// to ExecMode, 2 to 3. In TitleMode the bit of value 2 is set when delimiters is off, so switching
// it on turns 3 into 1 and switching it off turns 0 into 2.
TEST(SettingsFormsTest, SwitchesChangeOnlyTheirPartOfAPackedSetting) {
    // Other settings are packed by decimal digits: afterOrganize replaces the tens of LogEndMode,
    // 12 to 32, and afterBatch its units, 12 to 10. Display and SpeadIcon work alike. StartMode
    // numbers the combinations instead: 1 is treeStart alone, 2 adds showAll, and 3 is showAll
    // alone. TitleMoji just changes between 80 and 160.
    const SwitchCase cases[] = {
        {operationForm, "delimiters", 1, [](Settings& s) { s.TitleMode = 3; },
         [](const Settings& s) { return s.TitleMode == 1; }},
        {operationForm, "delimiters", 0, [](Settings& s) { s.TitleMode = 0; },
         [](const Settings& s) { return s.TitleMode == 2; }},
        {operationForm, "afterOrganize", 3, [](Settings& s) { s.LogEndMode = 12; },
         [](const Settings& s) { return s.LogEndMode == 32; }},
        {operationForm, "afterBatch", 0, [](Settings& s) { s.LogEndMode = 12; },
         [](const Settings& s) { return s.LogEndMode == 10; }},
        {operationForm, "showAll", 1, [](Settings& s) { s.StartMode = 1; },
         [](const Settings& s) { return s.StartMode == 2; }},
        {operationForm, "treeStart", 0, [](Settings& s) { s.StartMode = 2; },
         [](const Settings& s) { return s.StartMode == 3; }},
        {operationForm, "notSaveHp", 1, [](Settings& s) { s.NotSaveMode = 1; },
         [](const Settings& s) { return s.NotSaveMode == 5; }},
        {operationForm, "handOver", 1, [](Settings& s) { s.ExecMode = 2; },
         [](const Settings& s) { return s.ExecMode == 3; }},
        {displayForm, "startInContent", 1, [](Settings& s) { s.Display = 101; },
         [](const Settings& s) { return s.Display == 111; }},
        {displayForm, "layout", 0, [](Settings& s) { s.Display = 112; },
         [](const Settings& s) { return s.Display == 110; }},
        {displayForm, "largeSpeedBar", 1, [](Settings& s) { s.SpeadIcon = 2; },
         [](const Settings& s) { return s.SpeadIcon == 12; }},
        {displayForm, "wideTitle", 1, [](Settings& s) { s.TitleMoji = 80; },
         [](const Settings& s) { return s.TitleMoji == 160; }},
        {displayForm, "wideTitle", 0, [](Settings& s) { s.TitleMoji = 160; },
         [](const Settings& s) { return s.TitleMoji == 80; }},
    };
    for (const SwitchCase& c : cases) {
        Settings copy;
        c.before(copy);
        field(c.form(), c.name).setValue(copy, c.value);
        EXPECT_TRUE(c.holds(copy)) << c.name << " = " << c.value;
    }
}

TEST(SettingsFormsTest, OkTakesOverOnlyTheFormsFields) {
    // The copy differs in three settings, but only Editor belongs to the environment form. The
    // font name and JumpMode must stay at their defaults, or one dialog's OK would carry over
    // changes meant for another.
    Settings copy;
    copy.Editor = "vi";
    copy.FontName = "Other";
    copy.JumpMode = 2;
    Settings settings;
    applyForm(environmentForm(), copy, settings);
    EXPECT_EQ(settings.Editor, "vi");
    EXPECT_EQ(settings.FontName, Settings{}.FontName);
    EXPECT_EQ(settings.JumpMode, 0);
}

// Collects what stands before "=" on each line. The section line has none and is skipped, so
// "[DazeDur Setup]" followed by "Bold=1" gives just "Bold".
std::set<std::string> keysIn(const std::string& profileText) {
    std::set<std::string> keys;
    std::size_t start = 0;
    while (start < profileText.size()) {
        const std::size_t end = profileText.find("\r\n", start);
        const std::string line = profileText.substr(start, end - start);
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos) keys.insert(line.substr(0, equals));
        // Needed for a last line without a line break: npos + 2 would wrap round to 1 and the loop
        // would start over.
        if (end == std::string::npos) break;
        start = end + 2;
    }
    return keys;
}

// The whole set is compared, so a key too many fails as surely as a missing one, while the order
// in the file does not matter.
struct WriteCase {
    bool (*confirm)(const Settings&, Settings&, SettingsProfile&);
    std::set<std::string> keys;
};

TEST(SettingsFormsTest, EachOkWritesItsKeys) {
    const WriteCase cases[] = {
        {confirmEnvironmentSettings,
         {"Tagmode",    "Tagmode2", "Rirekimode", "RirekiNo", "Innyou",    "EditMode",
          "Editor",     "KiriDir",  "KiriSafix",  "LogDir",   "LogSafix2", "LogXDir",
          "LogXSafix",  "HatuDir",  "HatuSafix",  "BakDir",   "SavSafix",  "TitleDir",
          "TitleSafix", "DatFile",  "ZebSafix",   "LogoutDir"}},
        {confirmOperationSettings,
         {"StartMode",  "JumpMode",  "TopendMode",   "EndMode",    "SakujyoMode",
          "ReturnMode", "TABCRMode", "TitleMode",    "SepaMode",   "KeyShiftMode",
          "PageMode",   "PageMode2", "NotSaveMode",  "BuzzerMode", "TopEndMode2",
          "ExecMode",   "TABNo",     "AutoDispTime", "LogEndMode", "MesTitleMode",
          "Batmode"}},
        {confirmDisplaySettings,
         {"SpeadIcon", "Display", "FunctionKey", "FileDlgMode", "Status", "Oyatitle", "DispSpace",
          "Vscroll", "Hscroll", "Vscroll2", "Hscroll2", "Line", "Keta", "TitleMoji", "ScrollUp",
          "ScrollDown"}},
        {confirmColorSettings, {"Color", "Color2"}},
        {confirmFontSettings,
         {"OyaFontName", "OyaFontSize", "OyaBold", "FontName", "FontSize", "Bold", "Linesize",
          "FontName2", "FontSize2", "Bold2", "Linesize2", "StsFontName", "StsFontSize", "StsBold"}},
    };
    for (const WriteCase& c : cases) {
        TempDir dir;
        PosixFileSystem files;
        // The profile starts with nothing but its section line, so the keys found afterwards come
        // from this confirm call.
        SettingsProfile profile(files, dir.write("dazedur.ini", "[DazeDur Setup]\r\n"));
        Settings settings;
        // The copy equals the defaults already in settings, yet all keys are expected: an OK
        // writes its fields whether or not they changed.
        EXPECT_TRUE(c.confirm(Settings{}, settings, profile));
        EXPECT_EQ(keysIn(dir.read("dazedur.ini")), c.keys);
    }
}

TEST(SettingsFormsTest, AChosenFontKeepsItsStyleInTheBoldBitsAndItsSizeInPoints) {
    Settings copy;
    // The tests dereference the target directly, which is only allowed for numbers that have one.
    // For others, such as 101, the result is null.
    const FontTarget& title = *fontTarget(108);
    setFontChoice(copy, title, {"IPAGothic", 20, true, true});
    setFontChoice(copy, *fontTarget(110), {"Mono", 9, false, true});
    EXPECT_EQ(copy.FontName, "IPAGothic");
    EXPECT_EQ(copy.FontSize, 20);
    // Bold is the bit of value 1 and italic that of value 2: both together give 3 for the title
    // font, and italic alone gives 2 for the font of target 110.
    EXPECT_EQ(copy.Bold, 3);
    EXPECT_EQ(copy.StsBold, 2);
    EXPECT_EQ(fontTarget(101), nullptr);

    copy.Bold2 = 1;
    copy.FontSize2 = -14;  // as an old profile may hold it
    // Reading drops the sign of a stored size, so -14 comes back as 14 points, and Bold2 = 1 has
    // only the bold bit.
    const FontChoice content = fontChoice(copy, *fontTarget(109));
    EXPECT_EQ(content.points, 14);
    EXPECT_TRUE(content.bold);
    EXPECT_FALSE(content.italic);

    TempDir dir;
    PosixFileSystem files;
    SettingsProfile profile(files, dir.write("dazedur.ini", "[DazeDur Setup]\r\n"));
    Settings settings;
    ASSERT_TRUE(confirmFontSettings(copy, settings, profile));
    EXPECT_EQ(settings.FontName, "IPAGothic");
    EXPECT_EQ(settings.StsBold, 2);
    // In the profile the size is negative and written as an unsigned 16-bit number: 20 points
    // become -20, and 65536 - 20 is 65516. The settings in memory keep the positive 20.
    EXPECT_NE(dir.read("dazedur.ini").find("FontSize=65516\r\n"), std::string::npos);
}

// The "@" on both sides exists only in the profile. It keeps the blank at the end of "> " from
// being the last character of the line, and it is also put round texts without blanks, such as
// "*.txt". The settings get the bare text.
TEST(SettingsFormsTest, FramedTextsKeepTheirBlanks) {
    TempDir dir;
    PosixFileSystem files;
    SettingsProfile profile(files, dir.write("dazedur.ini", "[DazeDur Setup]\r\n"));
    Settings copy;
    copy.Innyou = "> ";
    copy.LogSafix2 = "*.txt";
    Settings settings;
    ASSERT_TRUE(confirmEnvironmentSettings(copy, settings, profile));
    EXPECT_NE(dir.read("dazedur.ini").find("Innyou=@> @\r\n"), std::string::npos);
    EXPECT_NE(dir.read("dazedur.ini").find("LogSafix2=@*.txt@\r\n"), std::string::npos);
    EXPECT_EQ(settings.Innyou, "> ");
}

}  // namespace
}  // namespace kelm
