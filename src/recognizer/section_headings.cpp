/*
 * Appends the heading nodes that open a section of the log and keeps r.doc.screen in step with
 * them. The ensure functions compare the wanted code with the current screen and call
 * appendScreenHeading only when they differ; it hands special screens to their own functions and
 * looks up the rest in a table. Most headings start at the pending screen start, which is used
 * once and then cleared, while room headings may start at the previous line instead. Names and
 * counts are written to r.doc.lastNode afterwards, so that step needs an append that returned 1.
 */
#include "recognizer/section_headings.h"

#include <optional>

#include "document/append_node.h"
#include "recognizer/info_line_columns.h"
#include "recognizer/item_parsers.h"
#include "recognizer/look_ahead.h"
#include "recognizer/node_start.h"
#include "recognizer/recognizer_text.h"
#include "text/encoding.h"

namespace kelm {

namespace {

constexpr std::size_t kWordBytes = 8;  // a forum's short name

// A screen seen at a command line starts there.
class HeadingStart {
public:
    // While nothing is pending m_at stays empty, and the heading keeps the current line as its
    // start.
    explicit HeadingStart(LoaderState& loader) {
        if (loader.pendingKind != 0) m_at.emplace(loader, loader.pendingStart, loader.pendingNo);
    }

private:
    std::optional<NodeStart> m_at;
};

// The pending start is read before clearPending is called. Clearing happens whatever the append
// returned, so a heading that was skipped or failed cannot pass its start on to a later one.
int appendAtHeadingStart(Recognition& r, int kind, std::string_view title, bool once) {
    HeadingStart at(r.loader);
    int rc = once ? appendHeadingOnce(r.doc, r.loader, r.settings, kind, title)
                  : appendHeading(r.doc, r.loader, r.settings, kind, title);
    clearPending(r.loader);
    return rc;
}

// Headings named after a forum, party or patio carry its room and its short name.
void nameHeading(Recognition& r, std::string_view name) {
    // This is the new heading only when the append returned 1; after a 0 it would be some earlier
    // node, so callers check first.
    TitleNode* node = r.doc.lastNode;
    node->count = r.state.roomNo;
    storeId(node->senderId, sizeof node->senderId, parseId(name));
}

int appendNamed(Recognition& r, int kind, bool once, std::string_view name) {
    int rc = appendAtHeadingStart(r, kind, headingText(r, kind), once);
    if (rc == 1) nameHeading(r, name);
    return rc;
}

struct ScreenHeading {
    int code;
    int kind;
    bool once;   // not repeated right after a node of its kind
    bool named;  // named after the forum
};

// Codes 2, 4, 21, 37 and 158 are absent because appendScreenHeading handles them itself. A code
// found neither here nor in isItemScreen gets a kKindOther heading.
constexpr ScreenHeading kScreenHeadings[] = {
    {3, kKindMailHeading, true, false},         {5, kKindNewsHeading, true, false},
    {6, kKindBoardHeading, true, false},        {8, kKindMemberInfoHeading, true, false},
    {10, kKindChatHeading, false, false},       {11, kKindNoticeHeading, true, false},
    {12, kKindBillingHeading, true, false},     {13, kKindLogOffHeading, true, false},
    {14, kKindNewsFlashHeading, false, false},  {15, kKindLibraryListHeading, false, true},
    {19, kKindTitleListHeading, false, true},   {20, kKindSearchHeading, false, true},
    {23, kKindConferenceHeading, false, true},  {24, kKindForumNoticeHeading, false, true},
    {25, kKindForumBoardHeading, true, true},   {26, kKindRoomListHeading, false, true},
    {30, kKindInfoServiceHeading, true, false}, {31, kKindWeather, true, false},
    {32, kKindReceivedList, false, false},      {33, kKindSentBook, false, false},
    {34, kKindReceivedBook, false, false},      {35, kKindForumOptionsHeading, true, true},
    {44, kKindRemittanceHeading, true, false},  {46, kKindFileFinderHeading, true, false},
    {127, kKindDiscarded, true, false},         {153, kKindOpeningHeading, true, false},
    {154, kKindTopMenuHeading, true, false},    {155, kKindMemberForumsHeading, false, false},
    {159, kKindCentreMailHeading, true, false}, {160, kKindSysopMailHeading, true, false},
};

// Screens that begin with an item, which the chain appends itself.
bool isItemScreen(int code) {
    switch (code) {
        case 16:
        case 17:
        case 27:
        case 28:
        case 29:
        case 36:
        case 38:
            return true;
        default:
            return false;
    }
}

// Kinds below kKindFirstHeading are items that have a fixed title; the others get a title built
// from the current names.
int appendTableHeading(Recognition& r, const ScreenHeading& h) {
    std::string title = h.kind < kKindFirstHeading ? itemTitle(h.kind) : headingText(r, h.kind);
    int rc = appendAtHeadingStart(r, h.kind, title, h.once);
    if (rc != 1) return rc;
    if (h.named) nameHeading(r, fieldText(r.state.forumName));
    if ((h.kind == kKindTitleListHeading || h.kind == kKindSearchHeading) &&
        r.settings.MesTitleMode != 0)
        r.doc.lastNode->flags |= NodeFlag::TreeClassC;
    return rc;
}

// The lists 32 to 34 count as the mail screen 3: after appendScreenHeading(r, 32) a call of
// ensureScreen(r, 3) appends no further mail heading.
int screenAfter(int code, int screen) {
    if (code == kKindDiscarded) return screen;
    if (code >= 32 && code <= 34) return 3;
    return code;
}

int appendListedHeading(Recognition& r, int code) {
    for (const ScreenHeading& h : kScreenHeadings) {
        if (h.code != code) continue;
        int rc = appendTableHeading(r, h);
        // The log-off screen ends the user's visit.
        if (code == 13 && rc >= 0) clearField(r.loader.senderId);
        return rc;
    }
    // 0 is not a failure, so appendScreenHeading still makes the code the current screen although
    // no heading was appended.
    if (isItemScreen(code)) return 0;
    return appendAtHeadingStart(r, kKindOther, headingText(r, kKindOther), false);
}

std::string_view afterParenthesis(std::string_view line) {
    std::size_t open = findChar(line, '(');
    return open == std::string_view::npos ? std::string_view() : line.substr(open + 1);
}

// "- forum  MES(nn):" followed by the "－会議室" line from its byte 12.
std::string roomLineTitle(std::string_view forum, std::string_view line) {
    // The four double-byte characters of "－会議室" fill bytes 0 to 7, so the room stands in bytes 8
    // and 9. With forum FABC and room 05 the title begins "- FABC  MES(05):".
    std::string chars = endAtNul({charAt(line, 8), charAt(line, 9)});
    return "- " + std::string(forum) + "  MES(" + chars + "):" + std::string(tailAt(line, 12));
}

void setRoomNo(RecognizerState& s, std::string_view chars) {
    // Only the first two bytes count, so "12):" is read as "12".
    s.roomNo =
        roomOrFirst(parseRoomNumber(chars.substr(0, std::min<std::size_t>(chars.size(), 2))));
}

// title is a string of its own, but room is a view into the line it was found in and must be used
// before that line is replaced.
struct RoomTitle {
    std::string title;
    std::string_view room;  // where the room characters stand
};

// The room heading the line above a message names, if it names one.
std::optional<RoomTitle> titleFromLineAbove(Recognition& r, std::string_view prev) {
    std::string forum(fieldText(r.state.forumName));
    // This test must come before the one for "- " with a parenthesis, which such a line would also
    // pass, making "MES(" the forum name. With forum FABC, "- MES(12):" becomes "- FABC
    // MES(12):", and the room is read from byte 6.
    if (prev.starts_with("- MES("))
        return RoomTitle{"- " + forum + " " + std::string(prev.substr(1)), tailAt(prev, 6)};
    // The nine bytes of the prefix are replaced, so "-room# : 12" gives "- FABC  MES(12" for forum
    // FABC.
    if (prev.starts_with("-room# : "))
        return RoomTitle{"- " + forum + "  MES(" + std::string(prev.substr(9)), tailAt(prev, 9)};
    if (prev.starts_with("- ") && findChar(prev, '(') != std::string_view::npos) {
        // Here the line itself names the forum. The name must be stored now, because appendRoom
        // takes the heading's short name from it.
        setField(r.state.forumName, firstWord(prev.substr(2), kWordBytes));
        return RoomTitle{std::string(prev), afterParenthesis(prev)};
    }
    if (prev.starts_with(sjis(u8"＜＜　会議")))
        return RoomTitle{std::string(prev), afterParenthesis(prev)};
    if (prev.starts_with(sjis(u8"－会議室")))
        return RoomTitle{roomLineTitle(forum, prev), tailAt(prev, 8)};
    return std::nullopt;
}

// The pending start plays no part here: a caller that wants the heading to start elsewhere than at
// the current line sets up a NodeStart first.
int appendRoom(Recognition& r, std::string_view title) {
    int rc = appendHeading(r.doc, r.loader, r.settings, kKindRoomHeading, title);
    if (rc != 1) return rc;
    nameHeading(r, fieldText(r.state.forumName));
    r.doc.screen = 4;
    return rc;
}

// The opening line seen before the forum's menu becomes the forum's first item, unless it
// lies before the heading: the list stays in log order.
int appendOpeningLine(Recognition& r) {
    // The remembered position is cleared before it is checked, so it serves one forum heading at
    // most, even when the line is not used.
    LinePosition at = r.state.openingLine;
    r.state.openingLine = {};
    if (!at.seen || at.start < r.doc.lastNode->startOffset) return 1;
    char line[kRecognizerLineBytes];
    {
        LookAhead keep(r.doc);
        // The line is read again from its offset. If that fails the result is still 1, because the
        // forum heading itself has been appended and loading can go on.
        if (r.doc.reader.seek(at.start) != 0 || keep.next(line) != 0) return 1;
    }
    NodeStart start(r.loader, at.start, at.lineNo);
    return appendItem(r.doc, r.loader, r.settings, kKindForumOpening, line);
}

}  // namespace

int appendScreenHeading(Recognition& r, int code) {
    int rc;
    switch (code) {
        case 2:
            rc = appendPartyHeading(r);
            break;
        case 4:
            rc = appendForumHeading(r);
            break;
        case 21:
            rc = appendLibraryHeading(r);
            break;
        case 37:
            rc = appendPatioHeading(r);
            break;
        case 158:
            // Without a clipboard number no heading is appended, yet the 0 still lets the screen
            // become 158 below.
            rc = r.state.clipboardNo != 0
                     ? appendClippingHeading(r, fieldText(r.state.clippingHeading))
                     : 0;
            break;
        default:
            rc = appendListedHeading(r, code);
            break;
    }
    // This also covers the paths that append nothing, such as an item screen, where the pending
    // start would otherwise remain.
    clearPending(r.loader);
    // A return of 0 changes the screen too; only a failed append skips this step.
    if (rc >= 0) r.doc.screen = static_cast<std::uint8_t>(screenAfter(code, r.doc.screen));
    return rc;
}

int ensureScreen(Recognition& r, int code) {
    if (r.doc.screen == code) return 0;
    return appendScreenHeading(r, code);
}

int ensureOneOfScreens(Recognition& r, int a, int b) {
    // With a = 19 and b = 20, entries found on a search screen stay there, and from any other
    // screen a title list heading is appended.
    if (r.doc.screen == a || r.doc.screen == b) return 0;
    return ensureScreen(r, a);
}

int appendForumHeading(Recognition& r) {
    RecognizerState& s = r.state;
    int rc = 0;
    if (s.hasForumTitle) {
        std::string_view title = fieldText(s.forumTitle);
        std::size_t space = title.rfind(' ');
        // The forum's short name is the last word of the title line: "XYZ FABC" gives FABC. It is
        // stored before the append because the heading's title is built from the current names.
        setField(s.forumName, space == std::string_view::npos ? title : title.substr(space + 1));
        rc = appendNamed(r, kKindForumHeading, false, fieldText(s.forumName));
        if (rc == 1) rc = appendOpeningLine(r);
    }
    clearPending(r.loader);
    r.doc.screen = 4;
    // With the room characters cleared, the first room line of this forum counts as a change even
    // if it repeats the room last seen in the previous one.
    clearField(s.roomChars);
    return rc;
}

int appendRoomHeading(Recognition& r, std::string_view roomChars) {
    std::string_view prev = fieldText(r.loader.prevLine);
    std::optional<RoomTitle> above = titleFromLineAbove(r, prev);
    // No room is named above, so the room comes from the message's own header and the heading
    // starts at the message line.
    if (!above) {
        setRoomNo(r.state, roomChars);
        return appendRoom(r, headingText(r, kKindRoomHeading));
    }
    setRoomNo(r.state, above->room);
    // The line above may already belong to the node just appended.
    const TitleNode* last = r.doc.lastNode;
    // Offsets compare only within one file, hence the fileIndex test. Starting at the previous
    // line would put this heading ahead of a node that is already in the list, so the current line
    // is used instead.
    if (last && last->fileIndex == r.doc.currentFile && r.loader.prevLineStart < last->startOffset)
        return appendRoom(r, above->title);
    NodeStart start(r.loader, r.loader.prevLineStart, r.loader.prevLineNo);
    return appendRoom(r, above->title);
}

// The two room bytes are compared as written, not as numbers: " 5" and "05" are different rooms
// here.
bool isRoomChangeLine(const Recognition& r, std::string_view text) {
    static const std::string& roomLine = sjis(u8"－会議室");
    return startsWithText(text, roomLine) &&
           (charAt(text, 8) != r.state.roomChars[0] || charAt(text, 9) != r.state.roomChars[1]);
}

int appendRoomLineHeading(Recognition& r, std::string_view text) {
    std::string_view forum = fieldText(r.state.forumName);
    // Storing the characters makes isRoomChangeLine return false for later lines of the same room,
    // so the heading is not repeated.
    r.state.roomChars[0] = charAt(text, 8);
    r.state.roomChars[1] = charAt(text, 9);
    setRoomNo(r.state, tailAt(text, 8));
    return appendRoom(r, forum.empty() ? std::string(text) : roomLineTitle(forum, text));
}

int appendPartyHeading(Recognition& r) {
    RecognizerState& s = r.state;
    // The name is used up by this heading: it is cleared below, and a later party heading without
    // a new name is called "HP". On failure the function returns before that and keeps it.
    std::string name(fieldText(s.partyName));
    int rc = appendNamed(r, kKindPartyHeading, false, name.empty() ? "HP" : name);
    if (rc < 0) return rc;
    r.doc.screen = 2;
    clearField(s.partyName);
    s.hasPrevMsgNo = false;
    return rc;
}

int appendPatioHeading(Recognition& r) {
    RecognizerState& s = r.state;
    std::string_view name = fieldText(s.patioName);
    int rc = appendNamed(r, kKindPatioHeading, false, name.empty() ? "PATIO" : name);
    if (rc < 0) return rc;
    // The patio takes the forum's place in the state, so room headings that follow carry its name.
    // "PATIO" stands in on this heading only and is not stored.
    setField(s.forumName, fieldText(s.patioName));
    r.doc.screen = 37;
    return rc;
}

int appendLibraryHeading(Recognition& r) {
    int rc = appendNamed(r, kKindLibraryHeading, false, fieldText(r.state.forumName));
    if (rc >= 0) r.doc.screen = 21;
    return rc;
}

int appendClippingHeading(Recognition& r, std::string_view title) {
    int rc = appendAtHeadingStart(r, kKindClippingHeading, title, false);
    if (rc != 1) return rc;
    r.doc.lastNode->count = r.state.clipboardNo;
    r.doc.screen = 158;
    return rc;
}

}  // namespace kelm
