/*
 * Fits selection ends to whole characters and turns a selection into an ordered range or its text.
 * The mouse code passes each end through the two column functions as it is set; selectionRange
 * puts the ends in order afterwards, so they may be stored in either direction.
 */
#include "views/content_selection.h"

#include <algorithm>

#include "document/log_document.h"
#include "text/sjis.h"
#include "views/view_context.h"

namespace kelm {

namespace {

// True when byte i of stored is the second byte of a double-byte character.
bool onSecondByte(std::string_view stored, int i) {
    if (i <= 0 || i >= static_cast<int>(stored.size())) return false;
    int at = 0;
    // The scan has to start at the line's beginning, because in Shift_JIS a second byte can have
    // the value of a first byte. With characters at 0-1 and 2-3, i = 3 is found on the step from
    // 2.
    while (at < i) {
        int step = isDoubleByteAt(stored, static_cast<std::size_t>(at)) ? 2 : 1;
        if (at + step > i) return true;
        at += step;
    }
    return false;
}

int atLeastPastBlank(bool blankColumn, int column) {
    // Column 0 is then the blank cell, which has no stored byte.
    return blankColumn ? std::max(column, 1) : column;
}

}  // namespace

SelectionRange selectionRange(const TextSelection& selection) {
    const TextSelection& s = selection;
    if (s.startLine < s.endLine) return {s.startLine, s.startColumn, s.endLine, s.endColumn};
    if (s.startLine > s.endLine) return {s.endLine, s.endColumn, s.startLine, s.startColumn};
    return {s.startLine, std::min(s.startColumn, s.endColumn), s.endLine,
            std::max(s.startColumn, s.endColumn)};
}

int selectionStartColumn(std::string_view stored, bool blankColumn, int column) {
    const int offset = blankColumn ? 1 : 0;
    if (onSecondByte(stored, column - offset)) --column;
    return atLeastPastBlank(blankColumn, column);
}

int selectionEndColumn(std::string_view stored, bool blankColumn, int column, bool forward) {
    const int offset = blankColumn ? 1 : 0;
    // Either way the character ends up selected: if it fills columns 4 and 5, column 5 becomes 6
    // going forward and 4 going back.
    if (onSecondByte(stored, column - offset)) column += forward ? 1 : -1;
    return atLeastPastBlank(blankColumn, column);
}

std::string selectedText(const LogDocument& doc, const TextSelection& selection) {
    if (selection.startLine == 0 || selection.item != doc.view.contentItem) return {};
    const SelectionRange range = selectionRange(selection);
    const int offset = doc.view.blankColumnOn != 0 ? 1 : 0;
    std::string text;
    for (int line = range.firstLine; line <= range.lastLine; ++line) {
        std::string_view stored = doc.itemText.line(line - 1);
        const int size = static_cast<int>(stored.size());
        // Lines between the first and last are copied whole, with any break bytes they store; no
        // separator is added.
        int from = line == range.firstLine ? range.firstColumn - offset : 0;
        int to = line == range.lastLine ? range.lastColumn - offset : size;
        from = std::clamp(from, 0, size);
        to = std::clamp(to, from, size);
        text.append(
            stored.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from)));
    }
    return text;
}

}  // namespace kelm
