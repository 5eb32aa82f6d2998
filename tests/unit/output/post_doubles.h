#pragma once
// A post destination dialog that answers from a queue, and a clipboard that keeps its text.

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "output/post_dialogs.h"
#include "platform/clipboard.h"

namespace kelm::test {

class ScriptedPostDialogs final : public PostDialogs {
public:
    // OK with what the dialog proposed, after change has had its way with the options and
    // the name (it may ask for other proposals through the request).
    using Change = std::function<void(const PostRequest&, PostAnswer&)>;
    void accept(Change change = [](const PostRequest&, PostAnswer&) {}) {
        m_changes.push_back(std::move(change));
    }
    // OK with this name and the options as they opened.
    void choose(std::string name) {
        accept([name](const PostRequest&, PostAnswer& answer) { answer.name = name; });
    }
    void cancel() { m_changes.push_back(nullptr); }

    PostAnswer choosePostFile(const PostRequest& request) override {
        requests.push_back(request);
        EXPECT_FALSE(m_changes.empty()) << "a post dialog nobody answers";
        if (m_changes.empty()) return {};
        Change change = std::move(m_changes.front());
        m_changes.pop_front();
        if (change == nullptr) return {};
        PostAnswer answer{true, request.proposal.name, request.options};
        change(request, answer);
        return answer;
    }

    std::vector<PostRequest> requests;

private:
    std::deque<Change> m_changes;
};

class RecordingClipboard final : public Clipboard {
public:
    void setText(std::string_view text) override { texts.emplace_back(text); }
    std::vector<std::string> texts;
};

}  // namespace kelm::test
