#pragma once
// The services of the machine that the core receives from its front end.

#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/path_rules.h"
#include "platform/user_interface.h"

namespace kelm {

struct Platform {
    UserInterface& ui;
    FileSystem& files;
    PathRules& paths;
    Clock& clock;
};

}  // namespace kelm
