/*
 * Builds the list of section headings offered for a jump and carries out the jump. Both sides walk
 * the same headings from the same start, so a position alone identifies one; the document's list
 * and opening item must therefore not change between building the list and jumping.
 */
#include "views/heading_list.h"

#include <algorithm>
#include <cstring>

#include "document/log_document.h"
#include "views/list_steps.h"

namespace kelm {

namespace {

// The end node is excluded by name, whatever isHeading says of its kind.
bool isListedHeading(const TitleNode& node) {
    return isListed(node) && isHeading(node.kind) && node.kind != kKindEnd;
}

// The list starts at the item the log was opened at, so that a log opened far down does not
// offer the sections already read.
TitleNode* listStart(const LogDocument& doc) {
    return doc.view.openItem != nullptr ? doc.view.openItem : doc.firstNode;
}

// The heading to preselect: the current item itself when it is one, else its section.
const TitleNode* currentHeading(const LogDocument& doc) {
    const TitleNode* current = doc.view.current;
    if (current == nullptr) return nullptr;
    return isHeading(current->kind) ? current : current->parent;
}

}  // namespace

HeadingList::HeadingList(const LogDocument& doc, bool sortByTitle) : m_sortByTitle(sortByTitle) {
    const TitleNode* preselect = currentHeading(doc);
    std::int32_t position = 0;
    for (const TitleNode* n = listStart(doc); n != nullptr && n->kind != kKindEnd; n = n->next) {
        if (!isListedHeading(*n)) continue;
        if (n == preselect) m_selected = position;
        // The length is bounded because a title may fill its field with no terminator.
        m_entries.push_back(
            {std::string(n->title, strnlen(n->title, sizeof n->title)), position++});
    }
    // The current section may lie before the start or be unlisted; the first heading then stands
    // in.
    if (m_selected < 0 && !m_entries.empty()) m_selected = 0;
    order();
}

// The selection is kept as a position, not a row, so it stays on the same heading when the sort
// changes.
int HeadingList::selectedRow() const {
    for (std::size_t row = 0; row < m_entries.size(); ++row) {
        if (m_entries[row].position == m_selected) return static_cast<int>(row);
    }
    return -1;
}

void HeadingList::select(int row) {
    if (row >= 0 && static_cast<std::size_t>(row) < m_entries.size()) {
        m_selected = m_entries[row].position;
    }
}

void HeadingList::setSortByTitle(bool on) {
    m_sortByTitle = on;
    order();
}

std::int32_t HeadingList::choice() const {
    return m_selected + 1;
}

void HeadingList::order() {
    if (m_sortByTitle) {
        // Stable, so equal titles keep the order they had.
        std::stable_sort(
            m_entries.begin(), m_entries.end(),
            [](const HeadingEntry& a, const HeadingEntry& b) { return a.title < b.title; });
    } else {
        std::sort(
            m_entries.begin(), m_entries.end(),
            [](const HeadingEntry& a, const HeadingEntry& b) { return a.position < b.position; });
    }
}

TitleNode* jumpToHeading(LogDocument& doc, std::int32_t choice) {
    if (choice <= 0) return nullptr;
    std::int32_t position = 0;
    for (TitleNode* n = listStart(doc); n != nullptr && n->kind != kKindEnd; n = n->next) {
        // Only listed headings advance the count, which starts at 1 to match choice().
        if (!isListedHeading(*n) || ++position != choice) continue;
        // Null also means that no move was needed.
        if (n == doc.view.current) return nullptr;
        doc.view.current = n;
        return n;
    }
    return nullptr;
}

}  // namespace kelm
