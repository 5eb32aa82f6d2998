/*
 * Answers questions about other running instances by asking each over its socket and waiting for
 * the answer. The sockets are listed afresh for each call, so instances that come and go need no
 * bookkeeping. One that fails to answer counts as absent, not as an error, and with an empty
 * directory only this process's own windows are consulted.
 */
#include "gui/local_instances.h"

#include <algorithm>
#include <charconv>
#include <chrono>

#include "gui/instance_client.h"
#include "platform/instance_directory.h"

namespace kelm {

namespace {

// Long enough for a busy instance to get to its event loop, short enough not to stall ours
// for long when one hangs.
constexpr std::chrono::milliseconds kAnswerLimit{2000};

std::optional<std::int16_t> numberOf(const std::optional<std::string>& reply) {
    std::int16_t number = 0;
    if (!reply) return std::nullopt;
    const char* end = reply->data() + reply->size();
    // Parsing must reach the end of the reply: "12" gives 12, "12a" gives nullopt.
    if (std::from_chars(reply->data(), end, number).ptr != end) return std::nullopt;
    return number;
}

}  // namespace

LocalInstances::LocalInstances(std::string directory, OwnWindowsQuery ownWindowsShow)
    : m_directory(std::move(directory)), m_ownWindowsShow(std::move(ownWindowsShow)) {}

std::vector<std::pair<std::string, std::int16_t>> LocalInstances::published() const {
    std::vector<std::pair<std::string, std::int16_t>> instances;
    if (m_directory.empty()) return instances;
    // Asked one after another, each with its own limit: three that connect but never reply hold
    // the caller for about 6 seconds.
    for (const std::string& socket : otherSocketPaths(m_directory)) {
        const auto number =
            numberOf(askInstance(socket, {InstanceMessageKind::ScriptNumber, ""}, kAnswerLimit));
        if (number) instances.emplace_back(socket, *number);
    }
    return instances;
}

bool LocalInstances::isOpen(std::string_view path) {
    // Own windows come first, as they need no socket; the query may be unset.
    if (m_ownWindowsShow && m_ownWindowsShow(path)) return true;
    if (m_directory.empty()) return false;
    const InstanceMessage question{InstanceMessageKind::IsOpen, std::string(path)};
    const std::vector<std::string> sockets = otherSocketPaths(m_directory);
    return std::ranges::any_of(sockets, [&](const std::string& socket) {
        // A missing reply is unequal to "1", so a silent instance counts as not having the file
        // open. The first "1" ends the search.
        return askInstance(socket, question, kAnswerLimit) == "1";
    });
}

void LocalInstances::notifyFileHistoryChanged() {
    if (m_directory.empty()) return;
    // The replies are dropped, but each is still waited for.
    for (const std::string& socket : otherSocketPaths(m_directory))
        askInstance(socket, {InstanceMessageKind::ReloadHistory, ""}, kAnswerLimit);
}

std::vector<std::int16_t> LocalInstances::otherScripts() {
    std::vector<std::int16_t> numbers;
    for (const auto& [socket, number] : published()) numbers.push_back(number);
    return numbers;
}

bool LocalInstances::sendLog(std::int16_t script, std::string_view path, bool organize) {
    const InstanceMessage request{
        organize ? InstanceMessageKind::OpenAndOrganize : InstanceMessageKind::OpenLog,
        std::string(path)};
    // The request needs a connection of its own after the one that fetched the number. Without a
    // "1" the next instance with the same number is tried.
    for (const auto& [socket, number] : published())
        if (number == script && askInstance(socket, request, kAnswerLimit) == "1") return true;
    return false;
}

}  // namespace kelm
