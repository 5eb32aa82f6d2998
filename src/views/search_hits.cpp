#include "views/search_hits.h"

#include <cstring>
#include <string_view>

#include "document/item_text.h"
#include "document/log_document.h"
#include "text/sjis.h"

namespace kelm {

namespace {

// Copies a stored line to `to` (room for kLineBytes) and cleans it there; its new length.
std::size_t cleanedInto(std::string_view line, char* to) {
    std::size_t n = std::min(line.size(), ItemText::kLineBytes - 1);
    std::memcpy(to, line.data(), n);
    to[n] = '\0';
    cleanLine(to);
    return std::strlen(to);
}

}  // namespace

int countHits(const ItemText& text, const SearchPattern& pattern) {
    const int lines = text.lineCount();
    if (pattern.empty() || lines == 0) return 0;
    char joined[2 * ItemText::kLineBytes];  // a cleaned line, then the next
    std::size_t first = cleanedInto(text.line(0), joined);
    int hits = 0;
    for (int i = 0; i < lines; ++i) {
        std::size_t next = i + 1 < lines ? cleanedInto(text.line(i + 1), joined + first) : 0;
        hits += pattern.count(std::string_view(joined, first + next), first);
        std::memmove(joined, joined + first, next);
        first = next;
    }
    return hits;
}

int itemHits(LogDocument& doc, const TitleNode& node, const SearchPattern& pattern,
             const Settings& settings) {
    if (readItemText(doc, &node, true, settings) == 0) return 0;
    return countHits(doc.itemText, pattern);
}

}  // namespace kelm
