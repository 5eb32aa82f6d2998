#include "recognizer/resumed_state.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "recognizer/heading_recognizer.h"
#include "recognizer/info_line_columns.h"
#include "recognizer/information_pages.h"
#include "recognizer/item_parsers.h"
#include "recognizer/look_ahead.h"
#include "recognizer/menu_bytes.h"
#include "recognizer/recognizer_text.h"
#include "text/encoding.h"

namespace kelm {

namespace {

// Headings that carry the forum's short name as their ID and its room as their count.
bool namesForum(int kind) {
    switch (kind) {
        case kKindForumHeading:
        case kKindLibraryHeading:
        case kKindRoomHeading:
        case kKindTitleListHeading:
        case kKindSearchHeading:
        case kKindConferenceHeading:
        case kKindForumNoticeHeading:
        case kKindForumBoardHeading:
        case kKindLibraryListHeading:
        case kKindRoomListHeading:
        case kKindForumOptionsHeading:
        case kKindPatioHeading:
            return true;
        default:
            return false;
    }
}

// The opening and the top menu forget the forum.
bool leavesForum(int kind) {
    return kind == kKindOpeningHeading || kind == kKindTopMenuHeading;
}

// The nearest node of last's file, from last backwards, that the test picks.
template <class Test>
const TitleNode* nearest(const TitleNode& last, Test test) {
    for (const TitleNode* n = &last; n && n->fileIndex == last.fileIndex; n = n->prev)
        if (test(n->kind)) return n;
    return nullptr;
}

// The room characters of a forum message (bytes 1-2 of its second header line) or of a
// room heading made from a "－会議室" line (bytes 8-9).
bool roomCharsOf(LogDocument& doc, const TitleNode& node, char (&chars)[2]) {
    static const std::string& roomLine = sjis(u8"－会議室");
    bool message = node.kind == kKindForumMessage;
    if (!message && node.kind != kKindRoomHeading) return false;
    char first[kRecognizerLineBytes];
    char second[kRecognizerLineBytes];
    LookAhead keep(doc);
    if (doc.reader.seek(node.startOffset) != 0 || keep.next(first) != 0) return false;
    keep.next(second);
    if (!message && !std::string_view(first).starts_with(roomLine)) return false;
    std::string_view line(message ? second : first);
    std::size_t at = message ? 1 : 8;
    chars[0] = charAt(line, at);
    chars[1] = charAt(line, at + 1);
    return true;
}

void rebuildForum(RecognizerState& s, const TitleNode& last) {
    const TitleNode* named =
        nearest(last, [](int kind) { return namesForum(kind) || leavesForum(kind); });
    if (named && namesForum(named->kind)) setField(s.forumName, fieldText(named->senderId));
    const TitleNode* heading =
        nearest(last, [](int kind) { return kind == kKindForumHeading || leavesForum(kind); });
    s.hasForumTitle = heading && heading->kind == kKindForumHeading;
    if (s.hasForumTitle) setField(s.forumTitle, fieldText(heading->title));
}

bool isListHeading(int kind) {
    return kind == kKindRoomListHeading || kind == kKindLibraryListHeading;
}

// Where the last forum menu in [from, to) was read, or -1 for none. The line before from is
// the heading of a list, never a menu item.
std::int32_t lastForumMenuIn(LogDocument& doc, std::int32_t from, std::int32_t to) {
    if (!mayHoldForumMenu(doc, from, to)) return -1;
    char line[kRecognizerLineBytes];
    std::string prev;
    std::int32_t found = -1;
    LookAhead keep(doc);
    if (doc.reader.seek(from) != 0) return -1;
    for (std::int32_t at = from; at < to && keep.next(line) == 0; at = doc.reader.tell()) {
        std::string_view text(line);
        if (text.size() < 2) continue;
        if (startsForumMenu(text, prev)) found = at;
        prev = text;
    }
    return found;
}

// The names one list showed, from its lines read at or after from up to `to`. A menu inside
// the list was found reading its lines from the list's start, so the lines after it are
// read from there.
void storeNamesOf(Recognition& r, const TitleNode& list, std::int32_t from, std::int32_t to) {
    const int screen = list.kind == kKindRoomListHeading ? kRoomListScreen : kLibraryListScreen;
    const std::int32_t end = list.endOffset > list.startOffset ? std::min(list.endOffset, to) : to;
    const std::int32_t start = std::max(list.startOffset, from);
    if (start >= end) return;
    char line[kRecognizerLineBytes];
    LookAhead keep(r.doc);
    if (r.doc.reader.seek(start) != 0) return;
    for (std::int32_t at = start; at < end && keep.next(line) == 0; at = r.doc.reader.tell())
        storeListedName(r.state, screen, line);
}

// The names the room and library lists of the file showed since the last forum menu, read
// again from their lines: a room or library entered later is named after them. The lists
// are looked at newest first, each with the lines after it, until a menu is met.
void rebuildListedNames(Recognition& r, const TitleNode& last) {
    const std::int32_t resumePoint = r.doc.reader.tell();
    std::vector<const TitleNode*> lists;
    std::int32_t menu = -1;
    std::int32_t scanEnd = resumePoint;
    for (const TitleNode* n = &last; n && n->fileIndex == last.fileIndex && menu < 0; n = n->prev) {
        if (!isListHeading(n->kind)) continue;
        menu = lastForumMenuIn(r.doc, n->startOffset, scanEnd);
        lists.push_back(n);
        scanEnd = n->startOffset;
    }
    for (auto list = lists.rbegin(); list != lists.rend(); ++list)
        storeNamesOf(r, **list, menu, resumePoint);
}

// The room a message was written in wins over the one a heading before it named.
void rebuildRoomNo(Recognition& r, const TitleNode& last) {
    const TitleNode* n = nearest(last, [](int kind) {
        return kind == kKindForumMessage || kind == kKindPartyHeading || namesForum(kind) ||
               leavesForum(kind);
    });
    if (!n || leavesForum(n->kind)) return;
    char chars[2];
    if (n->kind != kKindForumMessage)
        r.state.roomNo = n->count;
    else if (roomCharsOf(r.doc, *n, chars))
        r.state.roomNo = roomOrFirst(parseRoomNumber(std::string_view(chars, 2)));
}

// A forum heading forgets the room characters the next message is compared with.
void rebuildRoomChars(Recognition& r, const TitleNode& last) {
    for (const TitleNode* n = &last; n && n->fileIndex == last.fileIndex; n = n->prev)
        if (n->kind == kKindForumHeading || roomCharsOf(r.doc, *n, r.state.roomChars)) return;
}

// Party headings start the numbering afresh.
void rebuildLastMessage(RecognizerState& s, const TitleNode& last) {
    const TitleNode* n = nearest(last, [](int kind) {
        return kind == kKindForumMessage || kind == kKindPartyMessage || kind == kKindPartyHeading;
    });
    s.hasPrevMsgNo = n && n->kind != kKindPartyHeading;
    s.prevMsgNo = s.hasPrevMsgNo ? n->msgNo : 0;
}

}  // namespace

void rebuildStateAfter(Recognition& r, const TitleNode& last) {
    rebuildForum(r.state, last);
    rebuildListedNames(r, last);
    rebuildRoomNo(r, last);
    rebuildRoomChars(r, last);
    rebuildLastMessage(r.state, last);
}

}  // namespace kelm
