#pragma once
// A scroll-bar request to a screen, in either direction.

namespace kelm {

enum class ScrollKind { LineUp, LineDown, PageUp, PageDown, Thumb, Top, Bottom };

struct ScrollRequest {
    ScrollKind kind = ScrollKind::LineDown;
    int position = 0;  // Thumb only; LineUp/PageUp mean left for a horizontal bar
};

// Columns a horizontal page moves, in either screen.
inline constexpr int kColumnPage = 8;

// How far a request asks to move a position that runs from 0 to maximum, a page being page
// lines or columns; the thumb's target is request.position. The caller clamps.
constexpr int scrollDelta(const ScrollRequest& request, int position, int maximum, int page) {
    switch (request.kind) {
        case ScrollKind::LineUp:
            return -1;
        case ScrollKind::LineDown:
            return 1;
        case ScrollKind::PageUp:
            return -page;
        case ScrollKind::PageDown:
            return page;
        case ScrollKind::Thumb:
            return request.position - position;
        case ScrollKind::Top:
            return -position;
        case ScrollKind::Bottom:
            return maximum - position;
    }
    return 0;
}

}  // namespace kelm
