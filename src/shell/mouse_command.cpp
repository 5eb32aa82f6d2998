/*
 * Turns a mouse event into an action in two steps: mouseCommand looks up the code bound for the
 * screen and shift state, and mouseActionOf translates that code. BindingMouseTable joins the two.
 */
#include "shell/mouse_command.h"

#include "shell/command_table.h"

namespace kelm {

int mouseCommand(const BindingTables& tables, const KeyShiftState& shiftState, bool sticky,
                 int screen, MouseEvent event, int shift) {
    int state =
        shiftState.mouseState((shift & kShiftShift) != 0, (shift & kShiftCtrl) != 0, sticky);
    return tables.mouseCode(screen, state, event);
}

MouseAction mouseActionOf(int code) {
    CommandAction action = commandAction(code);
    switch (action.kind) {
        case CommandAction::Kind::Key:
            return {MouseAction::Kind::Key, action.value};
        case CommandAction::Kind::ViewKey:
            return {MouseAction::Kind::ViewKey, action.value};
        case CommandAction::Kind::Command:
            // Only this kind carries the original code along with the value.
            return {MouseAction::Kind::Command, action.value, code};
        case CommandAction::Kind::None:
        case CommandAction::Kind::Scroll:
            break;
    }
    return {};
}

MouseAction BindingMouseTable::actionFor(int pane, MouseEvent event, int shift) const {
    // Read at each event, so a changed KeyShiftMode counts from the next click.
    bool sticky = m_settings.KeyShiftMode != 0;
    return mouseActionOf(mouseCommand(m_tables, m_shift, sticky, pane, event, shift));
}

}  // namespace kelm
