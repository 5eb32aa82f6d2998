#pragma once
// The messages running instances of the program send each other over their local sockets.
// One connection carries one request and at most one reply, each a frame: "KELM", the
// protocol version, the kind, the payload length (two bytes, high byte first) and the payload.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "platform/path_rules.h"
#include "shell/script_registration.h"

namespace kelm {

inline constexpr std::uint8_t kInstanceProtocolVersion = 1;
inline constexpr std::size_t kInstanceHeaderBytes = 8;
// Room for a log path or a script entry text; anything longer is refused unread.
inline constexpr std::size_t kMaxInstancePayload = 512;

enum class InstanceMessageKind : std::uint8_t {
    ScriptNumber = 1,     // which registered script do you publish
    OpenLog = 2,          // 1200: open the path
    OpenAndOrganize = 3,  // 1201: open the path and organize it
    ReloadHistory = 4,    // 1202: read the file history again
    SwitchScript = 5,     // 5100: put the entry text's script into force
    IsOpen = 6,           // does one of your windows show the path
    Reply = 7,            // the answer: a decimal number
};

struct InstanceMessage {
    InstanceMessageKind kind = InstanceMessageKind::Reply;
    std::string payload;
};

std::string encodeInstanceMessage(const InstanceMessage& message);

enum class FrameStatus { Incomplete, Complete, Refused };

struct FrameResult {
    FrameStatus status = FrameStatus::Incomplete;
    InstanceMessage message;  // when Complete
    std::string refusal;      // when Refused: why, for the error output
};

// Reads the frame received so far. Bytes past the frame, a frame of another version or kind,
// and a payload over kMaxInstancePayload are refused.
FrameResult readInstanceMessage(std::string_view received);

// Why a complete request must not be acted on, or nothing when it may: a path must be an
// absolute path of an existing regular file, an entry text one of the registered entries, and
// the questions carry nothing.
std::optional<std::string> requestRefusal(const InstanceMessage& request, FileSystem& files,
                                          const PathRules& paths,
                                          std::span<const RegisteredScript> scripts);

}  // namespace kelm
