#pragma once
// Item headers: forum and party messages, and the texts the user sent. Each returns 1 when
// an item was appended, 0 when the line is not such a header and -1 when memory ran out.

#include <string_view>

#include "recognizer/recognition.h"

namespace kelm {

int checkForumMessage(Recognition& r, std::string_view line);
int checkPartyMessage(Recognition& r, std::string_view line);
// The item of sent-text screen code 16, 17, 27 or 28, or 36 for a "---/ Sent " list line; it
// starts at the loader's current line.
int appendSentText(Recognition& r, int code, const char* line);

}  // namespace kelm
