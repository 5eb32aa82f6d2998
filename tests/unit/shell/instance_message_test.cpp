/*
 * Checks the messages running instances send each other, from bytes to permission.
 * encodeInstanceMessage and readInstanceMessage are tried on whole, partial and malformed frames;
 * requestRefusal then judges a decoded request against the file system and the registered scripts.
 * The reader has three outcomes, and a frame that can never become valid must be Refused, not
 * Incomplete, or its receiver would go on waiting.
 */
#include "shell/instance_message.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/path_rules.h"
#include "platform/posix_file_system.h"
#include "support/fixtures.h"

namespace kelm {
namespace {

using Kind = InstanceMessageKind;

// Builds a frame by hand: four letters, version, kind and a two-byte length with the high byte
// first, so 3 becomes 00 03. The length is given apart from the payload, so that a frame can
// announce more than it carries.
std::string frame(std::uint8_t version, std::uint8_t kind, std::size_t length,
                  std::string_view payload) {
    std::string bytes = "KELM";
    bytes += static_cast<char>(version);
    bytes += static_cast<char>(kind);
    bytes += static_cast<char>(length >> 8);
    bytes += static_cast<char>(length & 0xFF);
    return bytes + std::string(payload);
}

TEST(InstanceMessageTest, AMessageReadsBackAsSent) {
    for (const InstanceMessage& sent :
         {InstanceMessage{Kind::OpenLog, "/logs/a.log"}, InstanceMessage{Kind::ReloadHistory, ""},
          InstanceMessage{Kind::Reply, "9999"},
          InstanceMessage{Kind::SwitchScript, std::string(kMaxInstancePayload, 'x')}}) {
        const FrameResult read = readInstanceMessage(encodeInstanceMessage(sent));
        ASSERT_EQ(read.status, FrameStatus::Complete) << read.refusal;
        EXPECT_EQ(read.message.kind, sent.kind);
        EXPECT_EQ(read.message.payload, sent.payload);
    }
}

TEST(InstanceMessageTest, APartOfAMessageWaitsForTheRest) {
    const std::string whole = encodeInstanceMessage({Kind::IsOpen, "/logs/a.log"});
    // The cuts fall before the first byte, inside the four letters, one byte short of the header,
    // right after the header and one byte short of the end.
    for (std::size_t size : {std::size_t{0}, std::size_t{3}, kInstanceHeaderBytes - 1,
                             kInstanceHeaderBytes, whole.size() - 1})
        EXPECT_EQ(readInstanceMessage(std::string_view(whole).substr(0, size)).status,
                  FrameStatus::Incomplete)
            << size;
}

TEST(InstanceMessageTest, MalformedFramesAreRefused) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    // Each frame built by frame() has one thing wrong; the version cases, for instance, carry a
    // correct length of 3 for "/a1". The 0xFFFF case has no payload at all and must still be
    // refused, so the announced length is judged from the header alone.
    const std::vector<Case> cases = {
        {"another program's bytes", "GET / HTTP/1.0\r\n"},
        {"a wrong first byte", "XELM" + frame(1, 2, 0, "").substr(4)},
        {"a newer version", frame(2, 2, 3, "/a1")},
        {"version 0", frame(0, 2, 3, "/a1")},
        {"kind 0", frame(1, 0, 0, "")},
        {"an unknown kind", frame(1, 8, 0, "")},
        {"an oversized payload announced",
         frame(1, 2, kMaxInstancePayload + 1, std::string(kMaxInstancePayload + 1, 'a'))},
        {"the largest length announced", frame(1, 2, 0xFFFF, "")},
        {"bytes after the message", frame(1, 4, 0, "") + "x"},
    };
    for (const Case& c : cases) {
        const FrameResult read = readInstanceMessage(c.bytes);
        EXPECT_EQ(read.status, FrameStatus::Refused) << c.name;
        EXPECT_FALSE(read.refusal.empty()) << c.name;
    }
}

TEST(InstanceMessageTest, ARequestActsOnlyOnAnExistingRegularFileOrARegisteredEntry) {
    test::TempDir dir;
    const std::string log = dir.write("a.log", "x");
    const std::string fifo = dir.file("pipe");
    // Opening a FIFO for reading can block until a writer comes, and there is none here, so a
    // check that opened the path could hang the test.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    PosixFileSystem files;
    PosixPathRules paths;
    const std::vector<RegisteredScript> scripts = {{test::cp932(u8"切替：/s/pcvan.scp"), "*.PCV"}};
    struct Case {
        const char* name;
        InstanceMessage request;
        bool refused;
    };
    // The path before the NUL names an existing log, so a check that stopped at the NUL would
    // accept it. SwitchScript is compared with the registered text and needs no script file, as
    // none is created here. Questions without an argument must have an empty payload.
    const std::vector<Case> cases = {
        {"open a log", {Kind::OpenLog, log}, false},
        {"open and organize a log", {Kind::OpenAndOrganize, log}, false},
        {"ask about a log", {Kind::IsOpen, log}, false},
        {"a directory", {Kind::OpenLog, dir.path()}, true},
        {"a FIFO", {Kind::OpenAndOrganize, fifo}, true},
        {"a missing file", {Kind::OpenLog, dir.file("gone.log")}, true},
        {"a relative path", {Kind::OpenLog, "a.log"}, true},
        {"no path", {Kind::IsOpen, ""}, true},
        {"a NUL inside the path", {Kind::OpenLog, log + std::string(1, '\0') + "x"}, true},
        {"a path over 160 bytes", {Kind::OpenLog, "/" + std::string(160, 'a')}, true},
        {"a registered entry", {Kind::SwitchScript, scripts[0].text}, false},
        {"an entry not registered", {Kind::SwitchScript, test::cp932(u8"切替：/tmp/x.scp")}, true},
        {"the script question", {Kind::ScriptNumber, ""}, false},
        {"a question with a payload", {Kind::ReloadHistory, "/etc/passwd"}, true},
        {"a reply sent as a request", {Kind::Reply, "1"}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(requestRefusal(c.request, files, paths, scripts).has_value(), c.refused)
            << c.name;
}

}  // namespace
}  // namespace kelm
