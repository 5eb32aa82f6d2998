#pragma once
// What becomes of a key-down before the program's windows see it: a bound key posts its frame
// command, stands for another key or a screen's private key, or scrolls the focused screen;
// an unbound key passes.

#include <functional>

#include "shell/binding_tables.h"
#include "shell/key_shift_state.h"
#include "views/scroll_request.h"

namespace kelm {

struct KeyContext {
    int screen = kTitlePane;  // the focused screen of the active log window; title without one
    // The active log window shows items automatically (modes 7, 8) or moves its border: keys
    // are its own then.
    bool keysToWindow = false;
    int shiftState = 0;  // KeyShiftState::state() after its keyDown for this event
    // Whether the frame's menu item of a command is enabled now; when empty, every one is.
    std::function<bool(int command)> menuEnabled;
};

struct KeyTranslation {
    enum class Kind {
        Pass,     // the key goes on unchanged
        Key,      // a key-down of value (a virtual-key code) instead
        ViewKey,  // a key-down of the private code value (100-102) instead
        Scroll,   // a vertical scroll request to the window the key was addressed to
        Command,  // post frame command value with code as its second parameter
        Drop,     // bound to a command whose menu item is disabled: nothing happens
    };
    Kind kind = Kind::Pass;
    int value = 0;
    int code = 0;  // the command code looked up
    ScrollKind scroll = ScrollKind::Top;

    friend bool operator==(const KeyTranslation&, const KeyTranslation&) = default;
};

// A key-down, or a system key-down of F10; other system keys pass.
KeyTranslation translateKey(const BindingTables& tables, const KeyEvent& event,
                            const KeyContext& context);

}  // namespace kelm
