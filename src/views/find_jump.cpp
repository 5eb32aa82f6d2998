/*
 * Walks the title list from the current item in one direction until a listed item holds the search
 * string, showing progress and letting the user cancel. findJump settles the direction, through
 * the dialog if asked, and moves the cursor; searchFrom does the walk and leaves view.current
 * alone.
 */
#include "views/find_jump.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "document/item_text.h"
#include "document/log_document.h"
#include "text/encoding.h"
#include "text/sjis.h"
#include "views/list_steps.h"
#include "views/messages.h"
#include "views/search_hits.h"

namespace kelm {

namespace {

constexpr std::int32_t kProgressStep = 10;

TitleNode* step(TitleNode* node, bool forward) {
    return forward ? node->next : node->prev;
}

// The items the walk from `from` may visit, for the progress bar. Once the log is loaded the
// numbering the title screen scrolls by tells it, which spares a walk over the whole list.
std::int32_t listedBeyond(const LogDocument& doc, TitleNode* from, bool forward) {
    const TitleNode* end = endItem(doc);
    // Taken from the numbering, with the end item at 50 and the start at 10: 40 items forward, 9
    // backward. Otherwise the nodes are counted one by one.
    if (doc.loadState == 2 && end != nullptr && isListed(*from) && isListed(*end))
        return forward ? end->seqNo - from->seqNo : from->seqNo - 1;
    std::int32_t n = 0;
    for (TitleNode* node = step(from, forward); node != nullptr; node = step(node, forward))
        n += isListed(*node) ? 1 : 0;
    return n;
}

std::string_view titleOf(const TitleNode& node) {
    // The length is bounded by the array, so a title that fills it without a closing zero is still
    // read correctly.
    return std::string_view(node.title, strnlen(node.title, sizeof node.title));
}

bool holdsString(const TitleNode& node, const SearchState& state, ItemHitCounter& counter) {
    // The title is tried first because a match there spares the counter any work on the item's
    // text; titlesOnly leaves the text out altogether.
    if (state.pattern().find(titleOf(node))) return true;
    return !state.options().titlesOnly && counter.hits(node) != 0;
}

}  // namespace

TitleNode* searchFrom(LogDocument& doc, const SearchState& state, const Settings& settings,
                      FindDirection direction) {
    TitleNode* current = doc.view.current;
    if (state.empty() || current == nullptr || direction == FindDirection::Dialog) return nullptr;
    const bool forward = direction == FindDirection::Next;
    UserInterface& ui = doc.platform.ui;
    ui.openProgress(sjis(forward ? kMsgSearchingNext : kMsgSearchingPrevious));
    // At least 1, so the progress total is not zero when nothing lies beyond the current item.
    const std::int32_t total = std::max(listedBeyond(doc, current, forward), 1);

    // The store is loaded below, whichever way the walk ends.
    ItemHitCounter counter(doc, state.pattern(), settings);
    TitleNode* found = nullptr;
    bool cancelled = false;
    std::int32_t done = 0;
    // Starts one step past the current item, so a match in the item itself is not found again, and
    // the walk does not wrap round at the ends.
    for (TitleNode* node = step(current, forward); node != nullptr && found == nullptr;
         node = step(node, forward)) {
        if (!isListed(*node)) continue;
        // Progress is reported on every tenth listed item, and a nonzero answer ends the walk as
        // cancelled.
        if (++done % kProgressStep == 0 && ui.advanceProgress(done, total) != 0) {
            cancelled = true;
            break;
        }
        if (holdsString(*node, state, counter)) found = node;
    }
    ui.advanceProgress(0, 0);
    // A cancelled walk has not seen all the items, so it must not report the string as missing.
    if (found == nullptr && !cancelled)
        ui.error(formatMessage(sjis(kMsgJumpNotFound), state.text()));
    readItemText(doc, found != nullptr ? found : current, true, settings);
    return found;
}

TitleNode* findJump(LogDocument& doc, SearchContext& search, FindDirection direction,
                    std::string_view selection) {
    if (direction == FindDirection::Dialog) {
        FindRequest request = openFindRequest(search.state, search.history, selection);
        std::optional<FindDirection> chosen =
            acceptFindDialog(search.state, search.history, search.dialogs.runFindDialog(request));
        // No direction means the dialog was cancelled or its string was empty; the cursor and the
        // item-text store stay as they were.
        if (!chosen) return nullptr;
        direction = *chosen;
    }
    TitleNode* found = searchFrom(doc, search.state, search.settings, direction);
    // The cursor moves only on a find, so a failed or cancelled search leaves the current item in
    // place.
    if (found != nullptr) doc.view.current = found;
    return found;
}

}  // namespace kelm
