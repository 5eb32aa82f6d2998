#pragma once
// What an instance does with a request another instance of the same user sent it.

#include <cstdint>
#include <string>
#include <string_view>

#include "shell/instance_message.h"

namespace kelm {

// The instance as the requests reach it. The opening, reloading and switching are queued by
// the front end, so that the sender has its answer before a dialog may come up here.
class InstanceHost {
public:
    virtual ~InstanceHost() = default;

    virtual std::int16_t publishedScript() const = 0;
    virtual bool showsPath(std::string_view path) const = 0;
    virtual void openLog(std::string_view path, bool organize) = 0;
    virtual void reloadFileHistory() = 0;
    virtual void switchScript(std::string_view entryText) = 0;
};

// The reply to a request that passed requestRefusal: the published number for the script
// question, "1" or "0" for the open question, "1" for the commands.
std::string answerInstanceRequest(const InstanceMessage& request, InstanceHost& host);

}  // namespace kelm
