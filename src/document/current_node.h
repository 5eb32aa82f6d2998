#pragma once
// Where the title view stands when a log has been opened.

namespace kelm {

struct LogDocument;
struct Settings;

// Sets the current (and opening) item by the unread-memory mode (1: the first unread item or
// the end node; 2: the first unread item after the last read one; otherwise the first listed
// node) and scrolls the title view so that ScrollUp listed nodes stand above it, never above
// the first.
void chooseCurrentNode(LogDocument& doc, const Settings& settings);

}  // namespace kelm
