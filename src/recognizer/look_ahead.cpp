/*
 * Reads lines beyond the current one and either keeps them, counting them for the document and the
 * current node, or puts the reader back. Peeking relies on an object that notes position and line
 * count when made and restores both when destroyed.
 */
#include "recognizer/look_ahead.h"

namespace kelm {

namespace {

int readNext(LogDocument& doc, char (&line)[kRecognizerLineBytes]) {
    // Any nonzero result is treated as the end of the file, and the line is emptied so that
    // callers see no stale text.
    if (readRecognizerLine(doc, line, false) != 0) {
        line[0] = '\0';
        return kEndOfFile;
    }
    return 0;
}

}  // namespace

int peekNextLine(LogDocument& doc, char (&line)[kRecognizerLineBytes]) {
    // The reader goes back when ahead is destroyed on return; the text stays in the caller's
    // buffer.
    LookAhead ahead(doc);
    return ahead.next(line);
}

int consumeNextLine(Recognition& r, char (&line)[kRecognizerLineBytes]) {
    if (readNext(r.doc, line) != 0) return kEndOfFile;
    ++r.doc.lineCount;
    ++r.loader.linesSinceNode;
    return 0;
}

bool consumeNextLineStarting(Recognition& r, char first, char (&line)[kRecognizerLineBytes]) {
    const std::int32_t position = r.doc.reader.tell();
    const std::int32_t lineCount = r.doc.lineCount;
    if (readNext(r.doc, line) == 0 && line[0] == first) {
        ++r.doc.lineCount;
        ++r.loader.linesSinceNode;
        return true;
    }
    // Undone by hand because a LookAhead would go back even after a match.
    if (r.doc.reader.tell() != position) r.doc.reader.seek(position);
    r.doc.lineCount = lineCount;
    return false;
}

LookAhead::LookAhead(LogDocument& doc)
    : m_doc(doc), m_position(doc.reader.tell()), m_lineCount(doc.lineCount) {}

LookAhead::~LookAhead() {
    // Nothing was read when the position stood at the end, where the reader cannot seek.
    if (m_doc.reader.tell() != m_position) m_doc.reader.seek(m_position);
    m_doc.lineCount = m_lineCount;
}

int LookAhead::next(char (&line)[kRecognizerLineBytes]) {
    return readNext(m_doc, line);
}

}  // namespace kelm
