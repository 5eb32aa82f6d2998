/*
 * Builds the text and colours of the parent-title line and decides when they are out of date.
 * Painting stores the parent and mark bits it used in the view state; the repaint check compares
 * the current item with them, and forgetting replaces the stored parent with one that cannot
 * match.
 */
#include "views/parent_title_line.h"

#include <cstdint>
#include <cstring>
#include <string_view>

#include "document/display_mode.h"
#include "document/log_document.h"
#include "text/sjis.h"

namespace kelm {

namespace {

// Counts the two bytes of prefix and mark too, leaving 76 for the title.
constexpr std::size_t kLineBytes = 78;

constexpr std::uint8_t kPaintedMarks = NodeFlag::Selected | NodeFlag::Deleted | NodeFlag::Read;

// No node lives here, so no parent ever equals it.
const TitleNode kNoItem{};

bool paintable(const LogDocument& doc) {
    return doc.view.splitterDrag == 0 && doc.loadState == 2 && doc.view.current != nullptr;
}

bool showsCurrent(const ViewState& view) {
    return view.layout == 2 && view.shownPane == 1 && view.contentTop > 0;
}

// In the comment tree a threaded item's title carries tree lines; the line shows it plain.
std::string_view titleOf(const LogDocument& doc, const TitleNode& item) {
    const bool threaded = item.kind == kKindPartyMessage || item.kind == kKindForumMessage ||
                          (item.flags & NodeFlag::TreeClassC) != 0;
    // strnlen stops at the field's size, so a title that fills it without a terminator is not
    // overrun.
    if (isCommentTreeMode(doc.displayMode) && threaded)
        return {item.savedTitle, strnlen(item.savedTitle, sizeof item.savedTitle)};
    return {item.title, strnlen(item.title, sizeof item.title)};
}

struct Mark {
    char mark;
    int colour;
};

Mark markOf(std::uint16_t flags) {
    const bool selected = (flags & NodeFlag::Selected) != 0;
    const bool deleted = (flags & NodeFlag::Deleted) != 0;
    // Both marks together are tested first, or the single tests below would hide the combination.
    // Read shows only on an item neither selected nor deleted.
    if (selected && deleted) return {'*', kColorSelectedDeletedTitle};
    if (deleted) return {'d', kColorDeletedTitle};
    if (selected) return {'+', kColorSelectedTitle};
    if (flags & NodeFlag::Read) return {'-', kColorReadTitle};
    return {' ', kColorParentLine};
}

}  // namespace

std::optional<ParentTitleLine> paintParentTitleLine(LogDocument& doc) {
    if (!paintable(doc)) return std::nullopt;
    ViewState& view = doc.view;
    const TitleNode& current = *view.current;
    view.parentBarShowsCurrent = showsCurrent(view);
    view.parentBarItem = current.parent;
    view.parentBarState = static_cast<std::uint8_t>(current.flags & kPaintedMarks);

    const TitleNode* shown = view.parentBarShowsCurrent ? &current : current.parent;
    ParentTitleLine line;
    std::string text = "- ";
    // An item before any heading has no parent: the line shows only its mark.
    if (shown != nullptr) text += titleOf(doc, *shown);
    line.text = cutToBytes(text, kLineBytes);
    // The mark is the current item's even when the title is its parent's.
    const Mark mark = markOf(current.flags);
    // Replaces the space of the "- " prefix, which also guarantees that index 1 exists: a selected
    // item under "News" gives "-+News".
    line.text[1] = mark.mark;
    line.background = mark.colour;
    return line;
}

bool parentTitleLineNeedsRepaint(const LogDocument& doc) {
    const ViewState& view = doc.view;
    if (view.current == nullptr) return false;
    return view.current->parent != view.parentBarItem || view.parentBarShowsCurrent ||
           (view.current->flags & kPaintedMarks) != view.parentBarState;
}

void forgetParentTitleLine(LogDocument& doc) {
    // Null would not do here, because an item without a parent would match it.
    doc.view.parentBarItem = &kNoItem;
}

int parentTitleLineClick(const LogDocument& doc) {
    return doc.loadState == 2 && doc.view.current != nullptr ? kHeadingListCommand : 0;
}

}  // namespace kelm
