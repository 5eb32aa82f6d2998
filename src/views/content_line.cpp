/*
 * Composes a stored line into screen cells and finds the coloured stretches over it. contentRow
 * joins the steps: composeContentLine makes the text first, and the span functions then count in
 * cells of that text, so the blank column and expanded tabs are already included. A selection
 * touching the line replaces the other spans; otherwise search hits come after emphasis words and
 * are drawn over them. No state is kept between calls.
 */
#include "views/content_line.h"

#include <algorithm>
#include <cstring>

#include "document/environment_tables.h"
#include "document/log_document.h"
#include "document/settings.h"
#include "text/sjis.h"
#include "views/content_selection.h"
#include "views/search_state.h"
#include "views/view_context.h"

namespace kelm {

namespace {

// Blanks from the tab's own cell p up to and including the next multiple of the tab width,
// counted from the displayed line's left edge; one blank when p is a multiple already.
void expandTab(std::string& text, std::size_t tabWidth, std::size_t width) {
    // With a tab width of 8 and p = 3, the first blank fills cell 3 and stop is 8, so cells 3 to 8
    // are blank and the next character lands in cell 9. At p = 8 one blank is enough. The cap at
    // width - 1 keeps the blanks inside the line.
    const std::size_t p = text.size();
    text += ' ';
    if (p % tabWidth == 0) return;
    const std::size_t stop = std::min(width - 1, (p / tabWidth + 1) * tabWidth);
    if (stop >= text.size()) text.append(stop + 1 - text.size(), ' ');
}

}  // namespace

// The text can be one cell longer than contentLineWidth, when a double-byte character begins in
// the last cell.
ContentLine composeContentLine(std::string_view stored, const ContentLayout& layout) {
    const auto width = static_cast<std::size_t>(contentLineWidth(layout.blankColumn));
    // A tab width below 1 is raised to 1, as expandTab divides by it.
    const auto tabWidth = static_cast<std::size_t>(std::max(1, layout.tabWidth));
    ContentLine line;
    std::string& text = line.text;
    if (layout.blankColumn) text += ' ';
    for (std::size_t i = 0; i < stored.size() && text.size() < width; ++i) {
        const char c = stored[i];
        if (c == '\0') break;
        if (isDoubleByteAt(stored, i)) {
            // A character starting in the last cell is still drawn whole.
            text.append(stored.substr(i, 2));
            ++i;
        } else if (c == '\t') {
            expandTab(text, tabWidth, width);
        } else {
            // Each break byte overwrites the mark, so CR and LF in cells 10 and 11 leave it at 11.
            // The byte itself becomes a blank below.
            if ((c == '\r' || c == '\n') && layout.showBreaks) {
                line.breakMark = static_cast<int>(text.size());
            }
            // The cast matters where char is signed: bytes from 0x80 up, such as half-width kana,
            // would compare as negative and be blanked.
            text += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
        }
    }
    return line;
}

std::vector<ContentSpan> emphasisSpans(std::string_view text, const EnvironmentTables& tables) {
    std::vector<ContentSpan> spans;
    const int count = std::clamp(tables.highlightCount, 0, kHighlightWords);
    for (std::size_t i = 0; i < text.size();) {
        std::size_t taken = 0;
        // The earlier table entry wins, not the longer one: with "ab" ahead of "abc", only the
        // first two cells of "abc" are coloured.
        for (int w = 0; w < count && taken == 0; ++w) {
            const HighlightWord& word = tables.highlightWords[static_cast<std::size_t>(w)];
            // strnlen stops at the array's size, so a word filling it without a terminating NUL is
            // read correctly.
            std::string_view pattern(word.word, strnlen(word.word, sizeof word.word));
            if (!pattern.empty() && text.substr(i, pattern.size()) == pattern) {
                spans.push_back({ContentSpan::Kind::Emphasis, static_cast<int>(i),
                                 static_cast<int>(pattern.size()), word.color});
                taken = pattern.size();
            }
        }
        // Going behind the match keeps spans from overlapping, and stepping over a double-byte
        // character whole keeps a word from matching at its second byte.
        i += taken != 0 ? taken : (isDoubleByteAt(text, i) ? 2 : 1);
    }
    return spans;
}

std::vector<ContentSpan> searchHitSpans(std::string_view text, std::string_view nextStored,
                                        const SearchState& search) {
    if (search.empty()) return {};
    std::string joined(text);
    joined.append(nextStored);
    std::vector<ContentSpan> spans;
    for (const MatchSpan& match : matchSpans(joined, search.pattern(), text.size())) {
        // For "abcd" with "ab" in cells 78 and 79 of an 80-cell text and "cd" opening the next
        // line, the match is 4 long at 78 and is cut to 2.
        const std::size_t length = std::min(match.length, text.size() - match.position);
        spans.push_back({ContentSpan::Kind::SearchHit, static_cast<int>(match.position),
                         static_cast<int>(length), 0});
    }
    return spans;
}

std::optional<ContentSpan> selectionSpan(const TextSelection& selection, int line, int lineLength) {
    // Selection lines count from 1, so a startLine of 0 stands for no selection.
    if (selection.startLine == 0) return std::nullopt;
    const SelectionRange range = selectionRange(selection);
    if (line < range.firstLine || line > range.lastLine) return std::nullopt;
    int from = line == range.firstLine ? range.firstColumn : 0;
    int to = line == range.lastLine ? range.lastColumn : lineLength;
    from = std::clamp(from, 0, lineLength);
    // The lower bound from keeps the length from going negative: columns 12 to 20 on a 10-cell
    // line both become 10, giving length 0.
    to = std::clamp(to, from, lineLength);
    return ContentSpan{ContentSpan::Kind::Selection, from, to - from, 0};
}

ContentRow contentRow(const LogDocument& doc, const ContentRowContext& context, int line) {
    ContentRow row;
    std::string_view stored = doc.itemText.line(line);
    if (stored.empty()) return row;
    const Settings& settings = context.settings;
    row.line = composeContentLine(
        stored, {doc.view.blankColumnOn != 0, settings.TABNo, settings.TABCRMode != 0});
    const std::string& text = row.line.text;
    // A selection made in another item is ignored. Within this item, even an empty span on a
    // touched line returns early and hides the emphasis and hits.
    if (context.selection.item == doc.view.contentItem) {
        auto selected = selectionSpan(context.selection, line + 1, static_cast<int>(text.size()));
        if (selected) {
            if (selected->length > 0) row.spans.push_back(*selected);
            return row;
        }
    }
    if ((context.environment.highlightMode & 2) != 0) {
        row.spans = emphasisSpans(text, context.environment);
    }
    for (const ContentSpan& hit : searchHitSpans(text, doc.itemText.line(line + 1), context.search))
        row.spans.push_back(hit);
    return row;
}

}  // namespace kelm
