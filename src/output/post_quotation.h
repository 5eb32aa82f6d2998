#pragma once
// The lines of an item written into a post: all of them or the marked part, each behind the
// quotation mark, long lines cut so that the mark still fits a line of the service; and the
// same lines as the clipboard gets them.

#include <cstddef>
#include <string>
#include <string_view>

#include "output/output_file.h"

namespace kelm {

class ItemText;

// Lines and columns of the stored text (0-based bytes, the blank column taken off); the last
// column is the byte after the part. A whole text runs to the end of its last line.
struct QuoteRange {
    int firstLine = 0;  // 0-based
    int firstColumn = 0;
    int lastLine = 0;
    int lastColumn = -1;  // -1: to the end of the line

    static QuoteRange whole(const ItemText& text, int skipped = 0);
};

struct QuoteStyle {
    std::string mark;  // the expanded message template; empty writes the lines unquoted
    // $Z: lines stay whole and the continuation of a wrapped line gets no mark.
    bool keepWrapped = false;
    // A quoted line longer than this is cut after it: 76 in the post file, 77 in the separate
    // quotation file.
    std::size_t cutAfter = 76;
};

inline constexpr std::size_t kPostCut = 76;
inline constexpr std::size_t kQuotationFileCut = 77;

// Writes the lines of text in range to file; false when a write failed (shown).
bool writeQuotedLines(OutputFile& file, UserInterface& ui, const ItemText& text,
                      const QuoteRange& range, const QuoteStyle& style);

// The text of 発言's and the clipboard commands' clipboard copy: the lines of text in range, a
// wrapped line joined to the next, prefix before every line, each line ended by CR LF.
std::string clipboardText(const ItemText& text, const QuoteRange& range, std::string_view prefix);

}  // namespace kelm
