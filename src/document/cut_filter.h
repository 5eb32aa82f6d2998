#pragma once
// The cut table applied to an item's display lines: the line rows as the lines arrive, the
// multi-line rows and the trailing lines the table's mode drops once the item is complete.

#include <bitset>
#include <cstdint>
#include <string_view>
#include <vector>

#include "document/item_text.h"
#include "document/title_node.h"

namespace kelm {

// True when a row of the table takes part in what becomes of the line: it cuts the line,
// makes it a quote header or may start a multi-line run with it. Lines no row takes pass the
// filter as they are.
bool rowTakes(const CutTable& table, std::string_view line);
// The first bytes of the lines rowTakes may be true for.
std::bitset<256> firstBytesTaken(const CutTable& table);

// A trailer that a forum message loses under mode 3: the prompt of its room.
bool isPromptTail(std::string_view line);

// How many of a complete item's count lines stay when the table's mode drops its trailing
// lines; line(i) gives line i. The first line always stays.
template <typename Line>
int keptBeforeTrailing(const CutTable& table, std::int16_t kind, bool displayForm, int count,
                       Line line) {
    if (kind == kKindForumMessage && table.mode == 3)
        while (count >= 2 && isPromptTail(line(count - 1))) --count;
    if (displayForm && (table.mode == 2 || table.mode == 3))
        while (count >= 2 && line(count - 1) == "\n") --count;
    return count;
}

class CutFilter {
public:
    CutFilter(ItemText& store, const CutTable& table) : m_store(store), m_table(table) {}

    bool full() const { return m_store.lineCount() >= ItemText::kMaxLines; }
    void accept(std::string_view line);
    // kind is the item's node kind; the display form drops the trailing empty lines.
    void finish(std::int16_t kind, bool displayForm);

private:
    bool matches(std::string_view line, char type) const;
    void removeRuns(const std::vector<std::string_view>& block);

    ItemText& m_store;
    const CutTable& m_table;
    bool m_quoteHeader = false;  // the last line stored matched a "2" row
};

}  // namespace kelm
