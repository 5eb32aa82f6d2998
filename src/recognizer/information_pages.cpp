/*
 * Tries one log line against an ordered series of line shapes and turns the first fit into a
 * heading, an entry or a stored name. Room-change lines and message bodies are settled first, then
 * come the shapes that read the line itself, then a mail list header is swapped for the line below
 * it and the other shapes are tried. The first shape to return a value ends the search, even when
 * that value is 0. Appending leaves the new node as the document's last node, which the setters
 * then write to, so they must follow a successful append.
 */
#include "recognizer/information_pages.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "document/append_node.h"
#include "recognizer/info_line_columns.h"
#include "recognizer/information_page_shapes.h"
#include "recognizer/item_parsers.h"
#include "recognizer/look_ahead.h"
#include "recognizer/recognizer_text.h"
#include "recognizer/section_headings.h"
#include "text/encoding.h"

namespace kelm {

namespace {

constexpr int kLibraryScreen = 21;
constexpr std::size_t kAccountBytes = 8;

using Shape = ShapeResult (*)(Recognition&, std::string_view);

bool lastKindIs(const Recognition& r, int kind) {
    return r.doc.lastNode && r.doc.lastNode->kind == kind;
}

// The result of a shape whose work was one append.
int consumedAs(int appendResult, int result) {
    return appendResult < 0 ? -1 : result;
}

// At most two characters are passed on, so a third digit is ignored; -1 comes back when the first
// is neither a digit nor a space.
int roomNumberAt(std::string_view line, std::size_t i) {
    return parseRoomNumber(tailAt(line, i).substr(0, 2));
}

// Room 0, or no number at all, keeps the current room; a number past the last room means the
// first.
void takeRoom(Recognition& r, int room) {
    if (room > kRooms) room = 1;
    if (room > 0) r.state.roomNo = static_cast<std::int16_t>(room);
}

// The forum's short name: the word after the dash of a "- FORUM  LIB(05)" prompt line.
void takeForumName(Recognition& r, std::string_view line) {
    std::string_view word = line.substr(1);
    // find_first_not_of gives npos when only blanks follow the dash; the clamp then leaves an
    // empty word, where removing more than the size would be undefined.
    word.remove_prefix(std::min(word.find_first_not_of(' '), word.size()));
    word = word.substr(0, word.find(' '));
    setField(r.state.forumName, word);
}

ShapeResult recognizeLibraryRoom(Recognition& r, std::string_view line) {
    int room = 0;
    std::size_t lib = line.find(" LIB(");
    if (line.starts_with('-') && lib != std::string_view::npos) {
        takeForumName(r, line);
        // The pattern " LIB(" is five bytes long, so lib + 5 is the first digit: "LIB(05)" gives
        // room 5.
        room = roomNumberAt(line, lib + 5);
    } else if (r.settings.MesTitleMode && line.starts_with("LIB:") && byteAt(line, 6, '.')) {
        room = roomNumberAt(line, 4);
    } else {
        return std::nullopt;
    }
    // The room goes into the state before the heading is appended, because appendLibraryHeading is
    // handed no room of its own.
    takeRoom(r, room);
    return consumedAs(appendLibraryHeading(r), 2);
}

ShapeResult recognizeLibraryEntry(Recognition& r, std::string_view line) {
    static const std::string& dataName = sjis(u8"データ名：");
    bool fits = startsWithText(line, dataName) ||
                (digitAt(line, 3) && spaceAt(line, 4) && spaceAt(line, 5) && digitAt(line, 9) &&
                 digitAt(line, 13) && textAt(line, 23, "Byt"));
    if (!fits) return std::nullopt;
    if (ensureScreen(r, kLibraryScreen) < 0) return -1;
    return appendEntry(r, kKindLibraryEntry, line);
}

bool storeName(char (&names)[kRooms][81], int room, std::string_view line) {
    // Room n is kept at index n - 1. A number outside 1 to kRooms stores nothing, yet the result
    // stays true, so the line still counts as a list line and is consumed.
    if (room >= 1 && room <= kRooms) copyBounded(names[room - 1], sizeof names[0], line);
    return true;
}

ShapeResult recognizeNameTableLine(Recognition& r, std::string_view line) {
    if (!storeListedName(r.state, r.doc.screen, line)) return std::nullopt;
    return 1;
}

ShapeResult recognizeClippingFolder(Recognition& r, std::string_view line) {
    // Each half-width kana is one byte in Shift-JIS, so the prefix takes 13 bytes and the folder
    // digit stands at byte 13.
    if (!line.starts_with(sjis(u8"- ｸﾘｯﾌﾟﾎﾞｰﾄﾞ(")) || !digitAt(line, 13)) return std::nullopt;
    // recognizeDatedEntry reads this number later: while it is not 0, news-flash lines are filed
    // under the clipping screen.
    r.state.clipboardNo = static_cast<std::int16_t>(line[13] - '0');
    return consumedAs(appendClippingHeading(r, line), 2);
}

// The line after the billing heading names the account the statements are for.
void renameBillingHeading(Recognition& r, std::string_view line) {
    TitleNode& heading = *r.doc.lastNode;
    std::string_view account = cutToBytes(line, kAccountBytes);
    copyBounded(heading.title, sizeof heading.title,
                sjis(u8"<<　課金情報　>>  ") + std::string(account));
    // The field is cleared first because the copy adds no terminator and a shorter account would
    // leave old bytes behind it.
    std::memset(heading.senderId, 0, sizeof heading.senderId);
    std::memcpy(heading.senderId, account.data(), account.size());
}

// These shapes see the line as it was offered, before any mail list header is replaced by the line
// below it.
constexpr Shape kShapesBeforeMail[] = {
    recognizeLibraryRoom,    recognizeLibraryEntry, recognizeBillingStatement,
    recognizeTitleListEntry, recognizeRegistryLine,
};

constexpr Shape kShapesFromMail[] = {
    recognizeMailListEntry,   recognizeAbsenceNotice,    recognizeBoardEntry,
    recognizeDatedEntry,      recognizeNameTableLine,    recognizeClippingFolder,
    recognizeRemittanceEntry, recognizeInfoServiceEntry,
};

}  // namespace

int appendEntry(Recognition& r, int kind, std::string_view title) {
    return appendItem(r.doc, r.loader, r.settings, kind, title) < 0 ? -1 : 1;
}

// lastNode is used without a null check, so call this only after appendEntry has returned 1.
void setEntrySenderId(Recognition& r, std::string_view text) {
    storeId(r.doc.lastNode->senderId, sizeof r.doc.lastNode->senderId, parseId(text));
}

void setEntryMsgNo(Recognition& r, std::int32_t msgNo) {
    r.doc.lastNode->msgNo = msgNo;
}

bool storeListedName(RecognizerState& s, int screen, std::string_view line) {
    // The room list has its number in bytes 0 and 1, the library list in bytes 2 and 3: " 5" there
    // means room 5, stored at index 4.
    if (screen == kRoomListScreen && digitAt(line, 1) && spaceAt(line, 2) &&
        byteAt(line, 11, '(') && byteAt(line, 16, ')') && byteAt(line, 22, '/'))
        return storeName(s.roomNames, roomNumberAt(line, 0), line);
    if (screen == kLibraryListScreen && digitAt(line, 3) && spaceAt(line, 4) &&
        byteAt(line, 12, '(') && byteAt(line, 17, ')') && byteAt(line, 22, '/'))
        return storeName(s.libraryNames, roomNumberAt(line, 2), line);
    return false;
}

int recognizeInformationPage(Recognition& r, std::string_view text) {
    std::string_view line(text);
    if (isRoomChangeLine(r, text)) return consumedAs(appendRoomLineHeading(r, text), 1);
    // A message body is the message's text, whatever it looks like.
    if (lastKindIs(r, kKindForumMessage) && r.loader.pendingKind == 0) return 0;
    // The condition asks whether the shape gave a value, not whether that value is nonzero, so a 0
    // also leaves the function here.
    for (Shape shape : kShapesBeforeMail)
        if (ShapeResult result = shape(r, line)) return *result;

    // Declared outside the branch because line becomes a view into this buffer and is used until
    // the end of the function.
    char listLine[kRecognizerLineBytes];
    bool headerConsumed = isMailListHeader(line);
    if (headerConsumed) {
        if (consumeNextLine(r, listLine) == kEndOfFile) return kEndOfFile;
        line = listLine;
    }
    // Once the header's list line has been read, the reader is past it and 0 would be untrue, so 0
    // becomes 1. -1 and -2 pass through unchanged.
    for (Shape shape : kShapesFromMail)
        if (ShapeResult result = shape(r, line))
            return *result == 0 && headerConsumed ? 1 : *result;
    // Renaming uses the line's text but does not consume it, so the result is still 0 unless a
    // header was read.
    if (lastKindIs(r, kKindBillingHeading)) renameBillingHeading(r, line);
    return headerConsumed ? 1 : 0;
}

}  // namespace kelm
