#pragma once
// Which headings take part in an arrangement, which of the nodes under them they gather and in
// what order: one row per kind of heading.

#include <string_view>

#include "document/title_node.h"

namespace kelm {

struct Settings;

enum class ArrangeRow {
    None,
    Room,    // 139: forum messages, by number, as a tree
    Party,   // 128: HP messages, by number, as a tree
    Mail,    // 129: mail entries and posts
    ClassC,  // script class 3: by number, as a tree
    ClassB,  // script class 2: by number
    ClassA,  // script class 1: in log order
};

ArrangeRow rowOf(const TitleNode& heading);

constexpr bool isTreeRow(ArrangeRow row) {
    return row == ArrangeRow::Room || row == ArrangeRow::Party || row == ArrangeRow::ClassC;
}

// The rows a heading of this kind can have: one for the built-in kinds, three for the rest.
int rowsForKind(int kind, ArrangeRow (&rows)[3]);

// Separators are taken by every row, so that a regrouped list never keeps a stale gap mark.
bool accepts(ArrangeRow row, const TitleNode& node);

// The part of a heading's title that tells one room from another: the built-in rooms compare
// up to the first ":", so that the same room under another description still matches.
std::string_view comparisonTitle(const TitleNode& heading);

// Whether a later visit's heading is marked deleted when its items move to the first visit.
bool deletesDuplicateHeadings(ArrangeRow row, const Settings& settings);

// Mail entries are sorted (newest first) only with the mail option of NotSaveMode.
bool sortsMail(const Settings& settings);

}  // namespace kelm
