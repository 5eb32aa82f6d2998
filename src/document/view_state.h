#pragma once
// What a log window shows of its document: the current item, scroll positions, pane layout
// and modes. The views read and change it; the window only draws it.

#include <cstdint>

namespace kelm {

struct TitleNode;

struct PaneRect {
    std::int16_t left = 0;
    std::int16_t top = 0;
    std::int16_t width = 0;
    std::int16_t height = 0;
};

struct ViewState {
    std::int16_t layout = 0;     // 0 horizontal split, 1 vertical split, 2 switch
    std::int16_t shownPane = 0;  // switch layout: 0 title screen, 1 content screen
    std::int16_t parentLineOn = 0;
    std::int16_t blankColumnOn = 0;
    std::int16_t activePane = 0;  // 0 title screen, 1 content screen
    bool titleRecolour = false;
    bool contentRecolour = false;
    PaneRect switchRect;
    PaneRect windowRect;

    TitleNode* current = nullptr;
    TitleNode* previous = nullptr;  // current before the last move
    TitleNode* openItem = nullptr;  // current when the log was opened
    TitleNode* contentItem = nullptr;
    std::int16_t contentFirstShown = 0;
    std::int16_t contentLineCount = 0;
    bool contentLoaded = false;

    std::int16_t splitterDrag = 0;  // 0 none, 1 mouse drag, 2 started from the menu
    std::uint8_t parentBarState = 0;
    std::int32_t titleTop = 0;  // seqNo - 1 of the first title on screen
    std::int32_t titleTopMax = 0;
    std::int16_t titleColumn = 0;
    std::int16_t titleColumnMax = 0;
    std::int16_t contentTop = 0;
    std::int16_t contentTopMax = 0;
    std::int16_t contentColumn = 0;
    std::int16_t contentColumnMax = 0;
    std::int16_t splitterX = 0;
    std::int16_t splitterY = 0;

    std::int16_t jumpMode = 0;   // 0 all items, 1 messages, 2 unread messages, 3 unread items
    std::int16_t closeKind = 0;  // 2 when log organizing asked for the close
    const TitleNode* parentBarItem = nullptr;
    bool parentBarShowsCurrent = false;

    std::int16_t titleRows = 0;
    std::int16_t titleColumns = 0;
    std::int16_t contentRows = 0;
    std::int16_t contentColumns = 0;

    std::uint8_t savedDisplayMode = 0;
    std::int16_t savedLayout = 0;
    std::int16_t savedShownPane = 0;
    std::int16_t savedActivePane = 0;
};

}  // namespace kelm
