/*
 * Decides what a key-down turns into. Keys that are not to be translated pass first; for the
 * others the binding tables give a code, and the kind of its action picks the result.
 */
#include "shell/key_translation.h"

#include "shell/command_table.h"
#include "views/virtual_keys.h"

namespace kelm {

namespace {

constexpr int kVkF10 = kVkF1 + 9;

}  // namespace

KeyTranslation translateKey(const BindingTables& tables, const KeyEvent& event,
                            const KeyContext& context) {
    using Kind = KeyTranslation::Kind;
    // F10 arrives as a system key even without Alt, so it is let through to the lookup.
    if (event.systemKey && event.virtualKey != kVkF10) return {};
    if (context.keysToWindow) return {};
    int code = tables.keyCode(context.screen, context.shiftState, event.virtualKey);
    CommandAction action = commandAction(code);
    switch (action.kind) {
        case CommandAction::Kind::None:
            return {};
        case CommandAction::Kind::Key:
            return {Kind::Key, action.value, code};
        case CommandAction::Kind::ViewKey:
            return {Kind::ViewKey, action.value, code};
        case CommandAction::Kind::Scroll:
            return {Kind::Scroll, 0, code, action.scroll};
        case CommandAction::Kind::Command:
            // An empty menuEnabled must not be called, as that would throw. Drop swallows the key,
            // unlike the default result, which lets it pass.
            if (context.menuEnabled && !context.menuEnabled(action.value))
                return {Kind::Drop, action.value, code};
            return {Kind::Command, action.value, code};
    }
    return {};
}

}  // namespace kelm
