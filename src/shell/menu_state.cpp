/*
 * Decides from command numbers alone what is greyed and checked. menuItemState has three cases: no
 * log window, a log in automatic display, and a log in another display mode. The check marks are
 * worked out by the same function in each case, so a greyed item can still carry one.
 */
#include "shell/menu_state.h"

#include "document/display_mode.h"

namespace kelm {

namespace {

bool inRange(int command, int first, int last) {
    return command >= first && command <= last;
}

// Commands that need a log window.
bool needsLog(int command) {
    return inRange(command, 2001, 4016) || command == 1003 || command == 1005 || command == 1006 ||
           command == 1008 || command == 1009 || inRange(command, 6001, 6005);
}

// Settings dialogs that change what every log is read with: only while no log is open.
bool onlyWithoutLog(int command) {
    return command == 5001 || command == 5003 || command == 5004 || command == 5007;
}

bool checked(int command, const ActiveLogState& view) {
    // The offset in the range is the value compared: 4015 - 4013 = 2 is checked for jumpMode 2.
    // Display modes count from 1, hence 4000 and not 4001 below.
    if (inRange(command, 4013, 4016)) return command - 4013 == view.jumpMode;
    if (inRange(command, 4001, 4006)) return command - 4000 == view.displayMode;
    if (inRange(command, 4010, 4012)) return command - 4010 == view.layout;
    if (command == 4009) return view.parentLineOn != 0;
    return false;
}

bool greyedWithLog(int command, const ActiveLogState& view) {
    if (onlyWithoutLog(command)) return true;
    if (command == 4008) return view.layout == 2;
    if (command == 3002 || command == 3003) return !view.searchStringExists;
    return false;
}

}  // namespace

MenuItemState menuItemState(int command, const std::optional<ActiveLogState>& activeLog,
                            const Settings& settings) {
    if (!activeLog) {
        // displayMode keeps its default of 6 here, so 4006 is checked while no log is active.
        ActiveLogState fromSettings;
        fromSettings.jumpMode = settings.JumpMode;
        fromSettings.layout = splitDisplay(settings.Display).layout;
        fromSettings.parentLineOn = settings.Oyatitle;
        return {needsLog(command), checked(command, fromSettings)};
    }
    const bool automatic = isAutoDisplayMode(activeLog->displayMode);
    // Automatic display greys whatever command is asked about, even one that needs no log.
    if (automatic) return {true, checked(command, *activeLog)};
    return {greyedWithLog(command, *activeLog), checked(command, *activeLog)};
}

}  // namespace kelm
