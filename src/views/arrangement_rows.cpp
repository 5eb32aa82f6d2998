/*
 * Decides from a node's kind and flags and from the NotSaveMode bits which row a heading belongs
 * to, which nodes that row gathers, and how repeated headings are compared and treated. rowOf and
 * rowsForKind choose the rows, accepts then filters nodes for one of them, and the remaining
 * functions answer questions about titles and options. Nothing is remembered between calls, so an
 * answer depends on the arguments alone.
 */
#include "views/arrangement_rows.h"

#include <algorithm>
#include <cstring>

#include "document/settings.h"
#include "text/sjis.h"

namespace kelm {

namespace {

bool cutsAtColon(int kind) {
    return kind == kKindRoomHeading || kind == kKindPartyHeading || kind == kKindMailHeading;
}

}  // namespace

ArrangeRow rowOf(const TitleNode& heading) {
    switch (heading.kind) {
        case kKindRoomHeading:
            return ArrangeRow::Room;
        case kKindPartyHeading:
            return ArrangeRow::Party;
        case kKindMailHeading:
            return ArrangeRow::Mail;
        default:
            break;
    }
    // A heading with several class bits still gets a single row, tested in the order C, B, A: with
    // TreeClassA and TreeClassC both set the answer is ClassC. rowsForKind lists its three rows in
    // the same order.
    if (heading.flags & NodeFlag::TreeClassC) return ArrangeRow::ClassC;
    if (heading.flags & NodeFlag::TreeClassB) return ArrangeRow::ClassB;
    if (heading.flags & NodeFlag::TreeClassA) return ArrangeRow::ClassA;
    return ArrangeRow::None;
}

// Fills only as many entries as the returned count; the others keep what the caller had in them
// and must not be read.
int rowsForKind(int kind, ArrangeRow (&rows)[3]) {
    switch (kind) {
        case kKindRoomHeading:
            rows[0] = ArrangeRow::Room;
            return 1;
        case kKindPartyHeading:
            rows[0] = ArrangeRow::Party;
            return 1;
        case kKindMailHeading:
            rows[0] = ArrangeRow::Mail;
            return 1;
        default:
            rows[0] = ArrangeRow::ClassC;
            rows[1] = ArrangeRow::ClassB;
            rows[2] = ArrangeRow::ClassA;
            return 3;
    }
}

bool accepts(ArrangeRow row, const TitleNode& node) {
    if (node.kind == kKindSeparator) return row != ArrangeRow::None;
    // Headings are turned away before the class flags are tested, because they can carry the same
    // TreeClass bits (rowOf reads them) and would otherwise be gathered as items.
    if (node.kind >= kKindFirstHeading) return false;
    switch (row) {
        case ArrangeRow::Room:
            return node.kind == kKindForumMessage;
        case ArrangeRow::Party:
            return node.kind == kKindPartyMessage;
        case ArrangeRow::Mail:
            return node.kind == kKindMailEntry || node.kind == kKindMailPost;
        case ArrangeRow::ClassC:
            return (node.flags & NodeFlag::TreeClassC) != 0;
        case ArrangeRow::ClassB:
            return (node.flags & NodeFlag::TreeClassB) != 0;
        case ArrangeRow::ClassA:
            return (node.flags & NodeFlag::TreeClassA) != 0;
        case ArrangeRow::None:
            break;
    }
    return false;
}

std::string_view comparisonTitle(const TitleNode& heading) {
    // strnlen stops at the end of the array, so a title that fills the field without a NUL is read
    // within bounds. The view points into the node and must not outlive it.
    std::string_view title(heading.title, strnlen(heading.title, sizeof heading.title));
    if (!cutsAtColon(heading.kind)) return title;
    // Without a colon findChar gives npos, and min turns that into the full length: "ABC:x" yields
    // "ABC", and "ABC" stays as it is.
    return title.substr(0, std::min(title.size(), findChar(title, ':')));
}

bool deletesDuplicateHeadings(ArrangeRow row, const Settings& settings) {
    switch (row) {
        case ArrangeRow::Room:
            // Each built-in row has its own bit: a NotSaveMode of 5 (1 + 4) deletes repeated Room
            // and Party headings but leaves Mail ones.
            return (settings.NotSaveMode & 1) != 0;
        case ArrangeRow::Mail:
            return (settings.NotSaveMode & 2) != 0;
        case ArrangeRow::Party:
            return (settings.NotSaveMode & 4) != 0;
        case ArrangeRow::ClassC:
        case ArrangeRow::ClassB:
            return true;
        case ArrangeRow::ClassA:
        case ArrangeRow::None:
            break;
    }
    return false;
}

// Tests the same bit as the Mail case of deletesDuplicateHeadings, so the two go on and off
// together.
bool sortsMail(const Settings& settings) {
    return (settings.NotSaveMode & 2) != 0;
}

}  // namespace kelm
