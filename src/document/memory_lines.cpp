#include "document/memory_lines.h"

#include <array>
#include <cstdio>
#include <cstring>

#include "document/title_node.h"
#include "platform/path_rules.h"

namespace kelm {

namespace {

constexpr std::size_t kMaxHexDigits = 8;
constexpr std::size_t kSenderBytes = 8;

// Fields are a few bytes long: a plain loop finds their ends sooner than a search call.
std::string_view nextField(std::string_view& rest) {
    std::size_t comma = 0;
    while (comma < rest.size() && rest[comma] != ',') ++comma;
    std::string_view field = rest.substr(0, comma);
    rest = comma == rest.size() ? std::string_view() : rest.substr(comma + 1);
    return field;
}

std::string_view firstField(std::string_view line) {
    return line.substr(0, line.find(','));
}

// Numbers are written as the 32-bit values they are, so that a negative one reads back.
std::string hex(std::int64_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%x",
                  static_cast<unsigned>(static_cast<std::uint32_t>(value)));
    return text;
}

// A comma or a control byte inside a field would end the field or the line early.
std::string fieldText(const char* text, std::size_t maxBytes, bool stopAtComma) {
    std::string out(text, strnlen(text, maxBytes));
    for (std::size_t i = 0; i < out.size(); ++i) {
        auto c = static_cast<unsigned char>(out[i]);
        if (stopAtComma && c == ',') {
            out.resize(i);
            break;
        }
        if (c < 0x20) out[i] = ' ';
    }
    return out;
}

}  // namespace

std::uint32_t parseHex(std::string_view field) {
    // Every field of every node line passes here: a table spares the tests of each byte.
    static constexpr auto kDigits = [] {
        std::array<std::int8_t, 256> digits{};
        digits.fill(-1);
        for (int c = '0'; c <= '9'; ++c)
            digits[static_cast<std::size_t>(c)] = static_cast<std::int8_t>(c - '0');
        for (int c = 'a'; c <= 'f'; ++c)
            digits[static_cast<std::size_t>(c)] = static_cast<std::int8_t>(c - 'a' + 10);
        return digits;
    }();
    if (field.empty() || field.size() > kMaxHexDigits) return 0;
    std::uint32_t value = 0;
    for (char c : field) {
        const int digit = kDigits[static_cast<unsigned char>(c)];
        if (digit < 0) return 0;
        value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    return value;
}

bool isKeyLine(std::string_view line, const PathRules& paths) {
    return (line.size() >= 2 && line[1] == ':') || paths.isAbsolute(line);
}

bool isResumeLine(std::string_view line) {
    return !line.empty() && (line[0] == '@' || line[0] == '*');
}

bool isEndLine(std::string_view line) {
    if (line.size() <= kShortLineBytes) return line.starts_with("ffff");
    return firstField(line) == "ff";
}

NodeLine parseNodeLine(std::string_view line) {
    NodeLine n;
    std::string_view rest = line;
    n.kind = static_cast<std::int16_t>(parseHex(nextField(rest)));
    n.flags = static_cast<std::uint16_t>(parseHex(nextField(rest)));
    n.seqNo = static_cast<std::int32_t>(parseHex(nextField(rest)));
    n.startOffset = static_cast<std::int32_t>(parseHex(nextField(rest)));
    n.endOffset = static_cast<std::int32_t>(parseHex(nextField(rest)));
    n.parentSeqNo = static_cast<std::int32_t>(parseHex(nextField(rest)));
    n.depth = static_cast<std::int16_t>(parseHex(nextField(rest)));
    std::string_view field = nextField(rest);
    if (field.starts_with('-')) {
        n.startLine = static_cast<std::int32_t>(parseHex(field.substr(1)));
        field = nextField(rest);
    }
    n.senderId = field;
    n.msgNo = static_cast<std::int32_t>(parseHex(nextField(rest)));
    n.count = static_cast<std::int16_t>(parseHex(nextField(rest)));
    n.commentTo = static_cast<std::int32_t>(parseHex(nextField(rest)));
    n.title = rest;
    return n;
}

std::string shortNodeLine(const TitleNode& node) {
    if (node.kind == kKindEnd || node.endOffset < node.startOffset) return "ffff\n";
    return hex(node.flags & kPersistentFlags) + '\n';
}

std::string fullNodeLine(const TitleNode& node) {
    std::int32_t parentSeqNo = node.parent ? node.parent->seqNo : node.seqNo;
    std::string line;
    for (std::int64_t value :
         {std::int64_t{node.kind}, std::int64_t{node.flags & kPersistentFlags},
          std::int64_t{node.seqNo}, std::int64_t{node.startOffset}, std::int64_t{node.endOffset},
          std::int64_t{parentSeqNo}, std::int64_t{node.depth}})
        line += hex(value) + ',';
    line += '-' + hex(node.startLine) + ',';
    line += fieldText(node.senderId, kSenderBytes, true) + ',';
    line += hex(node.msgNo) + ',' + hex(node.count) + ',' + hex(node.commentTo) + ',';
    line += fieldText(node.title, sizeof node.title, false);
    return line + '\n';
}

}  // namespace kelm
