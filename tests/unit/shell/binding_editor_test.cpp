/*
 * Checks the editor that changes key and mouse bindings on a copy of the settings, one screen and
 * one shift state at a time. Key slots and mouse actions share one run of rows, keys first, and
 * the shown screen and state pick the list that a row reads or writes. The last test carries the
 * edited copy through confirmBindings and then looks at the settings, the lookup tables and the
 * written profile.
 */
#include "shell/binding_editor.h"

#include <gtest/gtest.h>

#include "platform/posix_file_system.h"
#include "shell/built_in_bindings.h"
#include "support/fixtures.h"

namespace kelm {
namespace {

using test::cp932;
using test::TempDir;

constexpr std::size_t kF1 = 0;
// The letters follow one another, so J is 51 + 9 = 60.
constexpr std::size_t kJ = 60;  // A is row 51
// Mouse rows start at kKeySlots, so this row stands for Mouse[1].
constexpr std::size_t kLeftClick = kKeySlots + 1;

Settings builtIn() {
    Settings settings;
    setBuiltInBindings(settings);
    return settings;
}

TEST(BindingEditorTest, RowsShowTheNameAndTheCommandOfTheShownScreenAndState) {
    Settings settings = builtIn();
    settings.SKery2[kF1] = 71;
    BindingEditor editor(settings, kTitlePane);
    EXPECT_EQ(editor.rowText(kJ), cp932(u8"J:") + commandName(settings.Key[kJ]));
    EXPECT_EQ(editor.rowText(kLeftClick), cp932(u8"左ｸﾘｯｸ:") + commandName(settings.Mouse[1]));
    editor.showScreen(kContentPane);
    editor.setShift(true);
    EXPECT_EQ(editor.state(), kShiftShift);
    EXPECT_EQ(editor.rowCode(kF1), 71);
    editor.setCtrl(true);
    EXPECT_EQ(editor.state(), kShiftBoth);
    // A mouse list is flat, with kMouseActions entries per shift state, so action 1 with both keys
    // held lies at kShiftBoth * kMouseActions + 1.
    EXPECT_EQ(editor.rowCode(kLeftClick), settings.Mouse2[kShiftBoth * kMouseActions + 1]);
    editor.setShift(false);
    EXPECT_EQ(editor.state(), kShiftCtrl);
    // The title screen kept its own state.
    editor.showScreen(kTitlePane);
    EXPECT_EQ(editor.state(), kShiftNone);
}

struct BindCase {
    std::size_t row;
    int code;
    bool taken;
};

TEST(BindingEditorTest, FocusMoveAndScreenSwitchBindOnlyToMouseRows) {
    const BindCase cases[] = {
        {kJ, 71, true},  {kJ, 80, true},         {kJ, 78, false},
        {kJ, 79, false}, {kLeftClick, 78, true}, {kLeftClick, 79, true},
        {kJ, 0, true},   {kJ, 115, false},       {kBindingRows, 71, false},
    };
    for (const BindCase& c : cases) {
        const Settings settings = builtIn();
        BindingEditor editor(settings, kTitlePane);
        // The case with row kBindingRows lies one past the last row, so rowCode has to bear such a
        // row as well as bind.
        const int before = editor.rowCode(c.row);
        EXPECT_EQ(editor.bind(c.row, c.code), c.taken) << c.row << " " << c.code;
        EXPECT_EQ(editor.rowCode(c.row), c.taken ? c.code : before) << c.row << " " << c.code;
    }
}

TEST(BindingEditorTest, OkStoresTheCopiesRebuildsTheTablesAndWritesEveryList) {
    Settings settings = builtIn();
    BindingTables tables(settings);
    BindingEditor editor(settings, kTitlePane);
    editor.bind(kJ, 71);
    editor.showScreen(kContentPane);
    editor.setCtrl(true);
    editor.unbind(kF1);
    editor.setOwnDoubleClick(true);

    TempDir dir;
    PosixFileSystem files;
    SettingsProfile profile(files, dir.write("dazedur.ini", "[DazeDur Setup]\r\n"));
    ASSERT_TRUE(confirmBindings(editor.copy(), settings, tables, profile));
    EXPECT_EQ(settings.Key[kJ], 71);
    EXPECT_EQ(settings.CKey2[kF1], 0);
    EXPECT_EQ(settings.DClick, 1);
    EXPECT_EQ(tables.keyCode(kTitlePane, kShiftNone, 'J'), 71);
    EXPECT_EQ(tables.keyCode(kContentPane, kShiftCtrl, 112), 0);
    const std::string text = dir.read("dazedur.ini");
    // The line break in front of each name keeps Key= from being found inside CKey= or SCKey=.
    for (const char* key : {"Key=", "SKery=", "CKey=", "SCKey=", "Key2=", "SKery2=", "CKey2=",
                            "SCKey2=", "Mouse=", "Mouse2=", "DClick=1"})
        EXPECT_NE(text.find(std::string("\n") + key), std::string::npos) << key;
}

}  // namespace
}  // namespace kelm
