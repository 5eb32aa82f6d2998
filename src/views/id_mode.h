#pragma once
// ID mode lists what one sender wrote; comment + ID mode lists every thread the sender took
// part in, other senders' replies included.

#include <string>

#include "views/tree_title.h"

namespace kelm {

struct LogDocument;
struct Settings;
struct TitleNode;

// The sender ID that ID mode lists, for the status line: every listed item carries it. Empty
// when nothing is listed.
std::string idModeSenderId(const LogDocument& doc);

// Command 4002, on the current item. shownId receives the ID for the status line. Returns 1
// when the mode was entered, 0 when the current item has no text to take an ID from.
int enterIdMode(LogDocument& doc, const Settings& settings, std::string& shownId);

// Command 4003, on the current item, which stays current. Returns 1 when the mode was
// entered; 0 after the message when the item has no ID or no text, or when memory ran out.
int enterCommentAndId(LogDocument& doc, const Settings& settings, const TreeGlyphs& glyphs,
                      std::string& shownId);

}  // namespace kelm
