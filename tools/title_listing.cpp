#include "title_listing.h"

#include <cstdio>
#include <string_view>

#include "document/log_document.h"
#include "text/encoding.h"

namespace kelm {

namespace {

// A node that closes a file of the document: the discarded stretch at a file boundary, or
// the end node. Where it starts, the loader had read that file to its end.
bool closesFile(const TitleNode& node) {
    return node.kind == kKindEnd ||
           (node.kind == kKindDiscarded && node.next && node.next->fileIndex != node.fileIndex);
}

}  // namespace

void writeTitles(std::ostream& out, const LogDocument& doc, bool all) {
    for (const TitleNode* n = doc.firstNode; n; n = n->next) {
        if (!all && n->seqNo == 0) continue;
        char flags[8];
        std::snprintf(flags, sizeof flags, "%04X", static_cast<unsigned>(n->flags));
        out << n->seqNo << '\t' << n->kind << '\t' << flags << '\t' << n->msgNo << '\t'
            << n->commentTo << '\t' << n->count << '\t' << toUtf8(senderIdOf(*n)) << '\t'
            << toUtf8(n->title) << '\n';
    }
}

DocumentSummary summarize(const LogDocument& doc) {
    DocumentSummary s;
    for (const TitleNode* n = doc.firstNode; n; n = n->next) {
        if (closesFile(*n)) {
            s.lines += n->startLine - 1;
            s.bytes += n->startOffset;
        }
        if (n->seqNo == 0 || n->kind == kKindEnd) continue;
        if (isHeading(n->kind))
            ++s.headings;
        else
            ++s.items;
    }
    return s;
}

void writeSummary(std::ostream& out, const DocumentSummary& summary) {
    out << "items=" << summary.items << " headings=" << summary.headings
        << " lines=" << summary.lines << " bytes=" << summary.bytes << '\n';
}

}  // namespace kelm
