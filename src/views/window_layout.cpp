/*
 * Divides a log window's client area between the parent-title line and the two screens. The border
 * position is worked out first and kept in ViewState; the split layouts and the border tick then
 * read it from there, so a new size needs placeBorders before layOutPanes. The switch layout
 * ignores the border and gives both screens the same rectangle.
 */
#include "views/window_layout.h"

#include "document/settings.h"
#include "views/view_context.h"

namespace kelm {

namespace {

std::int16_t s16(int value) {
    return static_cast<std::int16_t>(value);
}

// A pane with no room gets no size at all rather than a negative one.
PaneRect rect(int left, int top, int width, int height) {
    if (width <= 0 || height <= 0) return {};
    return {s16(left), s16(top), s16(width), s16(height)};
}

}  // namespace

BorderCursor borderCursorFor(std::int16_t layout) {
    if (layout == kLayoutHorizontal) return BorderCursor::Horizontal;
    if (layout == kLayoutVertical) return BorderCursor::Vertical;
    return BorderCursor::None;
}

int parentLineHeight(const ViewState& view, const ViewFonts& fonts) {
    return view.parentLineOn != 0 ? fonts.parentHeight + 1 : 0;
}

void placeBorders(ViewState& view, const Settings& settings, const ViewFonts& fonts, int width,
                  int height) {
    int y = settings.Line * fonts.title.lineHeight + parentLineHeight(view, fonts) + kBorderGap;
    int x = settings.Keta * fonts.title.charWidth;
    // With a client height of 0 the position from the settings stands. Otherwise, at height 100, a
    // y of 163 is over the limit and becomes 97.
    if (height != 0) {
        if (height < y + 2) y = height - kBorderGap;
        if (width < x + 2) x = width - kBorderGap;
    }
    view.splitterY = s16(y);
    view.splitterX = s16(x);
}

PaneGeometry layOutPanes(ViewState& view, const ViewFonts& fonts, int width, int height) {
    PaneGeometry panes;
    int bar = parentLineHeight(view, fonts);
    if (bar != 0 && height >= bar) {
        panes.parent = rect(0, 0, width, bar);
    } else {
        // Too low a window drops the parent line, and the screens then start at the top edge.
        bar = 0;
    }
    switch (view.layout) {
        case kLayoutHorizontal: {
            const int y = view.splitterY;
            panes.title = rect(0, bar, width, y - bar);
            // With height 400, bar 17 and y 180, the title gets 163 pixels and the content 217,
            // from y 183 on.
            panes.content = rect(0, y + kBorderGap, width, height - y - kBorderGap);
            break;
        }
        case kLayoutVertical: {
            const int x = view.splitterX;
            panes.title = rect(0, bar, x, height - bar);
            panes.content = rect(x + kBorderGap, bar, width - x - kBorderGap, height - bar);
            break;
        }
        default:
            view.switchRect = rect(0, bar, width, height - bar);
            panes.title = panes.content = view.switchRect;
            view.activePane = view.shownPane;
            break;
    }
    return panes;
}

BorderTick borderTick(const ViewState& view, int width, int height, int scrollBarWidth,
                      int scrollBarHeight) {
    if (view.layout == kLayoutHorizontal) {
        // The middle one of the gap's three pixels.
        const int y = view.splitterY + 1;
        return {width - scrollBarWidth, y, width, y, true};
    }
    if (view.layout == kLayoutVertical) {
        const int x = view.splitterX + 1;
        return {x, height - scrollBarHeight, x, height, true};
    }
    return {};
}

}  // namespace kelm
