#include "recognizer/script_lines.h"

namespace kelm {

LogLineSource::LogLineSource(LogDocument& doc, bool longLines)
    : m_doc(doc),
      m_longLines(longLines),
      m_position(doc.reader.tell()),
      m_lineCount(doc.lineCount) {}

LogLineSource::~LogLineSource() {
    if (!m_read) return;
    // Nothing was read when the position stood at the end, where the reader cannot seek.
    if (m_doc.reader.tell() != m_position) m_doc.reader.seek(m_position);
    m_doc.lineCount = m_lineCount;
}

std::optional<std::string_view> LogLineSource::nextLine() {
    m_read = true;
    if (m_longLines) {
        if (readScriptLine(m_doc, m_longLine) != 0) return std::nullopt;
        return std::string_view(m_longLine);
    }
    if (readRecognizerLine(m_doc, m_line, false) != 0) return std::nullopt;
    return std::string_view(m_line);
}

}  // namespace kelm
