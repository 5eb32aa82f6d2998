#pragma once
// Section headings of the built-in recognizer. Each append returns 1 when a node was
// appended, 0 when the rules append nothing and -1 when memory ran out (stop loading).
// Unless told otherwise a heading starts at the pending screen start when one is pending,
// else at the current line, and clears the pending state.

#include <string>
#include <string_view>

#include "recognizer/recognition.h"

namespace kelm {

// Appends the heading of screen code when the screen is another one and makes it current.
int ensureScreen(Recognition& r, int code);
// The same, doing nothing while the screen is a or b; otherwise screen a is ensured.
int ensureOneOfScreens(Recognition& r, int a, int b);
// Appends the heading of screen code whatever the current screen, and makes it current
// (codes 32-34 make the screen 3; 127 leaves it).
int appendScreenHeading(Recognition& r, int code);

// The title of a heading kind for the current names.
std::string headingText(const Recognition& r, int kind);
// The fixed title of an item kind ("##　ゲスト情報　##", the separator...); empty for others.
const std::string& itemTitle(int kind);

// Kind 130 from the remembered forum title line, with the forum's opening line as item 39
// below it; the screen becomes 4 even when no title line is remembered.
int appendForumHeading(Recognition& r);
// Kind 139 for the room of a forum message whose second header line carries roomChars
// (two bytes); it starts at the previous line, or at the message line itself when the
// previous line names no room.
int appendRoomHeading(Recognition& r, std::string_view roomChars);
// True for a "－会議室" service line that names another room than the current one.
bool isRoomChangeLine(const Recognition& r, std::string_view line);
// Kind 139 straight from such a line, starting at it.
int appendRoomLineHeading(Recognition& r, std::string_view line);
int appendPartyHeading(Recognition& r);
int appendPatioHeading(Recognition& r);
int appendLibraryHeading(Recognition& r);
// Kind 158 with count = clipboardNo.
int appendClippingHeading(Recognition& r, std::string_view title);

}  // namespace kelm
