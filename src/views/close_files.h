#pragma once
// What closing needs to know of the files of a document and their nodes.

#include <cstdint>
#include <string>

namespace kelm {

struct LogDocument;
struct Settings;
struct TitleNode;

// Deleted by the person: a discarded stretch carries Deleted from the loader, but its text
// is part of the log and is kept.
bool isUserDeleted(const TitleNode& node);

// The number of files a close walks: all of a list document's, else the one.
std::int16_t filesToClose(const LogDocument& doc);

// The path of file (1-based) of the document.
std::string pathOfFile(const LogDocument& doc, std::int16_t file);

// Makes file (1-based) of a list document the one read, as the loader would; the one file
// of any other document stays as it is. False when the file cannot be opened.
bool useFile(LogDocument& doc, std::int16_t file);

// Removes the entry of the file doc.filePath names from its unread memory.
void dropMemoryEntry(LogDocument& doc, const Settings& settings);

}  // namespace kelm
