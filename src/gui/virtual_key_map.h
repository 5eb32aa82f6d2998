#pragma once
// Qt key events as the Windows virtual-key codes that bindings, menus and screens speak.

#include <Qt>

class QKeyEvent;

namespace kelm {

// The virtual-key code of a Qt key; 0 for a key the program has no code for. The keypad flag
// tells the keypad's digits and operators (ﾃﾝｷｰ) from the main keyboard's.
int virtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers);
int virtualKeyOf(const QKeyEvent& event);

// The shift state of the binding tables: Shift 1 plus Ctrl 2.
int shiftStateOf(Qt::KeyboardModifiers modifiers);

}  // namespace kelm
