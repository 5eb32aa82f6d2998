#pragma once
// The key shown after a menu item's text: the first key bound to the item's command in the
// focused screen, as "F1", "Shift+F10" or "Shift+Ctrl+↑" (CP932).

#include <string>
#include <string_view>

#include "shell/binding_tables.h"

namespace kelm {

// Empty when no key is bound to the code.
std::string keyNameOfCode(const BindingTables& tables, int screen, int code);
// For a menu item's frame command.
std::string menuKeyName(const BindingTables& tables, int screen, int command);

// The item text, then a tab and the key name when there is one.
std::string menuItemText(std::string_view itemText, std::string_view keyName);

}  // namespace kelm
