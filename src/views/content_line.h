#pragma once
// One line of the content screen as it is drawn: the stored bytes laid out one cell per byte,
// with the optional blank first column, tabs expanded from the displayed line's left edge,
// control bytes blanked and the cell of the line-break mark; then the spans drawn in other
// colours (emphasis words, search hits, the text selection).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "views/color_items.h"

namespace kelm {

struct EnvironmentTables;
struct LogDocument;
struct Settings;
struct TextSelection;
class SearchState;

// Lines are at most 80 columns, 81 with the blank first column.
inline int contentLineWidth(bool blankColumn) {
    return blankColumn ? 81 : 80;
}

struct ContentLayout {
    bool blankColumn = false;
    int tabWidth = 8;        // TABNo
    bool showBreaks = true;  // TABCRMode: where the log broke the line
};

struct ContentLine {
    std::string text;    // one byte per cell; a double-byte character takes two
    int breakMark = -1;  // the cell the line-break mark is drawn over, or -1

    friend bool operator==(const ContentLine&, const ContentLine&) = default;
};

ContentLine composeContentLine(std::string_view stored, const ContentLayout& layout);

// A search hit and the selection draw their text in kColorContentFocused; the selection's
// background is kColorContentText.
struct ContentSpan {
    enum class Kind { Emphasis, SearchHit, Selection };
    Kind kind = Kind::Emphasis;
    int start = 0;  // cell of the composed line
    int length = 0;
    int colour = 0;  // Emphasis: the word's colour code (0-15)

    friend bool operator==(const ContentSpan&, const ContentSpan&) = default;
};

// The emphasis words of the environment file, scanned from the left of text: at each
// position the first word the text starts with, then on behind it.
std::vector<ContentSpan> emphasisSpans(std::string_view text, const EnvironmentTables& tables);

// The search hits that start within the line. The next stored line is appended for matching
// only, so a hit that runs on into it is found and drawn up to this line's end.
std::vector<ContentSpan> searchHitSpans(std::string_view text, std::string_view nextStored,
                                        const SearchState& search);

// The selected cells of line (1-based), cut to the line's length; none when the selection
// does not touch the line. A touched line may have nothing selected (a click without a drag).
std::optional<ContentSpan> selectionSpan(const TextSelection& selection, int line, int lineLength);

// A stored line of the loaded item ready to draw.
struct ContentRow {
    ContentLine line;
    std::vector<ContentSpan> spans;  // in drawing order, over the text in kColorContentText

    friend bool operator==(const ContentRow&, const ContentRow&) = default;
};

struct ContentRowContext {
    const Settings& settings;
    const EnvironmentTables& environment;
    const SearchState& search;
    const TextSelection& selection;
};

// Line i (0-based) of doc.itemText. A line touched by the selection shows the selection
// only; others show emphasis words (highlightMode bit 1) and then search hits.
ContentRow contentRow(const LogDocument& doc, const ContentRowContext& context, int line);

}  // namespace kelm
