/*
 * Fits the title screen's view state to the client size and derives the scroll bars from it. The
 * sizing pass counts whole lines and characters, bounds titleTop and titleColumn by what can be
 * scrolled, and then moves the top so that the current item is on screen. The bar functions read
 * those stored maxima and positions, so they reflect the last sizing pass plus any scrolling
 * since.
 */
#include "views/title_metrics.h"

#include <algorithm>

#include "document/log_document.h"
#include "document/settings.h"
#include "views/list_steps.h"
#include "views/view_context.h"

namespace kelm {

namespace {

// nothingToScroll: the unhalved maximum is 0.
ScrollBarState barFor(std::int16_t setting, int maximum, int position, bool nothingToScroll) {
    ScrollBarState bar;
    if (setting == 0) return bar;
    bar.shown = true;
    bar.enabled = true;
    bar.maximum = maximum;
    bar.position = position;
    if (setting == 2 && nothingToScroll) {
        bar.maximum = 1;
        bar.enabled = false;
    }
    return bar;
}

}  // namespace

void computeTitleMetrics(LogDocument& doc, const Settings& settings, const PaneFont& font,
                         int width, int height) {
    if (height == 0) return;
    ViewState& view = doc.view;
    view.titleColumns = static_cast<std::int16_t>(std::max(0, width) / font.charWidth);
    view.titleRows = static_cast<std::int16_t>(std::max(0, height) / font.lineHeight);
    const TitleNode* end = endItem(doc);
    if (doc.loadState == 2 && view.current != nullptr && end != nullptr) {
        // The end line counts too: with end->seqNo 101 and 20 rows the maximum is 81, which puts
        // the end line on the last whole row.
        view.titleTopMax = std::max(0, end->seqNo - view.titleRows);
        view.titleTop = std::min(view.titleTop, view.titleTopMax);
        const std::int32_t row = view.current->seqNo - 1;
        // An item above the view becomes the first row, one below it the last whole row: seqNo 50
        // with 20 rows gives top 30, so rows 30 to 49 show.
        if (row < view.titleTop) {
            view.titleTop = row;
        } else if (row > view.titleTop + view.titleRows - 1) {
            view.titleTop = view.current->seqNo - view.titleRows;
        }
    }
    view.titleColumnMax =
        static_cast<std::int16_t>(std::max(0, settings.TitleMoji - view.titleColumns));
    view.titleColumn = std::min(view.titleColumn, view.titleColumnMax);
}

std::int32_t titlePageLines(const ViewState& view, const Settings& settings) {
    return settings.PageMode != 0 ? view.titleRows / 2 : view.titleRows;
}

ScrollBarState titleVerticalBar(const ViewState& view, const Settings& settings) {
    return barFor(settings.Vscroll, view.titleTopMax / 2, view.titleTop / 2, view.titleTopMax == 0);
}

ScrollBarState titleHorizontalBar(const ViewState& view, const Settings& settings) {
    return barFor(settings.Hscroll, view.titleColumnMax, view.titleColumn,
                  view.titleColumnMax == 0);
}

}  // namespace kelm
