/*
 * Passes on what a closing log window reports: to the profile, to the settings in memory and to
 * other running instances. Saving the history and announcing it are separate calls, so
 * fileHistoryChanged belongs after addToFileHistory, once the new list is written.
 */
#include "shell/closing_profile.h"

#include <string>
#include <vector>

#include "document/settings.h"
#include "platform/instances.h"
#include "shell/file_history.h"
#include "shell/settings_io.h"
#include "shell/settings_profile.h"

namespace kelm {

void ProfileClosing::addToFileHistory(std::string_view path) {
    std::vector<std::string> history = readFileHistory(m_profile);
    // Qualified because the member function of the same name hides the free one.
    kelm::addToFileHistory(history, path);
    writeFileHistory(m_profile, history);
}

void ProfileClosing::fileHistoryChanged() {
    m_instances.notifyFileHistoryChanged();
}

void ProfileClosing::writeLine(std::int16_t line) {
    m_profile.writeNumber("Line", line);
}

void ProfileClosing::writeKeta(std::int16_t keta) {
    m_profile.writeNumber("Keta", keta);
}

void ProfileClosing::writeWindowMdi(const WindowPlacement& placement) {
    m_settings.WindowMDI = placement;
    writeWindowPlacement(m_profile, "WindowMDI", placement);
}

}  // namespace kelm
