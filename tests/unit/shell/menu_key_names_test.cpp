/*
 * Checks which key name a menu item shows for a command. Key tables are built from the built-in
 * bindings plus two changes, then searched per pane for the first key bound to the command, and
 * the name found is put behind a tab in the item text.
 */
#include "shell/menu_key_names.h"

#include <gtest/gtest.h>

#include "shell/built_in_bindings.h"
#include "shell/key_slots.h"
#include "text/encoding.h"
#include "views/mouse_table.h"

namespace kelm {
namespace {

struct NameCase {
    int screen;
    int command;
    std::u8string_view expected;
};

TEST(MenuKeyNames, TheFirstKeyInTableOrderNamesTheCommand) {
    Settings settings;
    setBuiltInBindings(settings);
    // Key2 serves the content pane: with D cleared there, command 1008 falls through to F1, while
    // the title pane still finds D.
    settings.Key2[static_cast<std::size_t>(keySlotOf('D'))] = 0;
    settings.CKey2[static_cast<std::size_t>(keySlotOf(38))] = 84;  // Ctrl+↑ 親ﾀｲﾄﾙに移動
    // Built after both changes, so that the tables contain them.
    const BindingTables tables(settings);
    const NameCase cases[] = {
        // D (68) comes before F1 (112) in key-code order.
        {kTitlePane, 1008, u8"D"},
        {kTitlePane, 2001, u8"Shift+F10"},
        {kTitlePane, 4007, u8"Ctrl+F10"},
        {kTitlePane, 2002, u8"Shift+Ctrl+F10"},
        {kTitlePane, 2004, u8"Insert"},
        {kTitlePane, 3004, u8"Home"},
        {kTitlePane, 1007, u8"Ctrl+F9"},  // 利用者コマンド起動, not a numbered user command
        {kTitlePane, 3016, u8""},
        {kContentPane, 3016, u8"Ctrl+↑"},
        {kContentPane, 1008, u8"F1"},
        {kTitlePane, 1001, u8""},
        {kTitlePane, 0, u8""},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.command);
        EXPECT_EQ(menuKeyName(tables, c.screen, c.command), sjis(c.expected));
    }
}

TEST(MenuKeyNames, AnUnboundCommandHasNoTabPart) {
    // With no key name the tab is left out too.
    EXPECT_EQ(menuItemText("Open", ""), "Open");
    EXPECT_EQ(menuItemText("Close", "F1"), "Close\tF1");
}

}  // namespace
}  // namespace kelm
