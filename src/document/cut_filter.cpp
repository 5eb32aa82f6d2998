/*
 * Drops unwanted lines from an item's text by the rows of a cut table, whose first character gives
 * the row's type. accept takes lines in order and handles types 1 and 2 as they come; finish must
 * follow the last line, because type 3 runs and trailing lines can only be judged on the stored
 * text. Cut mode 0 passes each line on to the store unfiltered.
 */
#include "document/cut_filter.h"

#include <algorithm>
#include <string>
#include <utility>

#include "text/encoding.h"
#include "text/sjis.h"

namespace kelm {

namespace {

// A text shorter than the prefix compares unequal, so no length test is needed.
bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// Steps by characters, so that a match never starts on a trail byte.
bool containsText(std::string_view text, std::string_view needle) {
    for (std::size_t i = 0; i < text.size(); i += isDoubleByteAt(text, i) ? 2 : 1)
        if (startsWith(text.substr(i), needle)) return true;
    return false;
}

// A row without a pattern would match every line; it cuts nothing.
std::string_view patternOf(std::string_view row, char type) {
    return !row.empty() && row[0] == type ? row.substr(1) : std::string_view();
}

// The pattern of a row of type 1, 2 or 3; empty for any other row.
std::string_view takingPattern(std::string_view row) {
    return !row.empty() && row[0] >= '1' && row[0] <= '3' ? row.substr(1) : std::string_view();
}

bool isQuoted(std::string_view line) {
    return startsWith(line, sjis(u8"＞")) || startsWith(line, sjis(u8"："));
}

}  // namespace

// A hit means only that some row may apply: a type 3 row still needs its whole run, and a type 2
// row a suitable next line.
bool rowTakes(const CutTable& table, std::string_view line) {
    return std::any_of(table.rows.begin(), table.rows.end(), [&](const std::string& row) {
        const std::string_view pattern = takingPattern(row);
        return !pattern.empty() && startsWith(line, pattern);
    });
}

// A line whose first byte is not in the set can match no row. The cast keeps bytes from 0x80 up
// from becoming negative indexes.
std::bitset<256> firstBytesTaken(const CutTable& table) {
    std::bitset<256> bytes;
    for (const std::string& row : table.rows)
        if (const std::string_view pattern = takingPattern(row); !pattern.empty())
            bytes.set(static_cast<unsigned char>(pattern[0]));
    return bytes;
}

bool isPromptTail(std::string_view line) {
    return (startsWith(line, "- ") && containsText(line, "MES(")) ||
           startsWith(line, sjis(u8"－会議室"));
}

void CutFilter::accept(std::string_view line) {
    if (m_table.mode == 0) {
        m_store.add(line);
        return;
    }
    // The exchange clears the flag whatever this line is, so only the line right after a header
    // counts. With row "2Re:", "Re: x" followed by a quoted line loses both; a second quoted line
    // is kept.
    if (std::exchange(m_quoteHeader, false) && isQuoted(line)) {
        m_store.removeLast();
        return;
    }
    if (matches(line, '1')) return;
    // The flag needs a successful add, or removeLast would later take some other line.
    m_quoteHeader = m_store.add(line) && matches(line, '2');
}

void CutFilter::finish(std::int16_t kind, bool displayForm) {
    if (m_table.mode == 0) return;
    // A header that ended the text has no next line to decide its fate and is removed.
    if (m_quoteHeader) m_store.removeLast();
    std::vector<std::string_view> block;
    for (const std::string& row : m_table.rows) {
        std::string_view pattern = patternOf(row, '3');
        if (!pattern.empty()) {
            block.push_back(pattern);
            continue;
        }
        // Any other row ends a block: "3a", "3b", "1x", "3c" gives a two-line pattern and a
        // separate one-line pattern. The call after the loop handles a block that reaches the
        // table's end.
        removeRuns(block);
        block.clear();
    }
    removeRuns(block);
    // Comes after the runs are gone, since their removal changes which lines are last.
    const int kept = keptBeforeTrailing(m_table, kind, displayForm, m_store.lineCount(),
                                        [this](int i) { return m_store.line(i); });
    while (m_store.lineCount() > kept) m_store.removeLast();
}

bool CutFilter::matches(std::string_view line, char type) const {
    return std::any_of(m_table.rows.begin(), m_table.rows.end(), [&](const std::string& row) {
        std::string_view pattern = patternOf(row, type);
        return !pattern.empty() && startsWith(line, pattern);
    });
}

// Consecutive "3" rows are one pattern, matched line by line.
void CutFilter::removeRuns(const std::vector<std::string_view>& block) {
    if (block.empty()) return;
    int n = static_cast<int>(block.size());
    for (int i = 0; i + n <= m_store.lineCount();) {
        bool run = true;
        for (int k = 0; k < n && run; ++k) run = startsWith(m_store.line(i + k), block[k]);
        // After a removal i stays, because the following lines have moved up to it and may form
        // another run. The loop reads lineCount afresh for the same reason.
        if (run)
            m_store.remove(i, n);
        else
            ++i;
    }
}

}  // namespace kelm
