/*
 * Works out the code, label and position of the function-key buttons from the settings and the
 * environment tables.
 */
#include "shell/function_key_labels.h"

#include <cstring>

#include "shell/binding_tables.h"
#include "shell/command_table.h"
#include "text/sjis.h"

namespace kelm {

namespace {

constexpr std::size_t kLabelBytes = 6;
constexpr int kGap = 4;

std::string userCommandLabel(std::string_view text) {
    if (!text.empty() && text.front() == '@') text.remove_prefix(1);
    // Without a blank, find gives npos and min keeps the whole text. "@edit a.txt" becomes "edit"
    // and two blanks.
    text = text.substr(0, std::min(text.find(' '), text.size()));
    std::string label(cutToBytes(text, kLabelBytes));
    label.resize(kLabelBytes, ' ');
    return label;
}

}  // namespace

int functionKeyCode(const Settings& settings, int screen, int state, int n) {
    if (n < 0 || n >= kFunctionKeys) return kCodeUnbound;
    // The F-keys are the first twelve key slots.
    return keyBindingsOf(settings, screen, state)[static_cast<std::size_t>(n)];
}

std::string functionKeyLabel(int code, int n, const EnvironmentTables& tables) {
    if (code == kCodeUnbound) return "F" + std::to_string(n + 1);
    // The offset from the first user command is the table index. A command with an empty text
    // falls through to the code's short label.
    const int command = code - kCodeFirstUserCommand;
    if (command >= 0 && command < kUserCommands) {
        const char* text = tables.userCommands[command];
        if (text[0] != '\0') {
            // strnlen bounds the read in case the text fills its slot without a terminator.
            return userCommandLabel(std::string_view(text, strnlen(text, kUserCommandBytes)));
        }
    }
    return commandLabel(code);
}

std::array<int, kFunctionKeys> functionKeyPositions(int functionKey, int buttonWidth) {
    const int group = functionKey == 2 ? 5 : 4;
    std::array<int, kFunctionKeys> positions{};
    int x = 0;
    for (int n = 0; n < kFunctionKeys; ++n) {
        // With a width of 40 and groups of four, the fifth button starts at 4 * 40 + 4 = 164.
        if (n > 0 && n % group == 0) x += kGap;
        positions[static_cast<std::size_t>(n)] = x;
        x += buttonWidth;
    }
    return positions;
}

}  // namespace kelm
