#pragma once
// What kelmtool prints of a loaded document.

#include <cstdint>
#include <ostream>

namespace kelm {

struct LogDocument;

// One line per node in list order: seqNo, kind, flags (4 hex digits), msgNo, commentTo,
// count, senderId and title, tab-separated, texts in UTF-8. Unless all is set only the
// listed nodes (seqNo not 0), which include the end node.
void writeTitles(std::ostream& out, const LogDocument& doc, bool all);

struct DocumentSummary {
    std::int64_t items = 0;     // listed nodes below the heading kinds
    std::int64_t headings = 0;  // listed headings, the end node not counted
    std::int64_t lines = 0;     // lines read, over every file of the document
    std::int64_t bytes = 0;     // bytes read, over every file of the document
};

DocumentSummary summarize(const LogDocument& doc);

// "items=N headings=H lines=L bytes=B"
void writeSummary(std::ostream& out, const DocumentSummary& summary);

}  // namespace kelm
