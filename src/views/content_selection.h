#pragma once
// The content screen's text selection as a range: whichever way it was dragged, it runs from
// the earlier to the later end. Columns are those of the displayed line, the blank first
// column included; they fall on character boundaries of the stored text.

#include <string>
#include <string_view>

namespace kelm {

struct LogDocument;
struct TextSelection;

struct SelectionRange {
    int firstLine = 0;  // 1-based
    int firstColumn = 0;
    int lastLine = 0;
    int lastColumn = 0;  // the cell after the last one selected
};

// Meaningless while selection.startLine is 0 (no selection).
SelectionRange selectionRange(const TextSelection& selection);

// The column of a press on stored (0-based text bytes, shown after one blank when
// blankColumn): a column on a trail byte moves back onto its character, and the blank column
// itself is never selected.
int selectionStartColumn(std::string_view stored, bool blankColumn, int column);
// The same for the moving end: when it lies after the start (forward) it moves on past the
// character it splits, else back onto it.
int selectionEndColumn(std::string_view stored, bool blankColumn, int column, bool forward);

// The selected bytes of doc.itemText, line ends as stored; empty without a selection of the
// loaded item. The blank first column is not text.
std::string selectedText(const LogDocument& doc, const TextSelection& selection);

}  // namespace kelm
