#pragma once
// Putting the title list back in the order of the log's lines before a rewrite.

namespace kelm {

struct LogDocument;

// Orders the nodes file by file, each file's by startLine, and closes the list with the end
// node. Nodes on the same line keep their order, so a heading stays before the message that
// shares its line.
void sortIntoFileOrder(LogDocument& doc);

}  // namespace kelm
