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

// Every field of every node line passes here: a table spares the tests of each byte.
constexpr auto kDigits = [] {
    std::array<std::int8_t, 256> digits{};
    digits.fill(-1);
    for (int c = '0'; c <= '9'; ++c)
        digits[static_cast<std::size_t>(c)] = static_cast<std::int8_t>(c - '0');
    for (int c = 'a'; c <= 'f'; ++c)
        digits[static_cast<std::size_t>(c)] = static_cast<std::int8_t>(c - 'a' + 10);
    return digits;
}();

int digitOf(char c) {
    return kDigits[static_cast<unsigned char>(c)];
}

// The fields of a line from the front. Fields are a few bytes long: a plain loop finds their
// ends sooner than a search call, and a number is read in the same pass.
class Fields {
public:
    explicit Fields(std::string_view line) : m_at(line.data()), m_end(line.data() + line.size()) {}

    std::string_view text() {
        const char* start = m_at;
        while (m_at != m_end && *m_at != ',') ++m_at;
        return std::string_view(start, static_cast<std::size_t>(pastComma() - start));
    }

    std::uint32_t hex() {
        const char* start = m_at;
        std::uint32_t value = 0;
        bool digits = true;
        for (; m_at != m_end && *m_at != ','; ++m_at) {
            const int digit = digitOf(*m_at);
            digits &= digit >= 0;
            value = value * 16 + static_cast<std::uint32_t>(digit);
        }
        const std::size_t size = static_cast<std::size_t>(pastComma() - start);
        return digits && size > 0 && size <= kMaxHexDigits ? value : 0;
    }

    std::string_view rest() const {
        return std::string_view(m_at, static_cast<std::size_t>(m_end - m_at));
    }

private:
    // Steps over the comma that ends a field; where the field ended.
    const char* pastComma() {
        const char* fieldEnd = m_at;
        if (m_at != m_end) ++m_at;
        return fieldEnd;
    }

    const char* m_at;
    const char* m_end;
};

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
    if (field.empty() || field.size() > kMaxHexDigits) return 0;
    std::uint32_t value = 0;
    for (char c : field) {
        const int digit = digitOf(c);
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
    Fields fields(line);
    n.kind = static_cast<std::int16_t>(fields.hex());
    n.flags = static_cast<std::uint16_t>(fields.hex());
    n.seqNo = static_cast<std::int32_t>(fields.hex());
    n.startOffset = static_cast<std::int32_t>(fields.hex());
    n.endOffset = static_cast<std::int32_t>(fields.hex());
    n.parentSeqNo = static_cast<std::int32_t>(fields.hex());
    n.depth = static_cast<std::int16_t>(fields.hex());
    std::string_view field = fields.text();
    if (field.starts_with('-')) {
        n.startLine = static_cast<std::int32_t>(parseHex(field.substr(1)));
        field = fields.text();
    }
    n.senderId = field;
    n.msgNo = static_cast<std::int32_t>(fields.hex());
    n.count = static_cast<std::int16_t>(fields.hex());
    n.commentTo = static_cast<std::int32_t>(fields.hex());
    n.title = fields.rest();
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
