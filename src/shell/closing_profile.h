#pragma once
// What closing a log window writes to the profile: the file history (read again first, as
// another instance may have changed it), the border and the window placement.

#include "views/close_log.h"

namespace kelm {

class Instances;
class SettingsProfile;
struct Settings;

class ProfileClosing final : public ClosingProfile {
public:
    ProfileClosing(SettingsProfile& profile, Settings& settings, Instances& instances)
        : m_profile(profile), m_settings(settings), m_instances(instances) {}

    void addToFileHistory(std::string_view path) override;
    void fileHistoryChanged() override;
    void writeLine(std::int16_t line) override;
    void writeKeta(std::int16_t keta) override;
    // Also the placement the next log window opens with.
    void writeWindowMdi(const WindowPlacement& placement) override;

private:
    SettingsProfile& m_profile;
    Settings& m_settings;
    Instances& m_instances;
};

}  // namespace kelm
