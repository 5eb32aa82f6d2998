#include "gui/virtual_key_map.h"

#include <QKeyEvent>
#include <array>

#include "views/virtual_keys.h"

namespace kelm {

namespace {

struct KeyMapping {
    int qtKey;
    bool keypad;  // only with Qt::KeypadModifier
    int virtualKey;
};

// Letters and digits are mapped by range below. Shift+digit arrives as the symbol printed on
// the key; the symbols of the US layout are taken back to their digit so that Shift+1 is
// still the key "1".
constexpr std::array kKeyMap = {
    KeyMapping{Qt::Key_Backspace, false, kVkBack},
    KeyMapping{Qt::Key_Tab, false, kVkTab},
    KeyMapping{Qt::Key_Backtab, false, kVkTab},
    KeyMapping{Qt::Key_Clear, false, 0x0C},
    KeyMapping{Qt::Key_Return, false, kVkReturn},
    KeyMapping{Qt::Key_Enter, false, kVkReturn},
    KeyMapping{Qt::Key_Shift, false, kVkShift},
    KeyMapping{Qt::Key_Control, false, kVkControl},
    KeyMapping{Qt::Key_Alt, false, kVkMenu},
    KeyMapping{Qt::Key_Pause, false, 0x13},
    KeyMapping{Qt::Key_CapsLock, false, 0x14},
    KeyMapping{Qt::Key_Escape, false, kVkEscape},
    KeyMapping{Qt::Key_Space, false, kVkSpace},
    KeyMapping{Qt::Key_PageUp, false, kVkPrior},
    KeyMapping{Qt::Key_PageDown, false, kVkNext},
    KeyMapping{Qt::Key_End, false, kVkEnd},
    KeyMapping{Qt::Key_Home, false, kVkHome},
    KeyMapping{Qt::Key_Left, false, kVkLeft},
    KeyMapping{Qt::Key_Up, false, kVkUp},
    KeyMapping{Qt::Key_Right, false, kVkRight},
    KeyMapping{Qt::Key_Down, false, kVkDown},
    KeyMapping{Qt::Key_Select, false, 0x29},
    KeyMapping{Qt::Key_Print, false, 0x2A},
    KeyMapping{Qt::Key_Execute, false, 0x2B},  // 実行
    KeyMapping{Qt::Key_Insert, false, kVkInsert},
    KeyMapping{Qt::Key_Delete, false, kVkDelete},
    KeyMapping{Qt::Key_Help, false, 0x2F},
    KeyMapping{Qt::Key_Cancel, false, 0x03},  // 取消
    KeyMapping{Qt::Key_Exclam, false, '1'},
    KeyMapping{Qt::Key_At, false, '2'},
    KeyMapping{Qt::Key_NumberSign, false, '3'},
    KeyMapping{Qt::Key_Dollar, false, '4'},
    KeyMapping{Qt::Key_Percent, false, '5'},
    KeyMapping{Qt::Key_AsciiCircum, false, '6'},
    KeyMapping{Qt::Key_Ampersand, false, '7'},
    KeyMapping{Qt::Key_Asterisk, false, '8'},
    KeyMapping{Qt::Key_ParenLeft, false, '9'},
    KeyMapping{Qt::Key_ParenRight, false, '0'},
    KeyMapping{Qt::Key_Asterisk, true, 0x6A},  // ﾃﾝｷｰ*
    KeyMapping{Qt::Key_Plus, true, 0x6B},      // ﾃﾝｷｰ+
    KeyMapping{Qt::Key_Minus, true, 0x6D},     // ﾃﾝｷｰ-
    KeyMapping{Qt::Key_Period, true, 0x6E},    // ﾃﾝｷｰ.
    KeyMapping{Qt::Key_Comma, true, 0x6E},     // the keypad's decimal key in some layouts
    KeyMapping{Qt::Key_Slash, true, 0x6F},     // ﾃﾝｷｰ/
    KeyMapping{Qt::Key_NumLock, false, 0x90},
    KeyMapping{Qt::Key_ScrollLock, false, 0x91},
};

constexpr int kVkNumpad0 = 0x60;
constexpr int kFunctionKeys = 24;

}  // namespace

int virtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers) {
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) {
        return (keypad ? kVkNumpad0 : '0') + (qtKey - Qt::Key_0);
    }
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return 'A' + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_F1 && qtKey < Qt::Key_F1 + kFunctionKeys) {
        return kVkF1 + (qtKey - Qt::Key_F1);
    }
    // A keypad key without an entry of its own is the key it stands for (Home, arrows …).
    for (bool wantKeypad : {keypad, false}) {
        for (const KeyMapping& m : kKeyMap) {
            if (m.qtKey == qtKey && m.keypad == wantKeypad) return m.virtualKey;
        }
        if (!keypad) break;
    }
    return 0;
}

int virtualKeyOf(const QKeyEvent& event) {
    return virtualKeyOf(event.key(), event.modifiers());
}

int shiftStateOf(Qt::KeyboardModifiers modifiers) {
    return (modifiers.testFlag(Qt::ShiftModifier) ? 1 : 0) +
           (modifiers.testFlag(Qt::ControlModifier) ? 2 : 0);
}

}  // namespace kelm
