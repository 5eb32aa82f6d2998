#pragma once
// The service's screen headings: which screen a line starts.

#include <string_view>
#include <vector>

#include "recognizer/recognition.h"

namespace kelm {

// The screen code the line starts, 0 for none, or kEndOfFile when a look at the following
// line met the end of the file. Some lines also set names and context on the way.
int recognizeHeading(Recognition& r, std::string_view line);

// True when the heading rules take the line for the start of a forum menu, which forgets the
// names the forum's room and library lists showed; prevLine is the line read before it.
bool startsForumMenu(std::string_view line, std::string_view prevLine);
// The texts the first line of a forum menu starts with.
const std::vector<std::string_view>& forumMenuTexts();

}  // namespace kelm
