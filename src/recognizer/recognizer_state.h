#pragma once
// What the built-in recognizer remembers while one document loads, beyond the loader state
// it shares with the load loop. Cleared at each file boundary of a list document.

#include <cstdint>

namespace kelm {

inline constexpr int kRooms = 20;
inline constexpr int kClippingSlots = 4;

// The service names no room 0 and no room above 20; either means the first room.
constexpr std::int16_t roomOrFirst(int room) {
    return static_cast<std::int16_t>(room < 1 || room > kRooms ? 1 : room);
}

// A line position remembered for a node appended later.
struct LinePosition {
    bool seen = false;
    std::int32_t start = 0;   // file offset of the line
    std::int32_t lineNo = 0;  // lineCount before the line was read
};

struct RecognizerState {
    std::int16_t guestMode = 0;    // 0, 2 guest book, 3 party title list, 4 member profile asked
    std::int16_t inMessages = 0;   // headings are not looked for inside a message body
    std::int16_t clipboardNo = 0;  // 1-3 while a clipping folder is selected
    std::int16_t roomNo = 0;       // 1-20, 0 none
    char forumName[18] = {};
    char partyName[18] = {};
    char partyTitle[62] = {};
    char patioName[18] = {};
    char netNewsKind = '\0';  // 'f' or 't' after a "NetNews " line
    // Entry n - 1 holds the list line of room n.
    char roomNames[kRooms][81] = {};
    char libraryNames[kRooms][81] = {};
    LinePosition openingLine;  // a forum opening line seen before the forum heading

    // The line printed above a forum menu: the forum heading's title.
    bool hasForumTitle = false;
    char forumTitle[81] = {};
    // Bytes 1-2 of the last forum message's second header line; NULs after a reset.
    char roomChars[2] = {};
    bool hasPrevMsgNo = false;
    std::int32_t prevMsgNo = 0;
    bool dlmRequested = false;  // "SET DLM ON": skip the body after the next message header

    char clippingNames[kClippingSlots][81] = {};
    char clippingHeading[81] = {};  // title of the clipping folder heading (158)
    char requestedId[19] = {};      // the member whose profile was asked for
};

// Tables of the environment file that the recognizer reads.
inline constexpr int kOpeningLines = 10;

struct RecognizerTables {
    // Texts that start a forum's opening screen; an empty row is unused.
    char openingLines[kOpeningLines][81] = {};
};

}  // namespace kelm
