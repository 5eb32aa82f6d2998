/*
 * Checks which environment variable decides the profile directory, and that the profile file lies
 * directly in it. Each case sets all three variables through a ScopedEnv, which restores them
 * before the next case starts.
 */
#include "platform/profile_location.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace kelm {
namespace {

// Sets environment variables for one test and puts the old values back.
class ScopedEnv {
public:
    // Keeps the pointer to the name, not a copy, so names must outlive the object, as literals do.
    // A null value removes the variable.
    void set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        m_saved.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        // Goes backwards so that a variable set twice ends up with its oldest value.
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
            if (it->second)
                ::setenv(it->first, it->second->c_str(), 1);
            else
                ::unsetenv(it->first);
        }
    }

private:
    std::vector<std::pair<const char*, std::optional<std::string>>> m_saved;
};

TEST(ProfileLocation, FollowsTheEnvironmentInOrder) {
    // KELM_CONFIG_DIR is used as it is, less a final slash, and counts as unset when empty; the
    // other two get "/kelm" or "/.config/kelm" appended.
    struct Case {
        const char* kelm;
        const char* xdg;
        const char* home;
        std::string dir;
    } cases[] = {
        {"/k/", "/x", "/h", "/k"},
        {nullptr, "/x", "/h", "/x/kelm"},
        {"", "/x", "/h", "/x/kelm"},
        {nullptr, nullptr, "/h", "/h/.config/kelm"},
    };
    for (const Case& c : cases) {
        ScopedEnv env;
        env.set("KELM_CONFIG_DIR", c.kelm);
        env.set("XDG_CONFIG_HOME", c.xdg);
        env.set("HOME", c.home);
        EXPECT_EQ(profileDirectory(), c.dir);
        EXPECT_EQ(profilePath(), c.dir + "/dazedur.ini");
    }
}

}  // namespace
}  // namespace kelm
