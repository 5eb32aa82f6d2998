#pragma once
// The heading list of 親ﾀｲﾄﾙ移動: what the dialog "OyaTitleSelect" shows and returns. The
// dialog reads OyaSort when it opens and writes sortByTitle() back when it is confirmed.

#include <cstdint>
#include <string>
#include <vector>

namespace kelm {

struct LogDocument;
struct TitleNode;

struct HeadingEntry {
    std::string title;
    std::int32_t position;  // 0-based among the listed headings from the open item on
};

class HeadingList {
public:
    // The listed headings from the document's open item to the end node, the current item's
    // heading selected (else the first entry).
    HeadingList(const LogDocument& doc, bool sortByTitle);

    const std::vector<HeadingEntry>& entries() const { return m_entries; }
    bool sortByTitle() const { return m_sortByTitle; }
    // The row of the selected entry; -1 when the list is empty.
    int selectedRow() const;

    // A click on a row remembers its entry.
    void select(int row);
    // ソート: the entries in the other order, the remembered entry still selected.
    void setSortByTitle(bool on);
    // What OK and a double click end the dialog with: the selected position + 1, 0 for none.
    std::int32_t choice() const;

private:
    void order();

    std::vector<HeadingEntry> m_entries;
    bool m_sortByTitle;
    std::int32_t m_selected = -1;  // position of the remembered entry
};

// The dialog's result (position + 1; 0 when cancelled): that heading becomes current.
TitleNode* jumpToHeading(LogDocument& doc, std::int32_t choice);

}  // namespace kelm
