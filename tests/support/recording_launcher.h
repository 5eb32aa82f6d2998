#pragma once
// A Launcher for tests: records every start and reports the outcome it was told to.

#include <string>
#include <vector>

#include "platform/launcher.h"

namespace kelm::test {

struct RecordedLaunch {
    std::vector<std::string> arguments;  // CP932
    LaunchWait wait;
};

class RecordingLauncher final : public Launcher {
public:
    // What every later start reports.
    void willReport(LaunchResult result) { m_result = result; }

    LaunchResult start(const std::vector<std::string>& arguments, LaunchWait wait) override {
        m_launches.push_back({arguments, wait});
        return m_result;
    }

    const std::vector<RecordedLaunch>& launches() const { return m_launches; }

private:
    LaunchResult m_result{true, 0};
    std::vector<RecordedLaunch> m_launches;
};

}  // namespace kelm::test
