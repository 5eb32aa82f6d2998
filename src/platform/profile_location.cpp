/*
 * Works out the settings file's place from environment variables in the system's bytes and
 * converts the directory to CP932 last.
 */
#include "platform/profile_location.h"

#include <cstdlib>

#include "text/native_names.h"

namespace kelm {

namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    // An unset variable reads as empty, so both cases fall through to the next choice.
    return value ? value : "";
}

}  // namespace

std::string profileDirectory() {
    std::string dir = environment("KELM_CONFIG_DIR");
    if (dir.empty()) {
        std::string xdg = environment("XDG_CONFIG_HOME");
        dir = xdg.empty() ? environment("HOME") + "/.config/kelm" : xdg + "/kelm";
    }
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return cp932FromNative(dir);
}

std::string profilePath() {
    return profileDirectory() + "/dazedur.ini";
}

}  // namespace kelm
