#pragma once
// One line of the title screen as the painter draws it: the text with its mark, the colours,
// the highlighted spans and the comment tree's lines, all worked out here so that the front
// end only turns them into pixels (one cell per byte).

#include <cstdint>
#include <string>
#include <vector>

#include "views/color_items.h"

namespace kelm {

struct PaneFont;
struct TitleNode;
struct ViewContext;
struct ViewState;

// What a level of the tree prefix draws.
inline constexpr std::uint8_t kTreeBranch = 1;      // ┣
inline constexpr std::uint8_t kTreeLastBranch = 2;  // ┗
inline constexpr std::uint8_t kTreeVertical = 3;    // ┃
inline constexpr std::uint8_t kTreeCross = 4;       // ╋
inline constexpr std::uint8_t kTreeBlank = 5;       // full-width space
inline constexpr int kTreeLineLevels = 30;

// Bytes of TitleRow::text.
struct TextSpan {
    int start = 0;
    int length = 0;
    int color = 0;  // an emphasis word's colour code; unused for search hits

    friend bool operator==(const TextSpan&, const TextSpan&) = default;
};

struct TitleRow {
    std::string text;  // the mark (text[0]), then the title; tree glyphs are blanks
    int colorItem = kColorTitle;
    // The current item: filled with colorItem, the text drawn in kColorTitleFocused.
    bool bar = false;
    std::vector<std::uint8_t> treeCodes;  // level 0 first
    std::vector<TextSpan> emphasis;       // drawn in the word's colour code
    std::vector<TextSpan> hits;           // on kColorSearchHit, text in kColorTitleFocused
};

struct TitleState {
    int colorItem = kColorTitle;
    char mark = ' ';
};

// The colour item and mark that an item's kind and marks call for.
TitleState titleState(const TitleNode& node);

TitleRow composeTitleRow(const TitleNode& node, bool current, std::uint8_t displayMode,
                         const ViewContext& context);

// The background of the whole screen.
int titleBackgroundItem(const ViewState& view);

// Which rows and columns an update rectangle (pixels, right and bottom excluded) needs.
struct TitlePaintRange {
    int firstRow = 0;
    int lastRow = 0;      // included; the painter stops at the end item
    int firstColumn = 0;  // columns of the title text, first included, end excluded
    int endColumn = 0;

    bool empty() const { return firstColumn >= endColumn; }
};
TitlePaintRange titlePaintRange(const ViewState& view, int titleMoji, const PaneFont& font,
                                int left, int top, int right, int bottom);

// The tree lines of one row, for a pen kColorTreeLine of treePenWidth.
struct TreeStroke {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;

    friend bool operator==(const TreeStroke&, const TreeStroke&) = default;
};
int treePenWidth(const PaneFont& font);
// Where level k's vertical stroke stands, for the screen scrolled titleColumn characters.
int treeLineX(int level, const PaneFont& font, int titleColumn);
// The height of the horizontal stroke in a row whose bottom edge is yBottom.
int treeLineMid(int yBottom, const PaneFont& font);
std::vector<TreeStroke> treeStrokes(const std::vector<std::uint8_t>& codes, const PaneFont& font,
                                    int titleColumn, int yTop);

}  // namespace kelm
