/*
 * Finds the key bound to a command code in a screen and spells it as a shift prefix and a key slot
 * name. menuKeyName first turns a frame command into its code, and menuItemText puts the name
 * after the item text.
 */
#include "shell/menu_key_names.h"

#include <optional>

#include "shell/command_table.h"
#include "shell/key_slots.h"

namespace kelm {

namespace {

// Indexed by the binding's state, so the order is fixed: state 3 gives "Shift+Ctrl+".
constexpr std::string_view kStatePrefixes[kShiftStates] = {"", "Shift+", "Ctrl+", "Shift+Ctrl+"};

}  // namespace

std::string keyNameOfCode(const BindingTables& tables, int screen, int code) {
    std::optional<KeyBinding> binding = tables.bindingFor(screen, code);
    if (!binding) return {};
    std::string name(kStatePrefixes[binding->state]);
    name += keySlotName(keySlotOf(binding->virtualKey));
    return name;
}

std::string menuKeyName(const BindingTables& tables, int screen, int command) {
    return keyNameOfCode(tables, screen, codeOfFrameCommand(command));
}

std::string menuItemText(std::string_view itemText, std::string_view keyName) {
    std::string text(itemText);
    if (!keyName.empty()) {
        text += '\t';
        text += keyName;
    }
    return text;
}

}  // namespace kelm
