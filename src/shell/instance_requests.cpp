/*
 * Carries out one request on the host and returns the reply text. Questions are answered from the
 * host's state, and commands are passed on to it.
 */
#include "shell/instance_requests.h"

namespace kelm {

std::string answerInstanceRequest(const InstanceMessage& request, InstanceHost& host) {
    switch (request.kind) {
        case InstanceMessageKind::ScriptNumber:
            return std::to_string(host.publishedScript());
        case InstanceMessageKind::IsOpen:
            return host.showsPath(request.payload) ? "1" : "0";
        case InstanceMessageKind::OpenLog:
        case InstanceMessageKind::OpenAndOrganize:
            host.openLog(request.payload, request.kind == InstanceMessageKind::OpenAndOrganize);
            break;
        case InstanceMessageKind::ReloadHistory:
            host.reloadFileHistory();
            break;
        case InstanceMessageKind::SwitchScript:
            host.switchScript(request.payload);
            break;
        case InstanceMessageKind::Reply:
            return "0";
    }
    // The command calls return nothing, so "1" says that the request was handed over, not that it
    // succeeded.
    return "1";
}

}  // namespace kelm
