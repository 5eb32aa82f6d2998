#pragma once
// run-command: a user command on one item, as the log window would run it after showing the
// item, with no dialogs to ask.

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "output/user_command.h"

namespace kelm {

// The command as the list names it, 1-9 and A-F, or by its number 1-15; 0-14, or nothing
// when the text is neither.
std::optional<int> parseUserCommand(std::string_view text);

// Dialogs nobody answers: the command is named, and a line for editing cannot be edited here.
class NoUserCommandDialogs final : public UserCommandDialogs {
public:
    std::optional<int> chooseCommand(const std::vector<std::string>&) override {
        return std::nullopt;
    }
    std::string editCommand(std::string_view) override { return {}; }
};

// The arguments, one a line, in UTF-8.
void writeArguments(std::ostream& out, const std::vector<std::string>& arguments);

}  // namespace kelm
