/*
 * Builds the texts that template codes insert from an item's node, its heading and its first
 * lines. prepareOutputFields clears the struct and sets the values shared by all kinds, then picks
 * one function by kind, which cuts further fields from fixed byte columns and may replace a shared
 * one. The codes taken from the heading come last. Fields are bounded char arrays, filled through
 * set, append and setNumber.
 */
#include "output/output_fields.h"

#include <cstring>
#include <string>
#include <string_view>

#include "document/item_text.h"
#include "document/title_node.h"
#include "output/line_columns.h"
#include "output/section_codes.h"
#include "text/encoding.h"
#include "text/sjis.h"

namespace kelm {

namespace {

// A gateway mail below a line of dashes has its sender on the sixth line.
constexpr int kLinesLookedAt = 6;

// N is deduced from the array, so the limit follows when a field in OutputFields is resized.
template <std::size_t N>
void set(char (&field)[N], std::string_view text) {
    copyBounded(field, N, text);
}

// The field must already be terminated, as the text goes over its NUL. After "INET:" a senderId of
// 46 bytes has 41 left, the new NUL included.
template <std::size_t N>
void append(char (&field)[N], std::string_view text) {
    std::size_t used = std::strlen(field);
    copyBounded(field + used, N - used, text);
}

// value in decimal with zeros in front up to width characters, as "%0*ld" writes it; without
// printf, which is much of the cost of a copy of many small items.
template <std::size_t N>
void setNumber(char (&field)[N], std::size_t width, long value) {
    std::string digits = std::to_string(value);
    // Zeros go in behind a minus sign: with width 3, 5 becomes "005" and -5 becomes "-05". Longer
    // numbers are left as they are.
    if (digits.size() < width) digits.insert(value < 0 ? 1 : 0, width - digits.size(), '0');
    set(field, digits);
}

// The first lines of the text without their line ends, which belong to no field.
class ItemLines {
public:
    explicit ItemLines(const ItemText& text) : m_text(text) {}
    // The view points into the item's text, so it is good only while that text is unchanged. An
    // index past the limit gives an empty line.
    std::string_view operator[](int i) const {
        std::string_view line = i < kLinesLookedAt ? m_text.line(i) : std::string_view();
        while (line.ends_with('\n') || line.ends_with('\r')) line.remove_suffix(1);
        return line;
    }

private:
    const ItemText& m_text;
};

void homePageFields(const TitleNode& node, ItemLines lines, OutputFields& f) {
    if (node.parent) {
        std::string_view title = node.parent->title;
        unsigned char c = title.size() > 9 ? static_cast<unsigned char>(title[9]) : 0;
        // The owner's ID must start with a letter at byte 9 of the heading's title; otherwise
        // ownerId stays empty.
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
            set(f.ownerId, columnBytes(title, 9, 8));
    }
    set(f.subject, columnBytes(lines[0], 37));
    set(f.headerDate, columnBytes(lines[0], 6, 8));
    set(f.headerTime, columnBytes(lines[0], 15, 5));
}

// The sender's line of a mail that came through a gateway: "Name <address>", "address (Name)"
// or a bare address.
void gatewaySender(std::string_view from, OutputFields& f) {
    set(f.senderId, "INET:");
    auto before = [&](std::size_t at) {
        std::string_view text = from.substr(0, at);
        if (text.ends_with(' ')) text.remove_suffix(1);
        return text;
    };
    auto between = [&](std::size_t open, char close) {
        // Without the closing character the result is empty, and senderId then stays at "INET:".
        std::size_t end = findChar(from, close, open + 1);
        return end == std::string_view::npos ? std::string_view()
                                             : from.substr(open + 1, end - open - 1);
    };
    // Angle brackets are tried before parentheses. "Name <id>" gives the handle "Name" and the
    // sender "INET:id", and "id (Name)" gives the same two.
    if (std::size_t angle = findChar(from, '<'); angle != std::string_view::npos) {
        set(f.handle, before(angle));
        append(f.senderId, between(angle, '>'));
    } else if (std::size_t paren = findChar(from, '('); paren != std::string_view::npos) {
        append(f.senderId, before(paren));
        set(f.handle, between(paren, ')'));
    } else {
        set(f.handle, from);
        // A bare address serves as both handle and sender.
        append(f.senderId, from);
    }
}

void mailFields(ItemLines lines, OutputFields& f) {
    // A leading line of dashes moves every line down by one. The gateway sender is then at index
    // 5, the last one ItemLines gives out.
    int k = lines[0].starts_with('-') ? 1 : 0;
    std::string_view header = lines[k];
    set(f.subject, columnBytes(lines[k + 1], 10));
    std::string_view gate = columnBytes(header, 4, 10);
    // Each of the three names fills exactly the ten bytes cut out in CP932, so the spaces at the
    // end of the first two are part of the match.
    if (gate == "INET GATE " || gate == "WIDE GATE " || gate == sjis(u8"ＮＥＴ連携")) {
        gatewaySender(columnBytes(lines[k + 4], 6), f);
    } else {
        set(f.handle, trimmedEnd(columnBytes(header, 4, 18)));
        // This replaces the sender ID taken from the node, which stays when byte 25 is anything
        // else.
        if (header.size() > 25 && header[25] == '>') set(f.senderId, columnBytes(header, 22, 12));
    }
    set(f.headerDate, columnBytes(header, 40, 8));
    set(f.headerTime, columnBytes(header, 49, 5));
}

// The forum's code is the first word of its heading from byte 2, within bytes 2 to 9.
std::string_view forumWord(std::string_view title) {
    std::string_view area = columnBytes(title, 2, 8);
    // The cast keeps the high bytes of double-byte characters above the space; as signed chars
    // they would end the word.
    std::size_t end = 0;
    while (end < area.size() && static_cast<unsigned char>(area[end]) > ' ') ++end;
    return cutToBytes(area, end);
}

void forumFields(const TitleNode& node, ItemLines lines, OutputFields& f) {
    // Wide message numbers shift the columns. The handle ends where the subject begins in both
    // layouts: 22 + 17 = 39 and 20 + 18 = 38.
    bool wide = (node.flags & NodeFlag::WideNumber) != 0;
    set(f.subject, columnBytes(lines[0], wide ? 39 : 38));
    set(f.handle, trimmedEnd(columnBytes(lines[0], wide ? 22 : 20, wide ? 17 : 18)));
    std::string_view line1 = lines[1];
    // The room is the two bytes after the parenthesis: "( 5)" gives "5" and "05", "(12)" gives
    // "12" twice. Without a parenthesis both fields stay empty.
    if (std::size_t open = findChar(line1, '('); open != std::string_view::npos) {
        std::string_view room = line1.substr(open + 1, 2);
        if (room.starts_with(' ')) {
            set(f.roomNo, room.substr(1));
            set(f.roomNo2, "0" + std::string(room.substr(1)));
        } else {
            set(f.roomNo, cutToBytes(room, 2));
            set(f.roomNo2, cutToBytes(room, 2));
        }
    }
    if (node.parent) set(f.forumCode, forumWord(node.parent->title));
    set(f.headerDate, columnBytes(line1, 7, 8));
    set(f.headerTime, columnBytes(line1, 16, 5));
}

void sectionFields(const TitleNode& node, OutputFields& f) {
    if (!node.parent) return;
    set(f.forumCode, senderIdOf(*node.parent));
    // These items take the room from the heading's count instead of their text: 5 gives "5" and
    // "05".
    setNumber(f.roomNo, 0, node.parent->count);
    setNumber(f.roomNo2, 2, node.parent->count);
}

}  // namespace

void prepareOutputFields(const TitleNode& node, const ItemText& text, OutputFields& f) {
    // Clearing comes first because the functions below skip fields they have no source for, and a
    // reused struct would keep the previous item's values there.
    f = OutputFields{};
    ItemLines lines(text);
    set(f.sectionTitle, node.title);
    set(f.senderId, senderIdOf(node));
    setNumber(f.msgNo, 0, node.msgNo);
    // Message 7 becomes "007", or "00007" with wide numbers.
    setNumber(f.paddedMsgNo, (node.flags & NodeFlag::WideNumber) ? 5 : 3, node.msgNo);
    setNumber(f.commentTo, 0, node.commentTo);
    switch (node.kind) {
        case kKindPartyMessage:
        case kKindPartyHeading:
            homePageFields(node, lines, f);
            break;
        case kKindMailEntry:
            mailFields(lines, f);
            break;
        case kKindForumMessage:
            forumFields(node, lines, f);
            break;
        case kKindBoardEntry:
        case kKindForumBoardEntry:
            set(f.subject, columnBytes(lines[0], 30));
            break;
        // Any other kind has no known text columns here, so only the heading is used and the
        // subject stays empty.
        default:
            sectionFields(node, f);
            break;
    }
    if (!node.parent) return;
    set(f.shortForumCode, shortForumCode(senderIdOf(*node.parent)));
    set(f.roomCode, roomCode(node.parent->kind, node.parent->count));
}

}  // namespace kelm
