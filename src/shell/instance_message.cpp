/*
 * Packs messages into frames, reads them back from bytes that may still be arriving, and judges
 * whether a request may be acted on. readInstanceMessage checks the frame alone; requestRefusal
 * then checks what the payload means, against the file system or the registered scripts. A
 * receiver needs both, in that order.
 */
#include "shell/instance_message.h"

#include <algorithm>

#include "document/log_backup.h"

namespace kelm {

namespace {

constexpr std::string_view kMagic = "KELM";

// Relies on ScriptNumber being the lowest and Reply the highest value with no gaps between them. A
// kind added after Reply must move the upper bound.
bool knownKind(std::uint8_t kind) {
    return kind >= static_cast<std::uint8_t>(InstanceMessageKind::ScriptNumber) &&
           kind <= static_cast<std::uint8_t>(InstanceMessageKind::Reply);
}

FrameResult refused(std::string why) {
    return {FrameStatus::Refused, {}, std::move(why)};
}

std::optional<std::string> pathRefusal(std::string_view path, FileSystem& files,
                                       const PathRules& paths) {
    // The tests on the text come first, so the file system is asked only about an absolute path of
    // acceptable length.
    if (path.empty() || path.size() > kMaxPathBytes) return "path of a wrong length";
    if (path.find('\0') != std::string_view::npos) return "path with a NUL byte";
    if (!paths.isAbsolute(path)) return "relative path";
    const std::optional<FileStatus> status = files.status(path);
    if (!status) return "path to no file";
    if (!status->isRegular) return "path to something other than a regular file";
    return std::nullopt;
}

}  // namespace

std::string encodeInstanceMessage(const InstanceMessage& message) {
    std::string frame(kMagic);
    frame.push_back(static_cast<char>(kInstanceProtocolVersion));
    frame.push_back(static_cast<char>(message.kind));
    // High byte first: a payload of 300 bytes is sent as 1 and 44. The reader refuses more than
    // kMaxInstancePayload, so callers must stay within it.
    frame.push_back(static_cast<char>((message.payload.size() >> 8) & 0xFF));
    frame.push_back(static_cast<char>(message.payload.size() & 0xFF));
    return frame + message.payload;
}

FrameResult readInstanceMessage(std::string_view received) {
    // Only the bytes that have arrived are compared: "KE" may still become a message, while "KX"
    // is refused at once.
    const std::size_t magicSeen = std::min(received.size(), kMagic.size());
    if (received.substr(0, magicSeen) != kMagic.substr(0, magicSeen))
        return refused("not a message of this program");
    // A default result has the status Incomplete, which tells the caller to read on.
    if (received.size() < kInstanceHeaderBytes) return {};
    // char may be signed, so without the cast a length byte of 200 could turn negative.
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(received[i]); };
    if (byte(4) != kInstanceProtocolVersion)
        return refused("protocol version " + std::to_string(byte(4)));
    if (!knownKind(byte(5))) return refused("unknown kind " + std::to_string(byte(5)));
    const std::size_t length = (std::size_t{byte(6)} << 8) | byte(7);
    // Tested before the wait for the payload, so the header alone is enough to refuse a long
    // message.
    if (length > kMaxInstancePayload) return refused("oversized message");
    const std::size_t total = kInstanceHeaderBytes + length;
    if (received.size() < total) return {};
    if (received.size() > total) return refused("bytes after the message");
    return {FrameStatus::Complete,
            {static_cast<InstanceMessageKind>(byte(5)), std::string(received.substr(8))},
            {}};
}

std::optional<std::string> requestRefusal(const InstanceMessage& request, FileSystem& files,
                                          const PathRules& paths,
                                          std::span<const RegisteredScript> scripts) {
    switch (request.kind) {
        case InstanceMessageKind::ScriptNumber:
        case InstanceMessageKind::ReloadHistory:
            if (!request.payload.empty()) return "question with a payload";
            return std::nullopt;
        case InstanceMessageKind::SwitchScript:
            // The text must equal a registered entry byte for byte.
            if (std::ranges::none_of(scripts, [&](const RegisteredScript& entry) {
                    return entry.text == request.payload;
                }))
                return "entry that is not registered";
            return std::nullopt;
        case InstanceMessageKind::OpenLog:
        case InstanceMessageKind::OpenAndOrganize:
        case InstanceMessageKind::IsOpen:
            return pathRefusal(request.payload, files, paths);
        case InstanceMessageKind::Reply:
            break;
    }
    return "reply where a request was expected";
}

}  // namespace kelm
