/*
 * Checks the status line from its text to its clicks. Each text case builds a log from the same
 * rows, changes its view and compares statusText with the expected cp932 bytes. statusLineCells
 * puts four arrow cells before that text, leaves the text out when there is no current item or no
 * log, and gives way to a single cell while command help is shown. Clicks go through
 * statusLineClick, which turns a pixel position into an action, and performStatusClick, which
 * carries it out on a window.
 */
#include "views/status_line.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "built_log.h"
#include "document/display_mode.h"
#include "text/encoding.h"
#include "views/id_mode.h"
#include "views/virtual_keys.h"
#include "window_fixture.h"

namespace kelm {
namespace {

using test::BuiltLog;
using test::LogRow;

// Rows 0-6 are listed as 1-7; the end node is row 7 with seqNo 8.
const std::vector<LogRow> kRows{
    {.kind = kKindForumHeading, .title = u8"電子技術フォーラム"},
    {.msgNo = 1, .senderId = "AAA01"},
    {.msgNo = 2, .commentTo = 1, .senderId = "BBB02"},
    {.msgNo = 5, .commentTo = 12345, .senderId = "AAA01", .flags = NodeFlag::WideNumber},
    {.kind = kKindNewsEntry, .msgNo = 9, .senderId = "CCC03"},
    {.kind = kKindSeparator, .title = u8"区切り"},
    {.msgNo = 6, .senderId = "DDD04", .empty = true},
};
// Equals the number of entries in kRows, as the end node follows them; change the two together.
constexpr int kEndRow = 7;

struct TextCase {
    const char* name;
    // Runs on a log built for this case alone, so changes to its rows do not reach the next case.
    std::function<void(BuiltLog&)> prepare;
    // Written as UTF-8 and converted before comparing. Padding counts cp932 bytes, one for a
    // half-width character and two for a full-width one.
    std::u8string_view expected;
    // Held keys as bits: 1 is Shift, 2 is Ctrl, 3 both. They show as S, C and * in the first
    // column.
    int shift = 0;
};

// The view keeps a pointer into the log's own rows, so the log has to outlive its use.
void at(BuiltLog& log, int row, std::uint8_t mode) {
    log.doc.view.current = &log[row];
    log.doc.displayMode = mode;
}

// 12 lines, the screen shows 5 from line 3; the item starts on line 40 of the log file.
void withText(BuiltLog& log, int row) {
    ViewState& view = log.doc.view;
    view.contentItem = &log[row];
    log[row].startLine = 40;
    view.contentLineCount = 12;
    view.contentFirstShown = 3;
    view.contentRows = 5;
}

// With no lines to show, dashes replace both counts and the file line.
const std::u8string_view kNoLines = u8"ﾀｲﾄﾙ   - /  - ﾗｲﾝ: ---- ﾗｲﾝ目";

// The position is one more than the row's index, out of the seven listed rows: row 1 reads 2/7.
// The end node would read 8 and is held at 7.
const std::vector<TextCase> kTextCases{
    {"normal", [](BuiltLog& log) { at(log, 1, kModeNormal); },
     u8"   タ：通常     2/    7ﾀｲﾄﾙ   - /  - ﾗｲﾝ: ---- ﾗｲﾝ目"},
    {"normal with text",
     [](BuiltLog& log) {
         at(log, 1, kModeNormal);
         withText(log, 1);
     },
     u8"   タ：通常     2/    7ﾀｲﾄﾙ    8/  12ﾗｲﾝ:    42ﾗｲﾝ目"},
    {"text shorter than the screen",
     [](BuiltLog& log) {
         at(log, 1, kModeNormal);
         withText(log, 1);
         // 3 + 30 would pass the end, so the count stops at 12; the file line still follows from
         // the first line shown.
         log.doc.view.contentRows = 30;
     },
     u8"   タ：通常     2/    7ﾀｲﾄﾙ   12/  12ﾗｲﾝ:    42ﾗｲﾝ目"},
    {"end line reads as the last item", [](BuiltLog& log) { at(log, kEndRow, kModeNormal); },
     u8"   タ：通常     7/    7ﾀｲﾄﾙ   - /  - ﾗｲﾝ: ---- ﾗｲﾝ目"},
    {"item without text",
     [](BuiltLog& log) {
         at(log, 6, kModeNormal);
         // The item is the one on the content screen, but its line count stays zero, which gives
         // the same dashes as no item at all.
         log.doc.view.contentItem = &log[6];
     },
     u8"   タ：通常     7/    7ﾀｲﾄﾙ   - /  - ﾗｲﾝ: ---- ﾗｲﾝ目"},
    {"content screen active",
     [](BuiltLog& log) {
         at(log, 2, kModeNormal);
         // The content screen puts 内 where the title list has タ.
         log.doc.view.activePane = 1;
     },
     u8"   内：通常     3/    7ﾀｲﾄﾙ   - /  - ﾗｲﾝ: ---- ﾗｲﾝ目"},
    {"tree, comment", [](BuiltLog& log) { at(log, 2, kModeCommentTree); },
     u8"   タ：001へのｺﾒﾝﾄ ｺﾒﾝﾄ数：0     3/    7ﾀｲﾄﾙ   - /  - ﾗｲﾝ: ---- ﾗｲﾝ目"},
    {"tree, no comment target",
     [](BuiltLog& log) {
         // Row 1 comments on nothing. Blanks fill the 12 bytes that 001へのｺﾒﾝﾄ and its following
         // blank would take, so the comment count keeps its column.
         at(log, 1, kModeCommentTree);
         log[1].count = 2;
     },
     u8"   タ： 　　　　   ｺﾒﾝﾄ数：2     2/    7ﾀｲﾄﾙ   - /  - ﾗｲﾝ: ---- ﾗｲﾝ目"},
    {"comment + ID, wide number", [](BuiltLog& log) { at(log, 3, kModeCommentAndId); },
     u8"   タ：12345へのｺﾒﾝﾄ ｺﾒﾝﾄ数：0     4/    7ﾀｲﾄﾙ   - /  - ﾗｲﾝ: ---- ﾗｲﾝ目"},
    {"tree, wide number, no comment target",
     [](BuiltLog& log) {
         at(log, 3, kModeCommentTree);
         // For a wide number the blanks grow to 14 bytes, as five digits stand where others have
         // three.
         log[3].commentTo = 0;
         log[3].count = 12;
     },
     u8"   タ： 　　　　 　  ｺﾒﾝﾄ数：12     4/    7ﾀｲﾄﾙ   - /  - ﾗｲﾝ: ---- ﾗｲﾝ目"},
    {"tree, small number padded",
     [](BuiltLog& log) {
         at(log, 3, kModeCommentTree);
         // The row's WideNumber flag pads to five digits; without it the target 1 reads 001.
         log[3].commentTo = 7;
     },
     u8"   タ：00007へのｺﾒﾝﾄ ｺﾒﾝﾄ数：0     4/    7ﾀｲﾄﾙ   - /  - ﾗｲﾝ: ---- ﾗｲﾝ目"},
    {"tree, unthreaded item", [](BuiltLog& log) { at(log, 4, kModeCommentTree); },
     u8"   タ：     5/    7ﾀｲﾄﾙ   - /  - ﾗｲﾝ: ---- ﾗｲﾝ目"},
    {"tree, class C item",
     [](BuiltLog& log) {
         at(log, 4, kModeCommentTree);
         // A news entry shows no mode text in the tree, as the case before has it. This flag alone
         // makes its target and comment count appear.
         log[4].flags |= NodeFlag::TreeClassC;
         log[4].commentTo = 3;
         log[4].count = 1;
     },
     u8"   タ：003へのｺﾒﾝﾄ ｺﾒﾝﾄ数：1     5/    7ﾀｲﾄﾙ   - /  - ﾗｲﾝ: ---- ﾗｲﾝ目"},
    {"tree, separator", [](BuiltLog& log) { at(log, 5, kModeCommentTree); },
     u8"   タ： 　　　　   ｺﾒﾝﾄ数：0     6/    7ﾀｲﾄﾙ   - /  - ﾗｲﾝ: ---- ﾗｲﾝ目"},
    {"mode part cut at 34 bytes",
     [](BuiltLog& log) {
         at(log, 3, kModeCommentTree);
         // The mode part starts with the blank before タ. That blank and タ： take 5 bytes, the
         // target with へのｺﾒﾝﾄ 18, a blank 1 and ｺﾒﾝﾄ数： 8, which is 32 and leaves room for two
         // digits of 12345. The position behind it is not cut.
         log[3].commentTo = 1234567890;
         log[3].count = 12345;
     },
     u8"   タ：1234567890へのｺﾒﾝﾄ ｺﾒﾝﾄ数：12     4/    7ﾀｲﾄﾙ   - /  - ﾗｲﾝ: ---- ﾗｲﾝ目"},
    {"search",
     [](BuiltLog& log) {
         at(log, 2, kModeSearch);
         // In search mode the number of hits is read from the current row's depth.
         log[2].depth = 3;
     },
     u8"   タ：検索文字:3件     3/    7ﾀｲﾄﾙ   - /  - ﾗｲﾝ: ---- ﾗｲﾝ目"},
    {"tag narrowing", [](BuiltLog& log) { at(log, 2, kModeTagNarrowing); },
     u8"   タ：タグ絞り込み中     3/    7ﾀｲﾄﾙ   - /  - ﾗｲﾝ: ---- ﾗｲﾝ目"},
    {"automatic display", [](BuiltLog& log) { at(log, 2, kModeAutoRunning); },
     u8"   タ：自動表示中     3/    7ﾀｲﾄﾙ   - /  - ﾗｲﾝ: ---- ﾗｲﾝ目"},
    {"automatic display paused", [](BuiltLog& log) { at(log, 2, kModeAutoPaused); },
     u8"   タ：自動表示停止中     3/    7ﾀｲﾄﾙ   - /  - ﾗｲﾝ: ---- ﾗｲﾝ目"},
    {"still loading: no mode part",
     [](BuiltLog& log) {
         at(log, 1, kModeNormal);
         // The whole mode part goes, タ： and its leading blank included, though a display mode is
         // set. That leaves seven blanks before the 2: two for the marks and five of the
         // position's own padding.
         log.doc.loadState = 1;
     },
     u8"       2/    7ﾀｲﾄﾙ   - /  - ﾗｲﾝ: ---- ﾗｲﾝ目"},
    {"unattended organize: no mode part",
     [](BuiltLog& log) {
         at(log, 1, kModeNormal);
         log.doc.batchMode = 1;
     },
     u8"       2/    7ﾀｲﾄﾙ   - /  - ﾗｲﾝ: ---- ﾗｲﾝ目"},
    {"shift, jump mode 発言",
     [](BuiltLog& log) {
         at(log, 1, kModeNormal);
         // The second column shows the jump mode: blank for 0, then -, * and # for 1 to 3.
         log.doc.view.jumpMode = 1;
     },
     u8"S- タ：通常     2/    7ﾀｲﾄﾙ   - /  - ﾗｲﾝ: ---- ﾗｲﾝ目", 1},
    {"ctrl, jump mode 未読",
     [](BuiltLog& log) {
         at(log, 1, kModeNormal);
         log.doc.view.jumpMode = 2;
     },
     u8"C* タ：通常     2/    7ﾀｲﾄﾙ   - /  - ﾗｲﾝ: ---- ﾗｲﾝ目", 2},
    {"both, jump mode 未読2",
     [](BuiltLog& log) {
         at(log, 1, kModeNormal);
         log.doc.view.jumpMode = 3;
     },
     u8"*# タ：通常     2/    7ﾀｲﾄﾙ   - /  - ﾗｲﾝ: ---- ﾗｲﾝ目", 3},
};

TEST(StatusLine, TextForEachModeAndPosition) {
    for (const TextCase& c : kTextCases) {
        SCOPED_TRACE(c.name);
        BuiltLog log(kRows);
        c.prepare(log);
        const std::string text = statusText(log.doc, c.shift);
        EXPECT_EQ(text, sjis(c.expected)) << toUtf8(text);
    }
}

TEST(StatusLine, TextIsCp932) {
    BuiltLog log(kRows);
    at(log, 1, kModeNormal);
    // The bytes are spelled out, so this check does not lean on sjis(), which the expectations of
    // the table go through.
    EXPECT_EQ(statusText(log.doc, 0),
              "   \x83\x5e\x81\x46\x92\xca\x8f\xed     2/    7\xc0\xb2\xc4\xd9   - /  - "
              "\xd7\xb2\xdd: ---- \xd7\xb2\xdd\x96\xda");
}

// The ID stays the one the mode was entered for wherever the cursor goes, the end line too.
TEST(StatusLine, IdModeShowsTheChosenSender) {
    BuiltLog log(kRows);
    // enterIdMode takes the sender from the current row, so the row is set first. Row 3 is by
    // AAA01, as is row 1, which makes the list two items long.
    log.doc.view.current = &log[3];
    std::string shownId;
    ASSERT_EQ(enterIdMode(log.doc, log.settings, shownId), 1);
    EXPECT_EQ(idModeSenderId(log.doc), shownId);

    const std::u8string_view positions[] = {u8"     1/    2", u8"     2/    2", u8"     2/    2"};
    TitleNode* const rows[] = {&log[1], &log[3], &log[kEndRow]};
    for (int i = 0; i < 3; ++i) {
        // Only the cursor moves; the mode is not entered again. Positions count within the
        // sender's items, so row 3 is 2 of 2 and the end line stays at 2.
        log.doc.view.current = rows[i];
        const std::string text = statusText(log.doc, 0);
        EXPECT_EQ(text, sjis(u8"   タ：ＩＤ:AAA01") + sjis(positions[i]) + sjis(kNoLines))
            << toUtf8(text);
    }
}

TEST(StatusLine, NoTextWithoutCurrentItem) {
    BuiltLog log(kRows);
    log.doc.view.current = nullptr;
    // Even with both keys held no marks appear: without a current item the text is empty, and its
    // cell is left out rather than added blank.
    EXPECT_EQ(statusText(log.doc, 3), "");
    const std::vector<StatusCell> cells = statusLineCells(&log.doc, 0, std::nullopt);
    EXPECT_EQ(cells.size(), 4u);  // the arrow cells only
}

struct ArrowCase {
    const char* name;
    int activePane;
    // An arrow shows while there is room to scroll that way: left and up when the value is above
    // 0, right and down when it is below its maximum. Column 4 of 10 and top 20 of 50 give all
    // four.
    int column, columnMax, top, topMax;
    // In the order left, up, down, right. A missing arrow is two blanks, so each string is eight
    // bytes.
    std::u8string_view expected;  // the four cells side by side
};

const std::vector<ArrowCase> kArrowCases{
    {"title at the top left of a long list", 0, 0, 10, 0, 50, u8"    ↓→"},
    {"title scrolled to the bottom right", 0, 10, 10, 50, 50, u8"←↑    "},
    {"title in the middle", 0, 4, 10, 20, 50, u8"←↑↓→"},
    {"title that fits", 0, 0, 0, 0, 0, u8"        "},
    {"content at the top", 1, 0, 3, 0, 7, u8"    ↓→"},
    {"content scrolled", 1, 3, 3, 7, 7, u8"←↑    "},
};

TEST(StatusLine, ArrowsFollowTheActiveScreen) {
    for (const ArrowCase& c : kArrowCases) {
        SCOPED_TRACE(c.name);
        BuiltLog log(kRows);
        ViewState& view = log.doc.view;
        view.activePane = static_cast<std::int16_t>(c.activePane);
        // The other screen is scrolled the opposite way, so that reading it would show.
        if (c.activePane == 0) {
            view.titleColumn = static_cast<std::int16_t>(c.column);
            view.titleColumnMax = static_cast<std::int16_t>(c.columnMax);
            view.titleTop = c.top;
            view.titleTopMax = c.topMax;
            // Column 1 of 1 and top 1 of 2 would show every arrow but the right one, which no case
            // expects, so a mix-up of the screens cannot pass.
            view.contentColumn = view.contentColumnMax = view.contentTop = 1;
            view.contentTopMax = 2;
        } else {
            view.contentColumn = static_cast<std::int16_t>(c.column);
            view.contentColumnMax = static_cast<std::int16_t>(c.columnMax);
            view.contentTop = static_cast<std::int16_t>(c.top);
            view.contentTopMax = static_cast<std::int16_t>(c.topMax);
            view.titleColumn = view.titleColumnMax = view.titleTop = 1;
            view.titleTopMax = 2;
        }
        const std::vector<StatusCell> cells = statusLineCells(&log.doc, 0, std::nullopt);
        // Stops here on a wrong count, since the checks below index up to cell 4.
        ASSERT_EQ(cells.size(), 5u);
        std::string arrows;
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(cells[i].column, 2 * i);
            EXPECT_EQ(cells[i].foreground, kColorStatusText);
            // The four mark colours must be numbered in a row, in the order of the cells.
            EXPECT_EQ(cells[i].background, kColorLeftMark + i);
            arrows += cells[i].text;
        }
        EXPECT_EQ(arrows, sjis(c.expected)) << toUtf8(arrows);
        EXPECT_EQ(cells[4].column, kStatusTextColumn);
        EXPECT_EQ(cells[4].text, statusText(log.doc, 0));
    }
}

TEST(StatusLine, WithoutLogWindowOnlyBlankCells) {
    // Without a log the arrow cells remain as blanks in their own colours, and no text cell
    // follows.
    const std::vector<StatusCell> cells = statusLineCells(nullptr, 1, std::nullopt);
    ASSERT_EQ(cells.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(cells[i].text, "  ");
        EXPECT_EQ(cells[i].background, kColorLeftMark + i);
    }
}

TEST(StatusLine, CommandHelpReplacesEverything) {
    BuiltLog log(kRows);
    const std::string name = sjis(u8"次の未読項目へ");
    const LogDocument* const windows[] = {&log.doc, nullptr};
    for (const LogDocument* active : windows) {
        // The help name wins with a log and without one, and the Ctrl state passed here leaves no
        // mark. One cell at column 2 replaces arrows and text.
        const std::vector<StatusCell> cells = statusLineCells(active, 2, name);
        ASSERT_EQ(cells.size(), 1u);
        EXPECT_EQ(cells[0].column, 2);
        EXPECT_EQ(cells[0].text, " " + name);
    }
}

struct ClickCase {
    int x;
    bool right;
    StatusClick::Kind kind;
    // Compared only when the kind is Key.
    int key = 0;
};

// Characters 8 pixels wide: column p covers x = 8p .. 8p + 7.
const std::vector<ClickCase> kClickCases{
    {0, false, StatusClick::Kind::ScrollLeft},     {15, false, StatusClick::Kind::ScrollLeft},
    {0, true, StatusClick::Kind::Key, kVkLeft},    {16, false, StatusClick::Kind::Key, kVkUp},
    {31, true, StatusClick::Kind::Key, kVkPrior},  {32, false, StatusClick::Kind::Key, kVkDown},
    {47, true, StatusClick::Kind::Key, kVkNext},   {48, false, StatusClick::Kind::ScrollRight},
    {63, true, StatusClick::Kind::Key, kVkRight},  {64, false, StatusClick::Kind::None},
    {79, true, StatusClick::Kind::None},           {80, false, StatusClick::Kind::Key, kVkReturn},
    {95, true, StatusClick::Kind::Key, kVkReturn}, {96, false, StatusClick::Kind::None},
    {400, true, StatusClick::Kind::None},          {-1, false, StatusClick::Kind::None},
};

TEST(StatusLine, ClickByColumnAndButton) {
    // Pairs of columns share a target: 0-1 left, 2-3 up, 4-5 down, 6-7 right, 10-11 Return. So x
    // 31 is column 3, and the right button there gives the page key. The x of -1 needs its own
    // check before the division, as -1 / 8 is 0 in C++ and would hit the left arrow.
    for (const ClickCase& c : kClickCases) {
        SCOPED_TRACE("x " + std::to_string(c.x) + (c.right ? " right" : " left"));
        const StatusClick click = statusLineClick(true, c.x, 8, c.right);
        EXPECT_EQ(click.kind, c.kind);
        if (c.kind == StatusClick::Kind::Key) {
            EXPECT_EQ(click.key, c.key);
        }
        // With the first argument false no position gives an action.
        EXPECT_EQ(statusLineClick(false, c.x, 8, c.right).kind, StatusClick::Kind::None);
    }
}

TEST(StatusLine, ClickKeyGoesToTheWindowThatTakesKeys) {
    test::WindowFixture fixture(kRows);
    // At 8 pixels a column, 20 is column 2 with the right button and 90 is column 11, so two keys
    // arrive in that order. 70 is column 8, which has no action and must leave no entry.
    performStatusClick(fixture.window, statusLineClick(true, 20, 8, true));
    performStatusClick(fixture.window, statusLineClick(true, 90, 8, false));
    performStatusClick(fixture.window, statusLineClick(true, 70, 8, false));
    EXPECT_EQ(fixture.windowHost.take(),
              (std::vector<std::string>{"key " + std::to_string(kVkPrior),
                                        "key " + std::to_string(kVkReturn)}));
}

}  // namespace
}  // namespace kelm
