#pragma once
// The other running instances of this user, reached through the sockets in the private
// directory.

#include <string>
#include <utility>
#include <vector>

#include "platform/instances.h"

namespace kelm {

class LocalInstances final : public Instances {
public:
    using OwnWindowsQuery = SingleInstance::OwnWindowsQuery;

    // With an empty directory there is no one else to reach.
    LocalInstances(std::string directory, OwnWindowsQuery ownWindowsShow);

    bool isOpen(std::string_view path) override;
    void notifyFileHistoryChanged() override;
    std::vector<std::int16_t> otherScripts() override;
    bool sendLog(std::int16_t script, std::string_view path, bool organize) override;

private:
    // Each other instance that answers, by its socket, with the number it publishes.
    std::vector<std::pair<std::string, std::int16_t>> published() const;

    std::string m_directory;
    OwnWindowsQuery m_ownWindowsShow;
};

}  // namespace kelm
