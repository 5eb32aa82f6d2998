#pragma once
// The reading state of a log kept in the unread memory without rewriting the log: per file
// the resume line and its nodes along the file, each node followed by the one that starts
// where it ends.

#include <cstdint>

namespace kelm {

class UnreadMemory;
struct LogDocument;
struct Settings;

// The resume line's mark: '*' while a numbered item of the file is unread, else '@'.
char resumeMark(const LogDocument& doc, std::int16_t file);

// Writes the entry of file, the one being read, after memory.beginRewrite: the resume line
// (the node that starts last, with its line of the log; a lone line feed when reloading)
// and the node lines along the file, from the node that starts first to the end node or to
// where no node continues. False after a write failure (which memory has shown).
bool writeFileState(LogDocument& doc, UnreadMemory& memory, std::int16_t file, bool reloading);

// Saves the state of every file whose fileFlags ask for it, the list back in normal mode
// first. A file of a list that cannot be opened loses its entry.
void saveReadingState(LogDocument& doc, const Settings& settings, bool reloading);

}  // namespace kelm
