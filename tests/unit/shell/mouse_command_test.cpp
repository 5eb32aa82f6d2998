/*
 * Checks how a mouse click becomes an action: pane, event and shift state select a slot, the slot
 * holds a code, and the code turns into a key, a view key, a command or nothing. The fixture fills
 * the slots and builds the tables from them. Later changes to the slots need another rebuild,
 * while the KeyShiftMode setting takes effect at once.
 */
#include "shell/mouse_command.h"

#include <gtest/gtest.h>

#include <string>

#include "shell/built_in_bindings.h"
#include "shell/key_slots.h"

namespace kelm {
namespace {

// Turns an action into one line, so that kind, value and, for commands, the binding code are
// compared together and a failure is readable.
std::string describe(const MouseAction& a) {
    switch (a.kind) {
        case MouseAction::Kind::None:
            return "none";
        case MouseAction::Kind::Key:
            return "key " + std::to_string(a.value);
        case MouseAction::Kind::ViewKey:
            return "view key " + std::to_string(a.value);
        case MouseAction::Kind::Command:
            return "command " + std::to_string(a.value) + " code " + std::to_string(a.code);
    }
    return "?";
}

// The slots lie state by state, kMouseActions to a state: an event in state 2, which is Ctrl, sits
// at 2 * kMouseActions plus the event's number.
std::size_t slot(int state, MouseEvent event) {
    return static_cast<std::size_t>(state) * kMouseActions + static_cast<std::size_t>(event);
}

class MouseCommandTest : public ::testing::Test {
protected:
    MouseCommandTest() {
        // The built-in bindings must come first, or they could overwrite the slots set below. The
        // tables were already built from the untouched settings when the members were initialised,
        // hence the rebuild at the end.
        setBuiltInBindings(m_settings);
        m_settings.Mouse2[slot(0, MouseEvent::MiddleClick)] = 70;        // ↑
        m_settings.Mouse2[slot(0, MouseEvent::MiddleDoubleClick)] = 91;  // コマンド５
        m_settings.Mouse2[slot(3, MouseEvent::RightDoubleClick)] = 109;  // ｽｸﾛｰﾙTop
        m_settings.Mouse2[slot(1, MouseEvent::LeftDoubleClick)] = 80;    // 範囲選択
        m_tables.rebuild(m_settings);
    }

    // The order of these members matters: they are initialised from top to bottom, and the later
    // ones are built from the earlier ones.
    Settings m_settings;
    BindingTables m_tables{m_settings};
    KeyShiftState m_shift;
    BindingMouseTable m_mouse{m_tables, m_shift, m_settings};
};

struct MouseCase {
    int pane;
    MouseEvent event;
    int shift;
    std::string expected;
};

TEST_F(MouseCommandTest, ClicksDoWhatTheirBindingsSay) {
    // Mouse2 belongs to the content pane, so a middle click gives key 38 there from code 70 and
    // nothing in the title pane. Code 91 shows that command and code can differ from case to case:
    // it runs 1007 but keeps its own number.
    const MouseCase cases[] = {
        {kTitlePane, MouseEvent::RightClick, 0, "command 3007 code 31"},
        {kTitlePane, MouseEvent::LeftClick, 0, "view key 100"},
        {kTitlePane, MouseEvent::LeftDoubleClick, 0, "view key 101"},
        {kTitlePane, MouseEvent::RightClick, 1, "command 3006 code 30"},
        {kTitlePane, MouseEvent::RightClick, 2, "command 2007 code 15"},
        {kTitlePane, MouseEvent::LeftClick, 2, "command 3008 code 32"},
        {kTitlePane, MouseEvent::LeftClick, 1, "none"},
        {kTitlePane, MouseEvent::MiddleClick, 0, "none"},
        {kContentPane, MouseEvent::RightClick, 0, "command 3007 code 31"},
        {kContentPane, MouseEvent::MiddleClick, 0, "key 38"},
        {kContentPane, MouseEvent::MiddleDoubleClick, 0, "command 1007 code 91"},
        {kContentPane, MouseEvent::LeftDoubleClick, 1, "view key 102"},
        // A click has no scroll bar to address.
        {kContentPane, MouseEvent::RightDoubleClick, 3, "none"},
    };
    for (const MouseCase& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(describe(m_mouse.actionFor(c.pane, c.event, c.shift)), c.expected);
    }
}

TEST_F(MouseCommandTest, UnderKeyShiftModeTheStickyStateReplacesTheMessageFlags) {
    m_settings.KeyShiftMode = 1;
    // The message says Ctrl, which would give command 2007, but the sticky state is still empty,
    // so the plain right click counts.
    EXPECT_EQ(describe(m_mouse.actionFor(kTitlePane, MouseEvent::RightClick, 2)),
              "command 3007 code 31");
    m_shift.keyDown({0x11}, true);
    m_shift.keyDown({0x11}, true);  // Ctrl
    // The message flags are 0 in both calls. With the mode on, the sticky Ctrl selects code 32;
    // with it off, the flags count and the plain left click gives 78.
    EXPECT_EQ(mouseCommand(m_tables, m_shift, true, kTitlePane, MouseEvent::LeftClick, 0), 32);
    EXPECT_EQ(mouseCommand(m_tables, m_shift, false, kTitlePane, MouseEvent::LeftClick, 0), 78);
}

TEST_F(MouseCommandTest, ChangedSlotsCountOnlyOnceTheTablesAreRebuilt) {
    // Writing the slot alone changes nothing, because lookups go through the built tables; code 7
    // is found only after the rebuild.
    m_settings.Mouse[slot(0, MouseEvent::MiddleClick)] = 7;
    EXPECT_EQ(describe(m_mouse.actionFor(kTitlePane, MouseEvent::MiddleClick, 0)), "none");
    m_tables.rebuild(m_settings);
    EXPECT_EQ(describe(m_mouse.actionFor(kTitlePane, MouseEvent::MiddleClick, 0)),
              "command 1008 code 7");
}

}  // namespace
}  // namespace kelm
