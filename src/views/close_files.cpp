/*
 * Tells the closing code which files a document has and switches the reader between them.
 * multiFile decides throughout: 0 means the single file in filePath, any other value the fileNames
 * list, numbered from 1.
 */
#include "views/close_files.h"

#include <cstring>
#include <string>

#include "document/log_document.h"
#include "document/unread_memory.h"
#include "text/sjis.h"

namespace kelm {

bool isUserDeleted(const TitleNode& node) {
    return (node.flags & NodeFlag::Deleted) != 0 && node.kind != kKindDiscarded;
}

std::int16_t filesToClose(const LogDocument& doc) {
    return doc.multiFile != 0 ? doc.fileCount : std::int16_t{1};
}

std::string pathOfFile(const LogDocument& doc, std::int16_t file) {
    if (doc.multiFile == 0) return doc.filePath;
    // File 0 wraps round to a huge index, so it fails the bounds test like a number past the end
    // and gives an empty path.
    const auto index = static_cast<std::size_t>(file) - 1;
    return index < doc.fileNames.size() ? doc.fileNames[index] : std::string();
}

bool useFile(LogDocument& doc, std::int16_t file) {
    if (doc.multiFile == 0) return true;
    doc.reader.releaseBuffer();
    // Stays 0 on every failure below; the number is set only once the reader has opened the file.
    doc.currentFile = 0;
    if (file < 1 || static_cast<std::size_t>(file) > doc.fileNames.size()) return false;
    const std::string& path = doc.fileNames[static_cast<std::size_t>(file) - 1];
    // A path exactly as long as the field is refused too, as the NUL needs the last byte.
    if (path.empty() || path.size() >= sizeof doc.filePath) return false;
    std::memcpy(doc.filePath, path.c_str(), path.size() + 1);
    copyBounded(doc.fileName, sizeof doc.fileName, doc.platform.paths.fileName(path));
    if (doc.reader.open(path) != 0) return false;
    doc.currentFile = file;
    return true;
}

void dropMemoryEntry(LogDocument& doc, const Settings& settings) {
    UnreadMemory memory(doc, settings);
    if (memory.usable() && memory.beginRewrite(true) == 0) memory.closeEntry(true);
}

}  // namespace kelm
