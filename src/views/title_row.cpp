/*
 * Turns a title node and the view state into values that can be drawn without further decisions.
 * composeTitleRow does the text: it puts the mark before the title, takes the tree glyphs out as
 * codes, looks for highlights and search hits, and cuts the line last. Further functions are plain
 * arithmetic on font sizes and scroll positions: which cells an update rectangle touches, and
 * where the strokes for the tree codes run.
 */
#include "views/title_row.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "document/display_mode.h"
#include "document/environment_tables.h"
#include "document/settings.h"
#include "document/title_node.h"
#include "document/view_state.h"
#include "text/encoding.h"
#include "text/sjis.h"
#include "views/search_state.h"
#include "views/view_context.h"

namespace kelm {

namespace {

// The marks that decide the selected/deleted colours; Arranged and Unnumbered stay in, so
// that an item carrying either falls through to the other colours.
constexpr std::uint16_t kStateMask = 0xF8CB;

// The order of the glyphs must match kTreeBranch to kTreeBlank, as the code is the index plus 1. 0
// means no tree glyph and ends the prefix.
std::uint8_t treeCode(std::string_view glyph) {
    static const std::array<std::string, 5> glyphs = {sjis(u8"┣"), sjis(u8"┗"), sjis(u8"┃"),
                                                      sjis(u8"╋"), sjis(u8"　")};
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        if (glyph == glyphs[i]) return static_cast<std::uint8_t>(i + 1);
    }
    return 0;
}

// Classifies the tree prefix of title (which starts at line[1]) and blanks its glyphs, for
// the levels that lie wholly within the first `kept` bytes of the title.
std::vector<std::uint8_t> takeTreePrefix(std::string& line, std::size_t kept) {
    std::vector<std::uint8_t> codes;
    for (int level = 0; level < kTreeLineLevels; ++level) {
        const std::size_t at = 1 + 2 * static_cast<std::size_t>(level);
        // Level k takes title bytes 2k and 2k + 1. With 5 bytes kept, levels 0 and 1 pass, and
        // level 2, which needs 6, ends the loop.
        if (2 * static_cast<std::size_t>(level) + 2 > kept) break;
        const std::uint8_t code = treeCode(std::string_view(line).substr(at, 2));
        if (code == 0) break;
        codes.push_back(code);
        line[at] = line[at + 1] = ' ';
    }
    return codes;
}

// Spans are looked for in the whole line, but only those starting before the cut count and
// they end where the line does.
void clipTo(std::vector<TextSpan>& spans, std::size_t length) {
    for (TextSpan& s : spans) {
        // Needs spans that start before length, or the result turns negative. A span of 6 bytes at
        // 8 in a line of 10 shrinks to 2.
        s.length = std::min<int>(s.length, static_cast<int>(length) - s.start);
    }
}

std::vector<TextSpan> emphasisSpans(std::string_view line, std::size_t length,
                                    const EnvironmentTables& environment) {
    std::vector<TextSpan> spans;
    const int words = std::clamp(environment.highlightCount, 0, kHighlightWords);
    std::size_t i = 0;
    while (i < length) {
        const std::string_view rest = line.substr(i);
        bool found = false;
        for (int w = 0; w < words && !found; ++w) {
            const HighlightWord& word = environment.highlightWords[w];
            const std::string_view text(word.word);
            // An empty word would match without advancing i, and the loop would not end. Among
            // words that fit at one place the first in the table wins.
            if (text.empty() || !rest.starts_with(text)) continue;
            spans.push_back({static_cast<int>(i), static_cast<int>(text.size()), word.color});
            i += text.size();
            found = true;
        }
        // Steps over a whole double-byte character, so that no word is matched from its second
        // byte.
        if (!found) i += isDoubleByteAt(line, i) ? 2 : 1;
    }
    clipTo(spans, length);
    return spans;
}

std::vector<TextSpan> hitSpans(std::string_view line, std::size_t length,
                               const SearchState& search) {
    std::vector<TextSpan> spans;
    if (search.empty()) return spans;
    for (const MatchSpan& m : matchSpans(line, search.pattern(), length)) {
        spans.push_back({static_cast<int>(m.position), static_cast<int>(m.length), 0});
    }
    clipTo(spans, length);
    return spans;
}

}  // namespace

TitleState titleState(const TitleNode& node) {
    if (node.kind == kKindEnd) return {kColorEndTitle, ' '};
    if (node.kind == kKindSeparator && node.startOffset == node.endOffset) {
        return {kColorSeparatorTitle, ' '};
    }
    // The whole masked value is compared, so a further bit of the mask leads to default. After
    // that Tagged is tested before Read: an item that gets there with both has the tagged colour
    // and a blank mark.
    switch (node.flags & kStateMask) {
        case NodeFlag::Deleted:
            return {kColorDeletedTitle, 'd'};
        case NodeFlag::Selected:
            return {kColorSelectedTitle, '+'};
        case NodeFlag::Selected | NodeFlag::Deleted:
            return {kColorSelectedDeletedTitle, '*'};
        default:
            break;
    }
    if (node.flags & NodeFlag::Tagged) return {kColorTaggedTitle, ' '};
    if (node.flags & NodeFlag::Read) return {kColorReadTitle, '-'};
    return {node.kind >= kKindFirstHeading ? kColorParentTitle : kColorTitle, ' '};
}

TitleRow composeTitleRow(const TitleNode& node, bool current, std::uint8_t displayMode,
                         const ViewContext& context) {
    const char* titleEnd = std::find(node.title, node.title + sizeof node.title, '\0');
    const std::string_view title(node.title, static_cast<std::size_t>(titleEnd - node.title));
    const std::size_t keep = std::max(0, context.settings.TitleMoji - 2);
    const std::size_t kept = cutToBytes(title, keep).size();
    const TitleState state = titleState(node);

    TitleRow row;
    std::string line = std::string(1, state.mark) + std::string(title);
    // Done before the searches, so that they see blanks where the tree glyphs were. Each glyph
    // becomes two blanks, which keeps the byte positions.
    if (isCommentTreeMode(displayMode)) row.treeCodes = takeTreePrefix(line, kept);
    const std::size_t length = 1 + kept;
    if (context.environment.highlightMode & 1) {
        row.emphasis = emphasisSpans(line, length, context.environment);
    }
    row.hits = hitSpans(line, length, context.search);
    // Cut after the searches, so that a word running over the cut is still found and shown in
    // part.
    line.resize(length);
    row.text = std::move(line);
    row.colorItem = state.colorItem;
    row.bar = current;
    return row;
}

int titleBackgroundItem(const ViewState& view) {
    return view.activePane == 1 ? kColorTitleUnfocused : kColorTitleFocused;
}

TitlePaintRange titlePaintRange(const ViewState& view, int titleMoji, const PaneFont& font,
                                int left, int top, int right, int bottom) {
    TitlePaintRange range;
    range.firstRow = top / font.lineHeight;
    // Rounds outward: with 16-pixel lines a bottom of 40 gives row 3, though row 2 already reaches
    // that far.
    range.lastRow = (bottom + font.lineHeight) / font.lineHeight;
    range.firstColumn = view.titleColumn + left / font.charWidth;
    range.endColumn =
        std::min(titleMoji, view.titleColumn + (right + font.charWidth) / font.charWidth);
    return range;
}

int treePenWidth(const PaneFont& font) {
    return std::max(1, font.lineHeight / 15);
}

int treeLineX(int level, const PaneFont& font, int titleColumn) {
    // Cell 0 holds the mark, and each level takes two cells. With charWidth 8 and no scrolling,
    // level 0 stands at 15, the middle of its glyph's pixels 8 to 23, and level 1 at 31.
    return 2 * font.charWidth - 1 + font.charWidth * (2 * level - titleColumn);
}

int treeLineMid(int yBottom, const PaneFont& font) {
    // For a 16-pixel row ending at 32 this gives 32 - 9 = 23, just above the middle.
    return yBottom - (3 * font.lineHeight) / 5;
}

std::vector<TreeStroke> treeStrokes(const std::vector<std::uint8_t>& codes, const PaneFont& font,
                                    int titleColumn, int yTop) {
    std::vector<TreeStroke> strokes;
    const int yBottom = yTop + font.lineHeight;
    const int yMid = treeLineMid(yBottom, font);
    // Keeps the arm inside the glyph's second cell: charWidth 8 and a pen of 1 give 6, so level 0
    // runs from 15 to 21.
    const int arm = font.charWidth - 1 - treePenWidth(font);
    for (std::size_t k = 0; k < codes.size(); ++k) {
        const int x = treeLineX(static_cast<int>(k), font, titleColumn);
        switch (codes[k]) {
            case kTreeBranch:
            case kTreeCross:
                strokes.push_back({x, yTop, x, yBottom});
                strokes.push_back({x, yMid, x + arm, yMid});
                break;
            case kTreeLastBranch:
                strokes.push_back({x, yTop, x, yMid});
                strokes.push_back({x, yMid, x + arm, yMid});
                break;
            case kTreeVertical:
                strokes.push_back({x, yTop, x, yBottom});
                break;
            default:
                break;
        }
    }
    return strokes;
}

}  // namespace kelm
