#pragma once
// The last recognizer of the built-in chain: data-library listings, mail lists, boards,
// news and notice lists, billing statements, the software registry, remittance and
// information-service pages, clipping folders, and the room and library name tables.

#include "recognizer/recognition.h"

namespace kelm {

// Offers a line that no earlier recognizer consumed. 1 or 2 when the line was consumed, 0
// when it is not an information-page line, -1 when an append failed (stop loading) and -2
// when the end of the file was met while reading ahead.
int recognizeInformationPage(Recognition& r, const char* line);

}  // namespace kelm
