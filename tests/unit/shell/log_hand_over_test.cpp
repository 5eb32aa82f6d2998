/*
 * Drives offerLog with a fake set of running instances and a recording launcher, and checks where
 * a log ends up. An entry of the script list claims the log by its name pattern. The log is then
 * sent to an instance that published that entry, given to a newly started process, or left to the
 * caller, in one case after a switch of script here. The fake's published list and takes flag
 * steer the path, and the recorded calls are compared as plain strings.
 */
#include "shell/log_hand_over.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/fixtures.h"
#include "support/recording_launcher.h"

namespace kelm {
namespace {

using test::cp932;
using Strings = std::vector<std::string>;

class OtherInstances final : public Instances {
public:
    bool isOpen(std::string_view) override { return false; }
    // Counts the calls, so a test can tell that offerLog did not ask at all, which an empty answer
    // would not show.
    std::vector<std::int16_t> otherScripts() override {
        ++questions;
        return published;
    }
    // Notes the call before answering, so a refused log still shows up in sent: with takes false
    // the last table case expects both the sent line and a started process.
    bool sendLog(std::int16_t script, std::string_view path, bool organize) override {
        sent.push_back(std::to_string(script) + (organize ? " organize " : " open ") +
                       std::string(path));
        return takes;
    }

    // The numbers are positions in the script list: 0 is the PCVAN entry, 1 the EXTRA entry, and
    // 9999 fits neither.
    std::vector<std::int16_t> published;
    bool takes = true;
    int questions = 0;
    Strings sent;
};

struct HandOverCase {
    const char* name;
    std::string path;
    std::int16_t execMode;
    std::vector<std::int16_t> published;
    bool takes;
    bool logOpenHere;
    OrganizeKind organize;
    // The value offerLog must return; it is false even where the script here was switched for the
    // log.
    bool handedOver;
    Strings sent;
    Strings switched;
    Strings started;
};

TEST(LogHandOverTest, ALogGoesToItsScriptsInstanceOrOneStartedForIt) {
    const std::vector<RegisteredScript> scripts = {{cp932(u8"切替：/s/PCVAN.SCP"), "*.PCV"},
                                                   {cp932(u8"追加：/s/EXTRA.SCP"), "*.TXT"}};
    using enum OrganizeKind;
    const std::vector<HandOverCase> cases = {
        {"hand-over off", "/l/A.PCV", 0, {0}, true, false, None, false, {}, {}, {}},
        {"no entry claims it", "/l/A.LOG", 1, {0}, true, false, None, false, {}, {}, {}},
        {"its instance runs",
         "/l/A.PCV",
         1,
         {9999, 0},
         true,
         true,
         None,
         true,
         {"0 open /l/A.PCV"},
         {},
         {}},
        {"organized there",
         "/l/B.TXT",
         1,
         {1},
         true,
         false,
         Coarse,
         true,
         {"1 organize /l/B.TXT"},
         {},
         {}},
        {"none runs, nothing open here",
         "/l/A.PCV",
         1,
         {},
         true,
         false,
         None,
         false,
         {},
         {cp932(u8"切替：/s/PCVAN.SCP")},
         {}},
        {"none runs, a log open here",
         "/l/B.TXT",
         1,
         {},
         true,
         true,
         Detailed,
         true,
         {},
         {},
         {"/opt/kelm -n -L /s/EXTRA.SCP -Z /l/B.TXT"}},
        {"its instance went away",
         "/l/A.PCV",
         1,
         {0},
         false,
         true,
         None,
         true,
         {"0 open /l/A.PCV"},
         {},
         {"/opt/kelm -n -l /s/PCVAN.SCP /l/A.PCV"}},
    };
    for (const HandOverCase& c : cases) {
        OtherInstances instances;
        instances.published = c.published;
        instances.takes = c.takes;
        test::RecordingLauncher launcher;
        PosixPathRules paths;
        Strings switched;
        HandOverPlace place{
            instances, launcher,    paths,
            scripts,   "/opt/kelm", [&](std::string_view entry) { switched.emplace_back(entry); }};
        // offerLog clears this flag when it finds it set, so every case gets its own.
        bool noHandOver = false;
        const HandOverOffer offer{c.path, c.organize, c.execMode, c.logOpenHere};
        EXPECT_EQ(offerLog(offer, noHandOver, place), c.handedOver) << c.name;
        EXPECT_EQ(instances.sent, c.sent) << c.name;
        EXPECT_EQ(switched, c.switched) << c.name;
        Strings started;
        // Arguments are joined with single blanks, so B.TXT with Detailed must give -L, the
        // script, -Z and the log in exactly that order, while A.PCV with None gives -l and no -Z.
        for (const test::RecordedLaunch& launch : launcher.launches()) {
            std::string line;
            for (const std::string& argument : launch.arguments)
                line += (line.empty() ? "" : " ") + argument;
            started.push_back(line);
            EXPECT_EQ(launch.wait, LaunchWait::NoWait) << c.name;
        }
        EXPECT_EQ(started, c.started) << c.name;
        // The others are asked only about a log that an entry claims.
        EXPECT_EQ(instances.questions > 0, c.path != "/l/A.LOG" && c.execMode != 0) << c.name;
    }
}

TEST(LogHandOverTest, MinusNKeepsOnlyTheFirstLogHere) {
    const std::vector<RegisteredScript> scripts = {{cp932(u8"切替：/s/PCVAN.SCP"), "*.PCV"}};
    OtherInstances instances;
    instances.published = {0};
    test::RecordingLauncher launcher;
    PosixPathRules paths;
    HandOverPlace place{instances, launcher, paths, scripts, "/opt/kelm", [](std::string_view) {}};
    bool noHandOver = true;
    const HandOverOffer offer{"/l/A.PCV", OrganizeKind::None, 1, false};
    // Entry 0 claims the log and is published, yet the set flag keeps the first offer here and is
    // cleared by it; the same offer made again is sent.
    EXPECT_FALSE(offerLog(offer, noHandOver, place));
    EXPECT_FALSE(noHandOver);
    EXPECT_TRUE(offerLog(offer, noHandOver, place));
    // A single line shows that the first offer sent nothing.
    EXPECT_EQ(instances.sent, Strings{"0 open /l/A.PCV"});
}

}  // namespace
}  // namespace kelm
