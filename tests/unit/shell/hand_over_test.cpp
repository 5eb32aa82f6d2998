/*
 * Checks the choice of the instance that opens a log, and the command line for a newly started
 * one. decideHandOver matches the log name against the registered patterns in order, then weighs
 * the script this instance runs, those the others run and whether a log is open here.
 * handOverArguments turns a registered entry into separate arguments. Scripts are referred to by
 * their index in registered(), so the order of that list is part of the expected results.
 */
#include "shell/hand_over.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/fixtures.h"

namespace kelm {
namespace {

using test::cp932;
using Numbers = std::vector<std::int16_t>;
using Strings = std::vector<std::string>;

const std::vector<RegisteredScript>& registered() {
    // X.PCV matches entries 0 and 3, which shows that the first match wins. X.DAT has to get past
    // the empty pattern of entry 2 to reach entry 3. The list is static because callers receive a
    // reference to it.
    static const std::vector<RegisteredScript> scripts = {
        {cp932(u8"切替：/s/pcvan.scp"), "*.PCV"},
        {cp932(u8"追加：/s/extra.scp"), "*.LOG, NIF*.TXT"},
        {cp932(u8"切替：/s/empty.scp"), ""},
        {cp932(u8"切替：/s/late.scp"), "*.PCV,*.DAT"},
    };
    return scripts;
}

TEST(HandOverTest, TheFirstMatchingEntryDecidesWhereTheLogGoes) {
    struct Case {
        const char* name;
        std::string logName;
        // Only the lowest bit turns hand-over on: 1 and 3 do, 2 alone does not.
        std::int16_t execMode;
        bool noHandOver;
        bool logOpenHere;
        std::int16_t current;
        // Script indexes of the other running instances; kNone stands for one that runs no
        // registered script.
        Numbers others;
        HandOverAction action;
        std::int16_t script;
    };
    using enum HandOverAction;
    constexpr std::int16_t kNone = kNoRegisteredScript;
    // A.LOG matches entry 1. If this instance runs script 1 the log opens here, even when another
    // runs it too; otherwise an instance running 1 gets it. If none does, this instance switches
    // when it has no log open, and a new instance starts when it has. Matching ignores case, as
    // a.log shows.
    const Case cases[] = {
        {"hand-over off", "A.LOG", 0, false, false, kNone, {1}, OpenHere, kNone},
        {"only the numbering bit", "A.LOG", 2, false, false, kNone, {1}, OpenHere, kNone},
        {"-n", "A.LOG", 1, true, false, kNone, {1}, OpenHere, kNone},
        {"no entry takes it", "A.DOC", 1, false, false, kNone, {0, 1}, OpenHere, kNone},
        {"sent to its instance", "a.log", 1, false, true, kNone, {0, 1}, SendToInstance, 1},
        {"both bits", "NIFTY.TXT", 3, false, true, 0, {1}, SendToInstance, 1},
        {"this instance runs it", "A.LOG", 1, false, true, 1, {}, OpenHere, 1},
        {"this instance before another", "A.LOG", 1, false, true, 1, {1}, OpenHere, 1},
        {"none runs it, nothing open", "A.LOG", 1, false, false, kNone, {0}, SwitchAndOpenHere, 1},
        {"none runs it, a log open", "A.LOG", 1, false, true, 0, {kNone}, StartInstance, 1},
        {"the earlier entry wins", "X.PCV", 1, false, false, kNone, {3}, SwitchAndOpenHere, 0},
        {"the later entry alone", "X.DAT", 1, false, false, kNone, {3}, SendToInstance, 3},
    };
    for (const Case& c : cases) {
        HandOverRequest request;
        request.logName = c.logName;
        request.ExecMode = c.execMode;
        request.noHandOver = c.noHandOver;
        request.logOpenHere = c.logOpenHere;
        request.currentScript = c.current;
        request.otherInstances = c.others;
        request.scripts = registered();
        HandOverDecision decision = decideHandOver(request);
        EXPECT_EQ(decision.action, c.action) << c.name;
        EXPECT_EQ(decision.script, c.script) << c.name;
        // scriptText is the whole entry, prefix included. kNone is not an index, so it must be
        // tested before the lookup.
        const std::string text = c.script == kNone ? "" : registered()[c.script].text;
        EXPECT_EQ(decision.scriptText, text) << c.name;
    }
}

TEST(HandOverTest, WithoutRegisteredScriptsEveryLogOpensHere) {
    HandOverRequest request;
    request.logName = "A.LOG";
    request.ExecMode = 1;
    request.otherInstances = Numbers{0, 1};
    EXPECT_EQ(decideHandOver(request).action, HandOverAction::OpenHere);
}

// The entry's prefix picks -l or -L and is cut from the path; Coarse adds -z and Detailed -Z
// before the log. Paths with spaces stay unquoted, since each is one argument. The -n keeps the
// new instance from handing the log on again.
TEST(HandOverTest, ANewInstanceGetsTheScriptAndTheLogAsSeparateArguments) {
    struct Case {
        std::string entry;
        OrganizeKind organize;
        Strings arguments;
    };
    const Case cases[] = {
        {cp932(u8"切替：/s/pcvan.scp"),
         OrganizeKind::None,
         {"/opt/kelm/kelm", "-n", "-l", "/s/pcvan.scp", "/logs/a b.pcv"}},
        {cp932(u8"切替：/s/pcvan.scp"),
         OrganizeKind::Coarse,
         {"/opt/kelm/kelm", "-n", "-l", "/s/pcvan.scp", "-z", "/logs/a b.pcv"}},
        {cp932(u8"追加：/s/my scripts/x.scp"),
         OrganizeKind::Detailed,
         {"/opt/kelm/kelm", "-n", "-L", "/s/my scripts/x.scp", "-Z", "/logs/a b.pcv"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(handOverArguments("/opt/kelm/kelm", c.entry, c.organize, "/logs/a b.pcv"),
                  c.arguments)
            << c.entry;
    }
}

}  // namespace
}  // namespace kelm
