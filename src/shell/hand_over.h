#pragma once
// Which instance opens a log. With hand-over on, a log whose name matches the patterns of a
// registered script goes to the instance that runs that script, so that it is read by the
// recognizer it was captured for.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shell/script_registration.h"

namespace kelm {

enum class HandOverAction {
    OpenHere,
    // An instance that publishes the entry runs: send it the log.
    SendToInstance,
    // No instance runs the entry and no log is open here: switch this instance to the entry,
    // then open the log here.
    SwitchAndOpenHere,
    // No instance runs the entry and this one is busy with a log: start a new instance.
    StartInstance,
};

struct HandOverRequest {
    std::string_view logName;  // the name part of the log's path
    std::int16_t ExecMode = 0;
    bool noHandOver = false;  // -n, for the first file of the command line only
    bool logOpenHere = false;
    std::int16_t currentScript = kNoRegisteredScript;  // the number this instance publishes
    std::span<const std::int16_t> otherInstances;      // the numbers the others publish
    std::span<const RegisteredScript> scripts;
};

struct HandOverDecision {
    HandOverAction action = HandOverAction::OpenHere;
    std::int16_t script = kNoRegisteredScript;  // the matching entry
    std::string scriptText;                     // its Script NN text
};

// The first entry whose patterns take the log decides; without one the log opens here.
HandOverDecision decideHandOver(const HandOverRequest& request);

// The organizing a log is opened with: 0 none, 1 coarse, 2 detailed.
enum class OrganizeKind { None = 0, Coarse = 1, Detailed = 2 };

// The arguments of a new instance that opens logPath with the script of entryText and hands
// nothing on: program -n -l|-L script [-z|-Z] log.
std::vector<std::string> handOverArguments(std::string_view programPath, std::string_view entryText,
                                           OrganizeKind organize, std::string_view logPath);

}  // namespace kelm
