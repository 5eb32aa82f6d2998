#pragma once
// The search dialogs of a test: each run records what the dialog opened with and gives back
// the answer queued for it. A dialog with no queued answer fails the test.

#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "views/find_dialogs.h"

namespace kelm::test {

class ScriptedFindDialogs final : public FindDialogs {
public:
    ~ScriptedFindDialogs() override { EXPECT_TRUE(m_answers.empty()) << "unused dialog answers"; }

    void answer(FindButton button, std::string text, SearchOptions options = {}) {
        m_answers.push_back({button, std::move(text), options});
    }

    FindAnswer runFindDialog(const FindRequest& request) override {
        return run(m_jumpRequests, request);
    }
    FindAnswer runFindNarrowDialog(const FindRequest& request) override {
        return run(m_narrowRequests, request);
    }

    // What "FindDlg" and "FindXDlg" opened with.
    const std::vector<FindRequest>& jumpRequests() const { return m_jumpRequests; }
    const std::vector<FindRequest>& narrowRequests() const { return m_narrowRequests; }

private:
    FindAnswer run(std::vector<FindRequest>& requests, const FindRequest& request) {
        requests.push_back(request);
        if (m_answers.empty()) {
            ADD_FAILURE() << "unexpected search dialog";
            return {};
        }
        FindAnswer answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    }

    std::deque<FindAnswer> m_answers;
    std::vector<FindRequest> m_jumpRequests;
    std::vector<FindRequest> m_narrowRequests;
};

}  // namespace kelm::test
