#pragma once
// A UserInterface for tests: answers questions from a queue given in advance and records
// every message as UTF-8. A question with no queued answer fails the test.

#include <deque>
#include <string>
#include <vector>

#include "platform/progress_state.h"
#include "platform/user_interface.h"

namespace kelm::test {

struct RecordedMessage {
    enum class Kind { Confirm, Error, Progress };
    Kind kind;
    std::string text;  // UTF-8
};

class ScriptedUserInterface final : public UserInterface {
public:
    ~ScriptedUserInterface() override;

    // Queues the answer to the next question.
    void answer(bool yes) { m_answers.push_back(yes); }
    // Makes the n-th advanceProgress call (1-based, counted from now) report 取消.
    void cancelAtAdvance(int n) { m_cancelAt = m_advances + n; }

    bool confirm(std::string_view text) override;
    void error(std::string_view text) override;
    void openProgress(std::string_view caption) override;
    int advanceProgress(std::int32_t done, std::int32_t total) override;

    const std::vector<RecordedMessage>& messages() const { return m_messages; }
    std::vector<std::string> errors() const;     // UTF-8 texts of the error boxes
    std::vector<std::string> questions() const;  // UTF-8 texts of the questions
    const ProgressState& progress() const { return m_progress; }
    int advances() const { return m_advances; }

private:
    std::vector<std::string> textsOf(RecordedMessage::Kind kind) const;

    std::deque<bool> m_answers;
    std::vector<RecordedMessage> m_messages;
    ProgressState m_progress;
    int m_advances = 0;
    int m_cancelAt = -1;
};

}  // namespace kelm::test
