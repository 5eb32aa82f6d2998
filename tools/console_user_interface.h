#pragma once
// The user interface of a tool without a person at the screen: errors go to stderr in
// UTF-8, there is no progress to show and nothing to cancel.

#include "platform/user_interface.h"

namespace kelm {

class ConsoleUserInterface final : public UserInterface {
public:
    // The question is written to stderr and answered No: a tool never opens a log twice
    // or acts beyond what it was asked.
    bool confirm(std::string_view text) override;
    void error(std::string_view text) override;
    void openProgress(std::string_view) override {}
    int advanceProgress(std::int32_t, std::int32_t) override { return 0; }
};

}  // namespace kelm
