#pragma once
// Offering one log for hand-over before it is opened here: from the command line, a drop or
// the file history.

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

#include "platform/instances.h"
#include "platform/launcher.h"
#include "platform/path_rules.h"
#include "shell/hand_over.h"

namespace kelm {

// What an offer consults and what it may do besides sending the log away.
struct HandOverPlace {
    Instances& instances;
    Launcher& launcher;
    const PathRules& paths;
    std::span<const RegisteredScript> scripts;
    std::string_view programPath;  // CP932, to start another instance with
    // Puts the entry's script into force here, before the log opens here.
    std::function<void(std::string_view entryText)> switchHere;
};

struct HandOverOffer {
    std::string_view path;  // absolute, CP932
    OrganizeKind organize = OrganizeKind::None;
    std::int16_t ExecMode = 0;
    bool logOpenHere = false;
    std::int16_t currentScript = kNoRegisteredScript;
};

// True when the log went to another instance, running or started for it; false when it is
// to be opened here. noHandOver (-n) keeps the first offer here and is then cleared.
bool offerLog(const HandOverOffer& offer, bool& noHandOver, HandOverPlace& place);

}  // namespace kelm
