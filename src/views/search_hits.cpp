#include "views/search_hits.h"

#include <cstring>
#include <string_view>

#include "document/item_text.h"
#include "document/log_document.h"
#include "text/sjis.h"

namespace kelm {

namespace {

constexpr int kBufferLines = 64;  // cleaned lines held before the buffer moves along

}  // namespace

// The cleaned lines lie end to end in a buffer, so that each is searched with the next one
// behind it; when the buffer is full the line being searched moves to its front.
int countHits(const ItemText& text, const SearchPattern& pattern) {
    const int lines = text.lineCount();
    if (pattern.empty() || lines == 0) return 0;
    char cleaned[kBufferLines * ItemText::kLineBytes];
    std::size_t start = 0;  // of line i
    std::size_t end = cleanLineCopy(text.line(0), cleaned).length;
    int hits = 0;
    for (int i = 0; i < lines; ++i) {
        std::size_t nextEnd = end;
        if (i + 1 < lines) {
            if (end + ItemText::kLineBytes > sizeof cleaned) {
                std::memmove(cleaned, cleaned + start, end - start);
                end -= start;
                start = 0;
            }
            nextEnd = end + cleanLineCopy(text.line(i + 1), cleaned + end).length;
        }
        hits += pattern.count(std::string_view(cleaned + start, nextEnd - start), end - start);
        start = end;
        end = nextEnd;
    }
    return hits;
}

int itemHits(LogDocument& doc, const TitleNode& node, const SearchPattern& pattern,
             const Settings& settings) {
    if (readItemText(doc, &node, true, settings) == 0) return 0;
    return countHits(doc.itemText, pattern);
}

}  // namespace kelm
