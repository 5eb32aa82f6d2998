#pragma once
// The heading list dialog of a test: it picks the queued row (or cancels) and records the
// titles the list offered. A dialog with nothing queued fails the test.

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "views/heading_dialog.h"
#include "views/heading_list.h"

namespace kelm::test {

class ScriptedHeadingDialog final : public HeadingDialog {
public:
    static constexpr int kCancel = -1;

    ~ScriptedHeadingDialog() override { EXPECT_TRUE(m_rows.empty()) << "unused dialog answers"; }

    // The row to click before OK, or kCancel.
    void answer(int row) { m_rows.push_back(row); }

    std::int32_t chooseHeading(HeadingList& list) override {
        std::vector<std::string> titles;
        for (const HeadingEntry& entry : list.entries()) titles.push_back(entry.title);
        m_offered.push_back(titles);
        if (m_rows.empty()) {
            ADD_FAILURE() << "unexpected heading dialog";
            return 0;
        }
        const int row = m_rows.front();
        m_rows.pop_front();
        if (row == kCancel) return 0;
        list.select(row);
        return list.choice();
    }

    // The titles of each list shown, in order.
    const std::vector<std::vector<std::string>>& offered() const { return m_offered; }

private:
    std::deque<int> m_rows;
    std::vector<std::vector<std::string>> m_offered;
};

}  // namespace kelm::test
