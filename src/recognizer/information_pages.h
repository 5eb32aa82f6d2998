#pragma once
// The last recognizer of the built-in chain: data-library listings, mail lists, boards,
// news and notice lists, billing statements, the software registry, remittance and
// information-service pages, clipping folders, and the room and library name tables.

#include <string_view>

#include "recognizer/recognition.h"

namespace kelm {

// The screens whose lines name the rooms and the libraries of a forum.
inline constexpr int kLibraryListScreen = 15;
inline constexpr int kRoomListScreen = 26;

// Offers a line that no earlier recognizer consumed. 1 or 2 when the line was consumed, 0
// when it is not an information-page line, -1 when an append failed (stop loading) and -2
// when the end of the file was met while reading ahead.
int recognizeInformationPage(Recognition& r, std::string_view line);

// Keeps the name a line of the room or library list on this screen shows; false for any other
// line.
bool storeListedName(RecognizerState& s, int screen, std::string_view line);

}  // namespace kelm
