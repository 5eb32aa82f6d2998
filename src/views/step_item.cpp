/*
 * Moves a document's current item one step back or on and shifts the title list so that the item
 * stays visible. stepItem first asks endMet whether the list ends here and, if so, leaves the
 * reaction to applyTopEndRule. Otherwise it finds the target, stores it in the view and calls
 * position, which relies on view.current being the new item already. StepResult gathers what the
 * caller needs to know: movement, scrolling, repainting and reloading. Sequence numbers count from
 * 1 and rows from 0, hence the recurring seqNo - 1.
 */
#include "views/step_item.h"

#include <algorithm>

#include "document/display_mode.h"
#include "document/log_document.h"
#include "document/settings.h"
#include "text/encoding.h"
#include "views/jumps.h"
#include "views/list_steps.h"
#include "views/messages.h"

namespace kelm {

namespace {

constexpr std::int16_t kSwitchLayout = 2;

bool switchShowsContent(const ViewState& view) {
    return view.layout == kSwitchLayout && view.shownPane == 1;
}

bool isOnScreen(const ViewState& view, std::int32_t row) {
    return row >= view.titleTop && row < view.titleTop + view.titleRows;
}

// The lower bound is applied last, so a negative titleTopMax still gives 0.
void setTitleTop(ViewState& view, std::int32_t top) {
    view.titleTop = std::max(0, std::min(top, view.titleTopMax));
}

// The Up/Down key margins (ScrollUp/ScrollDown), then the placement rule when the item is
// still off the screen.
void keepInMargins(LogDocument& doc, const Settings& settings, StepDirection direction,
                   StepResult& result) {
    ViewState& view = doc.view;
    const std::int32_t seqNo = view.current->seqNo;
    const std::int32_t q = seqNo - 1;
    if (direction == StepDirection::Previous) {
        // With titleTop 10 and ScrollUp 3, row 12 lies inside the margin and scrolls the list back
        // by one; row 13 does not.
        if (q < view.titleTop + settings.ScrollUp && view.titleTop > 0) result.scrolledBy = -1;
    } else {
        const TitleNode* end = endItem(doc);
        // True while the end node's row is still below the screen; once it shows, the list scrolls
        // no further.
        const bool endBelow = end != nullptr && view.titleTop + view.titleRows < end->seqNo;
        if (q >= view.titleTop + view.titleRows - settings.ScrollDown && endBelow) {
            result.scrolledBy = 1;
        }
    }
    view.titleTop += result.scrolledBy;
    // A scroll by one row that leaves the item visible ends here, without asking for a full
    // repaint.
    if (isOnScreen(view, q)) return;
    if (direction == StepDirection::Next) {
        // Leaves ScrollDown rows beneath the item: seqNo 31 with 20 rows and a margin of 3 gives
        // top 14, so row 30 has three rows below it.
        setTitleTop(view, seqNo + settings.ScrollDown - view.titleRows);
    } else {
        setTitleTop(view, seqNo - settings.ScrollUp - 1);
    }
    result.repaintAll = true;
}

void position(LogDocument& doc, const Settings& settings, StepDirection direction,
              StepResult& result) {
    ViewState& view = doc.view;
    const std::int32_t seqNo = view.current->seqNo;
    const std::int32_t q = seqNo - 1;
    // Far off the screen the item is put at its edge at once; next to it the margins apply.
    if (q < view.titleTop - 1) {
        setTitleTop(view, q);
    } else if (q >= view.titleTop + view.titleRows) {
        // Makes the item the last visible row: seqNo 50 with 20 rows gives top 30, which shows
        // rows 30 to 49.
        setTitleTop(view, seqNo - view.titleRows);
    } else {
        keepInMargins(doc, settings, direction, result);
        result.reloadContent = switchShowsContent(view);
        return;
    }
    result.repaintAll = true;
    result.reloadContent = true;
}

// The first item has nowhere to go back to; the last item and the end node nowhere on.
ListEnd endMet(const LogDocument& doc, StepDirection direction) {
    const TitleNode* current = doc.view.current;
    if (direction == StepDirection::Previous) {
        return current->seqNo == 1 ? ListEnd::First : ListEnd::None;
    }
    const TitleNode* end = endItem(doc);
    // A missing end node counts as the end of the list, so the step on is refused before
    // nextListed or nextTarget is called.
    return end == nullptr || current->seqNo >= end->seqNo - 1 ? ListEnd::Last : ListEnd::None;
}

}  // namespace

TopEndAction applyTopEndRule(LogDocument& doc, const Settings& settings, ListEnd end) {
    ViewState& view = doc.view;
    if (end == ListEnd::None) return TopEndAction::None;
    // Running auto display is stopped at the last item before either setting is looked at.
    if (end == ListEnd::Last && doc.displayMode == kModeAutoRunning) {
        return TopEndAction::StopAutoDisplay;
    }
    if (settings.TopendMode != 0) {
        // Where the panes take turns, the titles must be brought up before they get the focus,
        // with the current item scrolled into view if it had left the screen.
        if (view.layout == kSwitchLayout) {
            view.shownPane = 0;
            if (view.current != nullptr && !isOnScreen(view, view.current->seqNo - 1)) {
                setTitleTop(view, view.current->seqNo - 1);
            }
        }
        return TopEndAction::FocusTitles;
    }
    if (settings.TopEndMode2 != 0) {
        doc.platform.ui.error(sjis(end == ListEnd::First ? kMsgAtFirst : kMsgAtLast));
    }
    return TopEndAction::None;
}

StepResult stepItem(LogDocument& doc, const Settings& settings, StepDirection direction,
                    bool byJumpMode) {
    StepResult result;
    TitleNode* current = doc.view.current;
    if (current == nullptr) return result;
    result.end = endMet(doc, direction);
    if (result.end != ListEnd::None) {
        result.topEnd = applyTopEndRule(doc, settings, result.end);
        return result;
    }
    const bool walk = byJumpMode || settings.ReturnMode != 0;
    const std::int16_t mode = doc.view.jumpMode;
    TitleNode* found = nullptr;
    if (direction == StepDirection::Previous) {
        found = walk ? previousTarget(current, mode) : prevListed(current);
    } else {
        found = walk ? nextTarget(current, mode) : nextListed(current);
    }
    // A target equal to the current item is no move: the view stays untouched and moved remains
    // false.
    if (found == current) return result;
    doc.view.previous = current;
    doc.view.current = found;
    result.moved = true;
    position(doc, settings, direction, result);
    return result;
}

}  // namespace kelm
