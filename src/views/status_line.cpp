/*
 * Turns the active document's view state into the cells of the status line, and a press on that
 * line into an action. For drawing, statusLineCells lays out four arrow cells and one text cell,
 * whose string statusText joins from two marks, a mode part cut to a byte limit and the position.
 * A click takes two steps: statusLineClick maps the pointer to a StatusClick from its arguments
 * alone, and performStatusClick then posts the key or scrolls the active pane. Nothing is kept
 * here between calls.
 */
#include "views/status_line.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>

#include "document/display_mode.h"
#include "document/log_document.h"
#include "text/encoding.h"
#include "text/sjis.h"
#include "views/id_mode.h"
#include "views/list_steps.h"
#include "views/log_window_model.h"
#include "views/virtual_keys.h"
#include "views/window_host.h"

namespace kelm {

namespace {

// The pane mark and the mode text together; the position always follows in full.
constexpr std::size_t kModePartBytes = 34;

// Gives one character for any value, a blank when it is none of the three, so that the text behind
// it keeps its column.
char shiftMark(int shift) {
    switch (shift) {
        case 1:
            return 'S';
        case 2:
            return 'C';
        case 3:
            return '*';
        default:
            return ' ';
    }
}

char jumpMark(int jumpMode) {
    switch (jumpMode) {
        case 1:
            return '-';
        case 2:
            return '*';
        case 3:
            return '#';
        default:
            return ' ';
    }
}

// Threaded items and separators carry their place in the tree.
bool showsTreeText(const TitleNode& item) {
    return item.kind == kKindPartyMessage || item.kind == kKindForumMessage ||
           item.kind == kKindSeparator || (item.flags & NodeFlag::TreeClassC) != 0;
}

std::string treeText(const TitleNode& item) {
    const bool wide = (item.flags & NodeFlag::WideNumber) != 0;
    char number[24];
    std::string text;
    if (item.commentTo == 0) {
        // Blanks as wide as the number and "へのｺﾒﾝﾄ", so that the count stays in place.
        text = wide ? sjis(u8" 　　　　 　 ") : sjis(u8" 　　　　  ");
    } else {
        // Wide numbers pass through 32 unsigned bits, so a commentTo of -1 prints as 4294967295
        // and not with a minus sign. The digits are minimum widths: 42 gives 00042 here and 042
        // below.
        if (wide)
            std::snprintf(number, sizeof number, "%05lu",
                          static_cast<unsigned long>(static_cast<std::uint32_t>(item.commentTo)));
        else
            std::snprintf(number, sizeof number, "%03ld", static_cast<long>(item.commentTo));
        text = number + sjis(u8"へのｺﾒﾝﾄ");
    }
    // The buffer can be reused because text already holds its own copy of the first number.
    std::snprintf(number, sizeof number, "%d", item.count);
    return text + sjis(u8" ｺﾒﾝﾄ数：") + number;
}

// The tree modes are settled before the switch. An item without tree text gives an empty string
// there, which leaves the pane mark standing alone in statusText.
std::string modeText(const LogDocument& doc, const TitleNode& current) {
    if (isCommentTreeMode(doc.displayMode))
        return showsTreeText(current) ? treeText(current) : std::string();
    char number[24];
    switch (doc.displayMode) {
        case kModeId:
            return sjis(u8"ＩＤ:") + idModeSenderId(doc);
        case kModeSearch:
            std::snprintf(number, sizeof number, "%d", current.depth);
            return sjis(u8"検索文字:") + number + sjis(u8"件");
        case kModeTagNarrowing:
            return sjis(u8"タグ絞り込み中");
        case kModeAutoRunning:
            return sjis(u8"自動表示中");
        case kModeAutoPaused:
            return sjis(u8"自動表示停止中");
        case kModeNormal:
            return sjis(u8"通常");
        default:
            return {};
    }
}

std::string positionText(const LogDocument& doc, const TitleNode& current) {
    const ViewState& view = doc.view;
    const TitleNode* end = endItem(doc);
    // On the end line the position reads as the last real item.
    const long n = current.kind == kKindEnd ? current.seqNo - 1L : current.seqNo;
    // The end node has a sequence number of its own, which must not count: with the end node at
    // 101 the total is 100. Without an end node itemCount stands in.
    const long total = end != nullptr ? end->seqNo - 1L : doc.itemCount;
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, " %5ld/%5ld", n, total);
    std::string text = buffer + sjis(u8"ﾀｲﾄﾙ");
    if (view.contentLineCount <= 0) return text + sjis(u8"   - /  - ﾗｲﾝ: ---- ﾗｲﾝ目");

    // The cap keeps the figure within the item: 40 first shown plus 20 rows would give 60, but
    // with 50 lines it reads 50.
    const int lastShown = std::min(view.contentFirstShown + view.contentRows,
                                   static_cast<int>(view.contentLineCount));
    std::snprintf(buffer, sizeof buffer, " %4d/%4d", lastShown, view.contentLineCount);
    text += buffer + sjis(u8"ﾗｲﾝ:");
    const TitleNode& shown = view.contentItem != nullptr ? *view.contentItem : current;
    const auto fileLine = static_cast<std::uint32_t>(shown.startLine + view.contentFirstShown - 1);
    std::snprintf(buffer, sizeof buffer, "%6lu", static_cast<unsigned long>(fileLine));
    return text + buffer + sjis(u8"ﾗｲﾝ目");
}

// Which way the active screen can still scroll: left, up, down, right.
std::array<bool, 4> scrollableWays(const ViewState& view) {
    // The order of the four values must stay that of the cells in arrowCells, which reads them by
    // index.
    if (view.activePane == 0)
        return {view.titleColumn != 0, view.titleTop != 0, view.titleTop < view.titleTopMax,
                view.titleColumn < view.titleColumnMax};
    return {view.contentColumn != 0, view.contentTop != 0, view.contentTop < view.contentTopMax,
            view.contentColumn < view.contentColumnMax};
}

// Without an active window all four ways stay false. A closed way still gets a cell of two blanks,
// as wide as the two-byte arrow, so its background is kept. Cell i starts at column 2 * i, so the
// last one covers columns 6 and 7, just before kStatusTextColumn.
std::vector<StatusCell> arrowCells(const LogDocument* active) {
    std::array<bool, 4> ways{};
    if (active != nullptr) ways = scrollableWays(active->view);
    const auto cell = [&](int i, std::u8string_view arrow, int background) {
        return StatusCell{2 * i, ways[i] ? sjis(arrow) : std::string("  "), kColorStatusText,
                          background};
    };
    return {cell(0, u8"←", kColorLeftMark), cell(1, u8"↑", kColorUpMark),
            cell(2, u8"↓", kColorDownMark), cell(3, u8"→", kColorRightMark)};
}

}  // namespace

std::string statusText(const LogDocument& doc, int shift) {
    const TitleNode* current = doc.view.current;
    if (current == nullptr) return {};
    // The braces make a string of these two characters; parentheses would take them as a count and
    // a fill character.
    std::string text{shiftMark(shift), jumpMark(doc.view.jumpMode)};
    if (doc.loadState == 2 && doc.batchMode == 0) {
        const std::string part = " " +
                                 (doc.view.activePane == 0 ? sjis(u8"タ：") : sjis(u8"内：")) +
                                 modeText(doc, *current);
        // The blank and the pane mark take 5 of the 34 bytes, which leaves 29 for the mode text.
        text += cutToBytes(part, kModePartBytes);
    }
    return text + positionText(doc, *current);
}

std::vector<StatusCell> statusLineCells(const LogDocument* active, int shift,
                                        std::optional<std::string_view> helpName) {
    // Tested by presence, not content: an empty name that is given still replaces the whole line,
    // arrows included.
    if (helpName) return {StatusCell{2, " " + std::string(*helpName)}};
    std::vector<StatusCell> cells = arrowCells(active);
    if (active != nullptr && active->view.current != nullptr)
        cells.push_back({kStatusTextColumn, statusText(*active, shift)});
    return cells;
}

StatusClick statusLineClick(bool activeWindow, int x, int charWidth, bool rightButton) {
    // A zero width would divide by zero below, and a slightly negative x would round to column 0
    // and pass for the left arrow.
    if (!activeWindow || charWidth <= 0 || x < 0) return {};
    const auto key = [](int vk) { return StatusClick{StatusClick::Kind::Key, vk}; };
    // With a width of 8, x = 35 falls in column 4, the down arrow. Columns without a case, such as
    // 8 and 9 under the two marks, do nothing.
    switch (x / charWidth) {
        case 0:
        case 1:
            return rightButton ? key(kVkLeft) : StatusClick{StatusClick::Kind::ScrollLeft};
        case 2:
        case 3:
            return key(rightButton ? kVkPrior : kVkUp);
        case 4:
        case 5:
            return key(rightButton ? kVkNext : kVkDown);
        case 6:
        case 7:
            return rightButton ? key(kVkRight) : StatusClick{StatusClick::Kind::ScrollRight};
        case 10:
        case 11:
            return key(kVkReturn);
        default:
            return {};
    }
}

void performStatusClick(LogWindowModel& window, const StatusClick& click) {
    switch (click.kind) {
        case StatusClick::Kind::None:
            return;
        case StatusClick::Kind::Key:
            window.host().postKey(click.key);
            return;
        case StatusClick::Kind::ScrollLeft:
        case StatusClick::Kind::ScrollRight: {
            // The horizontal scroll takes the same request kinds as a vertical one: LineUp stands
            // for left and LineDown for right.
            const ScrollRequest request{click.kind == StatusClick::Kind::ScrollLeft
                                            ? ScrollKind::LineUp
                                            : ScrollKind::LineDown};
            if (window.document().view.activePane == 0)
                window.title().scrollHorizontal(request);
            else
                window.content().scrollHorizontal(request);
            return;
        }
    }
}

}  // namespace kelm
