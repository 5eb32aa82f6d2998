#pragma once
// What each command code does when a key, a mouse button or a bar button bound to it is used:
// post a frame command, stand for another key, give a screen one of its private keys, or
// scroll the focused screen.

#include <optional>
#include <string>

#include "shell/command_names.h"
#include "views/scroll_request.h"

namespace kelm {

inline constexpr int kCodeUnbound = 0;  // 未登録
// コマンド１ … コマンドＦ: user command code − kCodeFirstUserCommand.
inline constexpr int kCodeFirstUserCommand = 87;

struct CommandAction {
    enum class Kind { None, Command, Key, ViewKey, Scroll };
    Kind kind = Kind::None;
    int value = 0;  // the frame command, the virtual-key code or the view key 100-102
    ScrollKind scroll = ScrollKind::Top;

    friend bool operator==(const CommandAction&, const CommandAction&) = default;
};

// A code outside 0-114 does nothing, like code 0.
CommandAction commandAction(int code);

// The CP932 texts of a code; empty outside 0-114.
const std::string& commandName(int code);
const std::string& commandLabel(int code);

// The user command (0-14) that the code of a frame command 1007 starts: コマンド１ … コマンドＦ
// their own; any other code, as the menu's 0 or 利用者コマンド起動, asks with the list.
std::optional<int> userCommandOfCode(int code);

// The first code that posts frame command n (for 1007 the plain 利用者コマンド起動); 0 when
// none does.
int codeOfFrameCommand(int command);

}  // namespace kelm
