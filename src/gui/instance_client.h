#pragma once
// The asking end of the channel between instances.

#include <chrono>
#include <optional>
#include <string>

#include "shell/instance_message.h"

namespace kelm {

// Sends request to the instance listening at socketPath and waits at most limit for the
// reply's payload. A socket no process listens on any more is removed; nothing is sent to a
// listener of another user.
std::optional<std::string> askInstance(const std::string& socketPath,
                                       const InstanceMessage& request,
                                       std::chrono::milliseconds limit);

}  // namespace kelm
