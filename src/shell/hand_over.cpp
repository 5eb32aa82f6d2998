/*
 * Decides which instance opens a log and builds the command line for a new one. The first
 * registered script whose patterns match the log's name gives the number, and actionFor weighs
 * that number against those the running instances publish.
 */
#include "shell/hand_over.h"

#include <algorithm>

#include "shell/log_name_pattern.h"

namespace kelm {

namespace {

constexpr std::int16_t kHandOverBit = 1;

// The order matters: this instance comes first, so a log stays here even if another instance
// publishes the same number. A log already open here counts just when nobody runs the script.
HandOverAction actionFor(const HandOverRequest& request, std::int16_t script) {
    // This instance is one of the windows that publish a number: it takes its own logs.
    if (request.currentScript == script) return HandOverAction::OpenHere;
    if (std::ranges::find(request.otherInstances, script) != request.otherInstances.end())
        return HandOverAction::SendToInstance;
    return request.logOpenHere ? HandOverAction::StartInstance : HandOverAction::SwitchAndOpenHere;
}

}  // namespace

HandOverDecision decideHandOver(const HandOverRequest& request) {
    if (!(request.ExecMode & kHandOverBit) || request.noHandOver) return {};
    // Entries past kMaxRegisteredScripts are not considered. The index itself is the published
    // number, so reordering the scripts changes what the numbers mean.
    const std::size_t count = std::min(request.scripts.size(), kMaxRegisteredScripts);
    for (std::size_t i = 0; i < count; ++i) {
        const RegisteredScript& entry = request.scripts[i];
        if (!matchesLogNamePatterns(entry.patterns, request.logName)) continue;
        const auto number = static_cast<std::int16_t>(i);
        return {actionFor(request, number), number, entry.text};
    }
    return {};
}

std::vector<std::string> handOverArguments(std::string_view programPath, std::string_view entryText,
                                           OrganizeKind organize, std::string_view logPath) {
    const bool add = registeredScriptMode(entryText) == ScriptMode::Add;
    std::vector<std::string> arguments = {std::string(programPath), "-n", add ? "-L" : "-l",
                                          std::string(registeredScriptPath(entryText))};
    // OrganizeKind::None adds no switch, and the log path stays last.
    if (organize == OrganizeKind::Coarse) arguments.emplace_back("-z");
    if (organize == OrganizeKind::Detailed) arguments.emplace_back("-Z");
    arguments.emplace_back(logPath);
    return arguments;
}

}  // namespace kelm
