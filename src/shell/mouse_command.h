#pragma once
// What a click or double click in a screen is bound to.

#include "document/settings.h"
#include "shell/binding_tables.h"
#include "shell/key_shift_state.h"
#include "views/mouse_table.h"

namespace kelm {

// The command code of the screen's mouse binding. shift is the mouse message's (Shift 1 + Ctrl
// 2); under KeyShiftMode (sticky) the sticky state counts instead.
int mouseCommand(const BindingTables& tables, const KeyShiftState& shiftState, bool sticky,
                 int screen, MouseEvent event, int shift);

// What the screens do for a code: key codes 66-77 post their key, 78-80 are the screens'
// private keys, a command posts its frame command. Code 0 and the scroll codes do nothing: a
// click has no scroll bar to address.
MouseAction mouseActionOf(int code);

// The mouse table the screens use, over the program's binding tables.
class BindingMouseTable : public MouseTable {
public:
    BindingMouseTable(const BindingTables& tables, const KeyShiftState& shift,
                      const Settings& settings)
        : m_tables(tables), m_shift(shift), m_settings(settings) {}

    MouseAction actionFor(int pane, MouseEvent event, int shift) const override;

private:
    const BindingTables& m_tables;
    const KeyShiftState& m_shift;
    const Settings& m_settings;
};

}  // namespace kelm
