/*
 * Settles where a log opens, in up to two rounds of decideHandOver. The first round knows nothing
 * of other instances; unless it keeps the log here, they are queried and the decision is made
 * again. The log is then sent away, given to a newly started instance, or left to open here after
 * a script switch.
 */
#include "shell/log_hand_over.h"

#include <vector>

namespace kelm {

namespace {

constexpr std::int16_t kHandOverBit = 1;

HandOverRequest requestFor(const HandOverOffer& offer, bool noHandOver,
                           const HandOverPlace& place) {
    HandOverRequest request;
    request.logName = place.paths.fileName(offer.path);
    request.ExecMode = offer.ExecMode;
    request.noHandOver = noHandOver;
    request.logOpenHere = offer.logOpenHere;
    request.currentScript = offer.currentScript;
    request.scripts = place.scripts;
    return request;
}

bool startOrSwitch(const HandOverOffer& offer, const HandOverDecision& decision,
                   HandOverPlace& place) {
    // With no log open here, this instance takes over the script itself, and false tells the
    // caller to open the log.
    if (!offer.logOpenHere) {
        place.switchHere(decision.scriptText);
        return false;
    }
    // A failed start also gives false, so the log still opens here.
    return place.launcher
        .start(
            handOverArguments(place.programPath, decision.scriptText, offer.organize, offer.path),
            LaunchWait::NoWait)
        .started;
}

}  // namespace

bool offerLog(const HandOverOffer& offer, bool& noHandOver, HandOverPlace& place) {
    HandOverRequest request = requestFor(offer, noHandOver, place);
    // The request already holds its own copy, so clearing the flag affects later offers only.
    // Without the bit in ExecMode the flag stays set.
    if (offer.ExecMode & kHandOverBit) noHandOver = false;
    HandOverDecision decision = decideHandOver(request);
    if (decision.action == HandOverAction::OpenHere) return false;
    // Only a log that an entry claims is worth asking the others about.
    const std::vector<std::int16_t> others = place.instances.otherScripts();
    request.otherInstances = others;
    decision = decideHandOver(request);
    if (decision.action != HandOverAction::SendToInstance)
        return startOrSwitch(offer, decision, place);
    // One that went away since it answered is treated as never having run.
    return place.instances.sendLog(decision.script, offer.path,
                                   offer.organize != OrganizeKind::None) ||
           startOrSwitch(offer, decision, place);
}

}  // namespace kelm
