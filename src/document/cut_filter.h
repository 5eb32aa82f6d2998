#pragma once
// The cut table applied to an item's display lines: the line rows as the lines arrive, the
// multi-line rows and the trailing lines the table's mode drops once the item is complete.

#include <cstdint>
#include <string_view>
#include <vector>

#include "document/item_text.h"

namespace kelm {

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
