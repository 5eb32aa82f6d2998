/*
 * Records questions, errors and opened progress boxes in one list, in the order they arrive, and
 * takes each reply to confirm from the front of the answer queue. Tests read the list back whole
 * or by kind, while progress steps are only counted. A script that does not match the run fails
 * from either side: a question too many at once, an answer too many at destruction.
 */
#include "support/scripted_user_interface.h"

#include <gtest/gtest.h>

#include "text/encoding.h"

namespace kelm::test {

ScriptedUserInterface::~ScriptedUserInterface() {
    EXPECT_TRUE(m_answers.empty()) << m_answers.size() << " queued answers were never asked for";
}

bool ScriptedUserInterface::confirm(std::string_view text) {
    m_messages.push_back({RecordedMessage::Kind::Confirm, toUtf8(text)});
    if (m_answers.empty()) {
        // ADD_FAILURE does not stop the test, so the caller still needs an answer and gets no.
        ADD_FAILURE() << "unexpected question: " << m_messages.back().text;
        return false;
    }
    bool yes = m_answers.front();
    m_answers.pop_front();
    return yes;
}

void ScriptedUserInterface::error(std::string_view text) {
    m_messages.push_back({RecordedMessage::Kind::Error, toUtf8(text)});
}

void ScriptedUserInterface::openProgress(std::string_view caption) {
    m_progress.open(caption);
    m_messages.push_back({RecordedMessage::Kind::Progress, toUtf8(m_progress.caption())});
}

int ScriptedUserInterface::advanceProgress(std::int32_t done, std::int32_t total) {
    ++m_advances;
    // Cancelling before the state advances lets the chosen call itself return the flag: after 2
    // advances, cancelAtAdvance(1) gives 3, which the next call matches.
    if (m_advances == m_cancelAt) m_progress.cancel();
    m_progress.advance(done, total);
    return m_progress.cancelFlag();
}

std::vector<std::string> ScriptedUserInterface::textsOf(RecordedMessage::Kind kind) const {
    std::vector<std::string> texts;
    for (const RecordedMessage& m : m_messages)
        if (m.kind == kind) texts.push_back(m.text);
    return texts;
}

std::vector<std::string> ScriptedUserInterface::errors() const {
    return textsOf(RecordedMessage::Kind::Error);
}

std::vector<std::string> ScriptedUserInterface::questions() const {
    return textsOf(RecordedMessage::Kind::Confirm);
}

}  // namespace kelm::test
