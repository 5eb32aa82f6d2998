#pragma once
// The user interface of a tool without a person at the screen: errors go to stderr in
// UTF-8, there is no progress to show and nothing to cancel.

#include "platform/user_interface.h"

namespace kelm {

class ConsoleUserInterface final : public UserInterface {
public:
    // What every question gets. No by default: a tool never opens a log twice or acts
    // beyond what it was asked; Yes for a command that asks for the change the question is
    // about.
    enum class Answer { No, Yes };

    explicit ConsoleUserInterface(Answer answer = Answer::No) : m_answer(answer) {}

    // The question is written to stderr with its answer.
    bool confirm(std::string_view text) override;
    void error(std::string_view text) override;
    void openProgress(std::string_view) override {}
    int advanceProgress(std::int32_t, std::int32_t) override { return 0; }

    // How many errors have been shown: an output that reported one did not do what was asked,
    // whatever it returned.
    int errorsShown() const { return m_errors; }

private:
    Answer m_answer;
    int m_errors = 0;
};

}  // namespace kelm
