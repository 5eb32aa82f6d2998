#include <cstdlib>
#include <string>
#include <string_view>

#include "document/append_node.h"
#include "recognizer/info_line_columns.h"
#include "recognizer/item_parsers.h"
#include "recognizer/look_ahead.h"
#include "recognizer/message_headers.h"
#include "recognizer/recognizer_text.h"
#include "recognizer/section_headings.h"

namespace kelm {

namespace {

constexpr std::size_t kForumWordBytes = 8;

struct HeaderForm {
    bool wide;                // five-digit message numbers
    std::size_t numberBytes;  // the message number's columns
    std::size_t senderAt;
    std::size_t titleFrom;  // where line 1 continues a dated title
};

constexpr HeaderForm kNarrowForm = {false, 3, 10, 9};
constexpr HeaderForm kWideForm = {true, 5, 12, 11};

// Columns count from 0. Narrow is "123/456   ABC12345  ", with the slash at 3 and the sender in
// columns 10 to 17; wide moves the slash to 5 and the sender to 12 to 19. The blanks around the
// sender are tested too, so text that merely starts with three digits is not taken for a header.
const HeaderForm* headerForm(std::string_view line) {
    if (!digitAt(line, 0) || !digitAt(line, 1) || !digitAt(line, 2)) return nullptr;
    if (byteAt(line, 3, '/') && textAt(line, 7, "   ") && textAt(line, 18, "  "))
        return &kNarrowForm;
    if (byteAt(line, 5, '/') && spaceAt(line, 11) && textAt(line, 20, "  ")) return &kWideForm;
    return nullptr;
}

std::string messageTitle(const Recognition& r, const HeaderForm& form, std::string_view line1,
                         std::string_view line2) {
    if ((r.settings.TitleMode & 1) == 0) return std::string(line1);
    return std::string(line1.substr(0, form.numberBytes)) + std::string(fieldAt(line2, 6, 15)) +
           std::string(tailAt(line1, form.titleFrom));
}

// The first of the columns that starts a number, read there; 0 when none does.
std::int32_t numberAtFirstDigit(std::string_view line, std::initializer_list<std::size_t> at) {
    for (std::size_t column : at)
        if (digitAt(line, column)) return parseNumber(line.substr(column));
    return 0;
}

// A "- name ..." line above the header names the forum; another name means another room.
bool forumRenamed(Recognition& r) {
    std::string_view prev = fieldText(r.loader.prevLine);
    if (!prev.starts_with("- ") || textAt(prev, 2, "MES(")) return false;
    std::string_view word = firstWord(prev.substr(2), kForumWordBytes);
    if (word == fieldText(r.state.forumName)) return false;
    setField(r.state.forumName, word);
    return true;
}

// A NetNews group has no forum title: it is named after the kind and its number.
bool newsGroupRenamed(Recognition& r, int room) {
    const char* prefix = r.state.netNewsKind == 'f'   ? "fj_"
                         : r.state.netNewsKind == 't' ? "tnn_"
                                                      : nullptr;
    if (!prefix) return false;
    std::string name = prefix + std::to_string(room);
    if (name == fieldText(r.state.forumName)) return false;
    setField(r.state.forumName, name);
    return true;
}

// Compares the two characters as printed, so " 1" and "01" count as different rooms. The same room
// still gets a new heading when the last node is neither a message nor a room heading.
bool needsRoomHeading(const Recognition& r, std::string_view roomChars) {
    if (roomChars[0] != r.state.roomChars[0] || roomChars[1] != r.state.roomChars[1]) return true;
    const TitleNode* last = r.doc.lastNode;
    return !last || (last->kind != kKindForumMessage && last->kind != kKindRoomHeading);
}

int roomOf(std::string_view roomChars) {
    return roomOrFirst(parseRoomNumber(roomChars));
}

bool afterPromptLine(const Recognition& r) {
    return (r.settings.TitleMode & 2) == 0 && std::string_view(r.loader.prevLine) == " \b\n";
}

int enterRoom(Recognition& r, std::string_view roomChars) {
    int rc = ensureScreen(r, 4);
    if (rc < 0) return rc;
    int room = roomOf(roomChars);
    bool renamed = forumRenamed(r);
    // The call stands left of the || so that it runs even when the forum was just renamed; its
    // name, such as "fj_3" for kind 'f' and room 3, replaces the one set before.
    renamed = newsGroupRenamed(r, room) || renamed;
    if (renamed || needsRoomHeading(r, roomChars)) rc = appendRoomHeading(r, roomChars);
    // The message's own room wins over the one a line above named.
    r.state.roomNo = static_cast<std::int16_t>(room);
    r.state.roomChars[0] = roomChars[0];
    r.state.roomChars[1] = roomChars[1];
    return rc < 0 ? rc : 0;
}

int appendSeparatorBefore(Recognition& r, std::int32_t msgNo) {
    const RecognizerState& s = r.state;
    // Going from 10 to 11 or back to 9 continues a run; 10 to 15 gets a separator, and so does the
    // same number twice, as its difference is 0. The first message has nothing to be separated
    // from.
    if (!s.hasPrevMsgNo || std::abs(msgNo - s.prevMsgNo) == 1) return 0;
    return appendItem(r.doc, r.loader, r.settings, kKindSeparator, itemTitle(kKindSeparator));
}

void fillMessage(Recognition& r, const HeaderForm& form, std::string_view line1,
                 std::string_view line2) {
    TitleNode* node = r.doc.lastNode;
    if (form.wide) node->flags |= NodeFlag::WideNumber;
    storeId(node->senderId, sizeof node->senderId, parseId(tailAt(line1, form.senderAt)));
    node->msgNo = parseNumber(line1);
    node->count = static_cast<std::int16_t>(numberAtFirstDigit(line2, {50, 52, 54}));
    node->commentTo = numberAtFirstDigit(line2, {23, 35});
}

}  // namespace

int checkForumMessage(Recognition& r, std::string_view text) {
    std::string_view line1(text);
    const HeaderForm* form = headerForm(line1);
    if (!form) return 0;
    char second[kRecognizerLineBytes];
    if (!consumeNextLineStarting(r, '(', second)) return 0;
    std::string_view line2(second);
    char roomChars[2] = {charAt(line2, 1), charAt(line2, 2)};
    int rc = enterRoom(r, std::string_view(roomChars, 2));
    std::int32_t msgNo = parseNumber(line1);
    if (rc >= 0) rc = appendSeparatorBefore(r, msgNo);
    if (rc >= 0)
        rc = appendItem(r.doc, r.loader, r.settings, kKindForumMessage,
                        messageTitle(r, *form, line1, line2));
    if (rc < 0) return rc;
    fillMessage(r, *form, line1, line2);
    ++r.loader.linesSinceNode;  // line 2 was read before the append counted afresh
    if (r.state.dlmRequested || afterPromptLine(r)) r.doc.skipToPrompt = true;
    r.state.inMessages = 1;
    r.state.hasPrevMsgNo = true;
    r.state.prevMsgNo = msgNo;
    return 1;
}

}  // namespace kelm
