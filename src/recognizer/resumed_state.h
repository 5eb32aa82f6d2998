#pragma once
// What the built-in recognizer knew where a title list restored from the unread memory ends,
// found again from the restored nodes and the log lines they start at: the forum, its title
// and room, the names its room and library lists showed, and the number of the last message.

#include "document/title_node.h"
#include "recognizer/recognition.h"

namespace kelm {

// last is the restored list's last node; the reader stands where the scan goes on.
void rebuildStateAfter(Recognition& r, const TitleNode& last);

}  // namespace kelm
