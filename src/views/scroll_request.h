#pragma once
// A scroll-bar request to a screen, in either direction.

namespace kelm {

enum class ScrollKind { LineUp, LineDown, PageUp, PageDown, Thumb, Top, Bottom };

struct ScrollRequest {
    ScrollKind kind = ScrollKind::LineDown;
    int position = 0;  // Thumb only; LineUp/PageUp mean left for a horizontal bar
};

}  // namespace kelm
