// Node lines of the unread memory taken apart, against a plain reading of the fields kept
// here: random lines of every field the parser meets, short, broken and overlong ones too.

#include "document/memory_lines.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>

namespace kelm {
namespace {

// Cuts the text up to the next comma off the front of rest. Without a comma it takes everything
// and leaves rest empty, so further calls give empty fields and a short line needs no special
// case.
std::string_view referenceField(std::string_view& rest) {
    std::size_t comma = rest.find(',');
    std::string_view field = rest.substr(0, comma);
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    return field;
}

// Accepts one to eight lowercase hex digits and gives 0 for anything else: "1a" is 26, while
// "ABC", " 1" and the nine digits "123456789" are 0. Eight digits are the most that fit into 32
// bits.
std::uint32_t referenceHex(std::string_view field) {
    if (field.empty() || field.size() > 8) return 0;
    std::uint32_t value = 0;
    for (char c : field) {
        int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (digit < 0) return 0;
        value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    return value;
}

NodeLine referenceNodeLine(std::string_view line) {
    NodeLine n;
    std::string_view rest = line;
    // Each call uses up one field, so the order of the statements below is the order of the fields
    // in the line.
    auto hex = [&] { return referenceHex(referenceField(rest)); };
    // The casts keep the low bits: "ffffffff" becomes -1 here and 0xffff in the flags.
    n.kind = static_cast<std::int16_t>(hex());
    n.flags = static_cast<std::uint16_t>(hex());
    n.seqNo = static_cast<std::int32_t>(hex());
    n.startOffset = static_cast<std::int32_t>(hex());
    n.endOffset = static_cast<std::int32_t>(hex());
    n.parentSeqNo = static_cast<std::int32_t>(hex());
    n.depth = static_cast<std::int16_t>(hex());
    std::string_view field = referenceField(rest);
    // The start line is an optional field marked by a leading minus. "-1a" gives 26 and the sender
    // is taken from the field after it; a lone "-" gives 0.
    if (field.starts_with('-')) {
        n.startLine = static_cast<std::int32_t>(referenceHex(field.substr(1)));
        field = referenceField(rest);
    }
    n.senderId = field;
    n.msgNo = static_cast<std::int32_t>(hex());
    n.count = static_cast<std::int16_t>(hex());
    n.commentTo = static_cast<std::int32_t>(hex());
    // Whatever is left belongs to the title, commas included.
    n.title = rest;
    return n;
}

std::string randomField(std::mt19937& random) {
    static const char* const fields[] = {"",          "0",   "ff", "7fffffff", "ffffffff",
                                         "123456789", "ABC", "g1", "-1a",      "-",
                                         "XYZ01234",  " 1",  "1 ", "\x82\xa0"};
    // Bytes on both sides of each range of digits, and past the single-byte range.
    static const char edges[] = "/09:`afg\x7f\x80\xff,";
    // One field in five is made of edge bytes. They include the comma, so such a field can fall
    // apart into several.
    if (random() % 5 == 0) {
        std::string bytes;
        for (unsigned n = random() % 10; n > 0; --n) bytes += edges[random() % (sizeof edges - 1)];
        return bytes;
    }
    if (random() % 3 != 0) return fields[random() % std::size(fields)];
    std::string hex;
    // One to nine digits, so that some numbers are one digit too long.
    for (unsigned n = 1 + random() % 9; n > 0; --n) hex += "0123456789abcdef"[random() % 16];
    return hex;
}

TEST(MemoryLinesTest, NodeLinesReadAsByThePlainFieldReading) {
    std::mt19937 random(1998);
    for (int i = 0; i < 20000; ++i) {
        std::string line;
        // Up to 15 fields are written, while 11 or, with a start line, 12 stand before the title,
        // so lines turn out both too short and too long.
        for (unsigned fields = random() % 16; fields > 0; --fields) {
            line += randomField(random);
            if (fields > 1 || random() % 2 == 0) line += ',';
        }
        // A title behind the fields leaves eight bytes ahead of each of them.
        if (random() % 2 == 0) line += std::string(random() % 12, 'T');
        const NodeLine got = parseNodeLine(line);
        const NodeLine want = referenceNodeLine(line);
        ASSERT_EQ(got.kind, want.kind) << line;
        ASSERT_EQ(got.flags, want.flags) << line;
        ASSERT_EQ(got.seqNo, want.seqNo) << line;
        ASSERT_EQ(got.startOffset, want.startOffset) << line;
        ASSERT_EQ(got.endOffset, want.endOffset) << line;
        ASSERT_EQ(got.parentSeqNo, want.parentSeqNo) << line;
        ASSERT_EQ(got.depth, want.depth) << line;
        ASSERT_EQ(got.startLine, want.startLine) << line;
        ASSERT_EQ(got.senderId, want.senderId) << line;
        ASSERT_EQ(got.msgNo, want.msgNo) << line;
        ASSERT_EQ(got.count, want.count) << line;
        ASSERT_EQ(got.commentTo, want.commentTo) << line;
        ASSERT_EQ(got.title, want.title) << line;
        // The kind keeps only 16 bits of the first field, so the full 32-bit value is compared
        // here as well.
        const std::string_view first = std::string_view(line).substr(0, line.find(','));
        ASSERT_EQ(parseHex(first), referenceHex(first)) << line;
    }
}

}  // namespace
}  // namespace kelm
