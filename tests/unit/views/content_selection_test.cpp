/*
 * Checks selecting text with the mouse on the content screen, from the press to the text that
 * results. The fixture binds the left button to range selection and turns line and column into
 * pixels, so the events pass through ContentView as real ones would. The view records the range in
 * the selection, which selectedText() and contentRow() then read. contentHost logs the requests
 * for repainting, timers and mouse capture, and take() returns and empties that log, so tests call
 * it before the step they examine.
 */
#include "views/content_selection.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/fixtures.h"
#include "views/content_line.h"
#include "views/content_view.h"
#include "views/virtual_keys.h"
#include "window_fixture.h"

namespace kelm {
namespace {

using test::cp932;
using test::LogRow;
using test::WindowFixture;

// An item of "題名", "abcdef" and "漢字かな", then one of ten lines; the content screen four
// rows high, left button bound to 範囲選択.
class SelectionFixture : public WindowFixture {
public:
    explicit SelectionFixture(bool blankColumn = true)
        : WindowFixture({{.title = u8"題名", .text = u8"abcdef\n漢字かな"},
                         {.title = u8"1", .text = u8"2\n3\n4\n5\n6\n7\n8\n9\n10"}}) {
        // The reader has the log's file open before load() asks for the item's text.
        EXPECT_EQ(log.doc.reader.open(log.doc.filePath), 0);
        log.doc.view.blankColumnOn = blankColumn ? 1 : 0;
        // A press starts a selection only through this table entry, here for the left button
        // without modifiers.
        mouseTable.actions[{kContentPane, MouseEvent::LeftClick, 0}] = {MouseAction::Kind::ViewKey,
                                                                        kViewKeyRangeSelect};
        // With cells of 8 by 16 pixels this is 80 columns and four and a half rows.
        content().setSize(640, 72);
        content().load();
        contentHost.take();
    }

    ContentView& content() { return window.content(); }

    // Presses at (line, column) of the screen, moves to the other, releases.
    void drag(int fromLine, int fromColumn, int toLine, int toColumn) {
        content().mouseDown(MouseButton::Left, fromColumn * 8 + 3, (fromLine - 1) * 16 + 5, 0);
        content().mouseMove(toColumn * 8 + 3, (toLine - 1) * 16 + 5);
        content().mouseUp(MouseButton::Left, toColumn * 8 + 3, (toLine - 1) * 16 + 5, 0);
    }

    std::vector<ContentRow> rows() {
        std::vector<ContentRow> shown;
        for (int i = 0; i < 3; ++i) {
            shown.push_back(contentRow(log.doc, {log.settings, environment, search, selection}, i));
        }
        return shown;
    }
};

TEST(ContentSelectionTest, AnUpwardSelectionIsTheSameRangeAsADownwardOne) {
    SelectionFixture down;
    down.drag(2, 3, 3, 5);
    SelectionFixture up;
    up.drag(3, 5, 2, 3);
    EXPECT_EQ(up.selection.startLine, 3);
    EXPECT_EQ(up.selection.endLine, 2);
    EXPECT_EQ(selectedText(down.log.doc, down.selection), cp932(u8"cdef\n漢字"));
    EXPECT_EQ(selectedText(up.log.doc, up.selection), cp932(u8"cdef\n漢字"));
    EXPECT_EQ(down.rows(), up.rows());
    const std::vector<ContentRow> rows = up.rows();
    EXPECT_TRUE(rows[0].spans.empty());
    // Five cells from column 3: "cdef" and the blank of the line end, which is selected too when
    // the range goes on.
    EXPECT_EQ(rows[1].spans, (std::vector<ContentSpan>{{ContentSpan::Kind::Selection, 3, 5, 0}}));
    EXPECT_EQ(rows[2].spans, (std::vector<ContentSpan>{{ContentSpan::Kind::Selection, 0, 5, 0}}));
}

// The pressed column moves back to the first byte of its character. The moving end goes past the
// character when dragging forward, so cell 4 gives 5, and back to its first byte when dragging
// backward, so cell 2 gives 1.
TEST(ContentSelectionTest, ColumnsSnapToWholeDoubleByteCharacters) {
    struct Case {
        const char* name;
        bool blankColumn;
        int pressColumn;
        int moveColumn;
        int startColumn;
        int endColumn;
        std::u8string_view text;
    };
    // Line 3 holds 漢字かな: with the blank column 漢 takes cells 1-2, 字 3-4, か 5-6.
    const Case cases[] = {
        {"press on a second byte, drag forward onto one", true, 2, 4, 1, 5, u8"漢字"},
        {"drag backward onto a second byte", true, 6, 2, 5, 1, u8"漢字"},
        {"the blank column is not text", true, 0, 0, 1, 1, u8""},
        {"no blank column", false, 1, 3, 0, 4, u8"漢字"},
    };
    for (const Case& c : cases) {
        SelectionFixture f(c.blankColumn);
        f.drag(3, c.pressColumn, 3, c.moveColumn);
        EXPECT_EQ(f.selection.startColumn, c.startColumn) << c.name;
        EXPECT_EQ(f.selection.endColumn, c.endColumn) << c.name;
        EXPECT_EQ(selectedText(f.log.doc, f.selection), cp932(c.text)) << c.name;
    }
}

TEST(ContentSelectionTest, DraggingBelowTheScreenScrollsAndRepeats) {
    SelectionFixture f;
    f.window.document().view.current = &f.log[1];
    f.content().load();
    f.contentHost.take();
    f.content().mouseDown(MouseButton::Left, 11, 5, 0);
    EXPECT_EQ(f.contentHost.take(), (std::vector<std::string>{"rows 0-0", "capture"}));
    // One row below the four whole ones. The view scrolls by a line, and a 200 ms timer repeats
    // this while the mouse stays there.
    f.content().mouseMove(11, 4 * 16 + 2);
    EXPECT_EQ(f.contentHost.take(),
              (std::vector<std::string>{"kill 5", "scroll 1", "bars", "timer 5 200", "rows 0-4"}));
    EXPECT_EQ(f.selection.endLine, 6);
    f.content().timerFired(kSelectionRepeatTimer);
    EXPECT_EQ(f.window.document().view.contentTop, 2);
    EXPECT_EQ(f.selection.endLine, 7);
    f.contentHost.take();
    f.content().mouseUp(MouseButton::Left, 11, 4 * 16 + 2, 0);
    EXPECT_EQ(f.contentHost.take(), (std::vector<std::string>{"kill 5", "release"}));
    EXPECT_FALSE(f.selection.dragging);
    // A timer event arriving after the release must not extend the finished selection.
    f.content().timerFired(kSelectionRepeatTimer);
    EXPECT_EQ(f.selection.endLine, 7);
}

// The point is on row 5, but the item has three lines. Lines count from 1, so a startLine of 0
// means no selection, and the mouse is not captured either.
TEST(ContentSelectionTest, APressBelowTheTextSelectsNothing) {
    SelectionFixture f;
    f.content().mouseDown(MouseButton::Left, 11, 4 * 16 + 2, 0);
    EXPECT_EQ(f.selection.startLine, 0);
    EXPECT_TRUE(f.contentHost.take().empty());
}

TEST(ContentSelectionTest, LoadingAnotherItemClearsTheSelection) {
    SelectionFixture f;
    f.drag(2, 1, 2, 4);
    EXPECT_EQ(selectedText(f.log.doc, f.selection), "abc");
    f.window.document().view.current = &f.log[1];
    f.content().load();
    EXPECT_EQ(f.selection.startLine, 0);
    EXPECT_EQ(selectedText(f.log.doc, f.selection), "");
}

// The drag refers to lines of the old text, so load() has to end it: it stops the repeat timer and
// gives up the capture before requesting anything for the new item.
TEST(ContentSelectionTest, LoadingDuringADragReleasesTheMouse) {
    SelectionFixture f;
    f.content().mouseDown(MouseButton::Left, 11, 21, 0);
    f.content().mouseMove(35, 21);
    f.contentHost.take();
    f.window.document().view.current = &f.log[1];
    f.content().load();
    const std::vector<std::string> requests = f.contentHost.take();
    ASSERT_GE(requests.size(), 2u);
    EXPECT_EQ(requests[0], "kill 5");
    EXPECT_EQ(requests[1], "release");
    EXPECT_FALSE(f.selection.dragging);
    EXPECT_EQ(f.selection.startLine, 0);
}

// A selection on a line replaces its other spans, even in cells outside the selected ones. The
// selected case must stay last, because its drag leaves a selection in the fixture that the cases
// share.
TEST(ContentSelectionTest, ASelectedLineShowsNeitherEmphasisNorHits) {
    SelectionFixture f;
    HighlightWord& word = f.environment.highlightWords[0];
    std::memcpy(word.word, "ab", 2);
    word.color = 4;
    f.environment.highlightCount = 1;
    f.search.setText("de");
    const ContentSpan emphasis{ContentSpan::Kind::Emphasis, 1, 2, 4};
    const ContentSpan hit{ContentSpan::Kind::SearchHit, 4, 2, 0};
    struct Case {
        const char* name;
        int highlightMode;
        bool selected;
        std::vector<ContentSpan> spans;
    };
    const Case cases[] = {
        {"emphasis in the content screen", 2, false, {emphasis, hit}},
        {"emphasis in the title screen only", 1, false, {hit}},
        {"selected", 3, true, {{ContentSpan::Kind::Selection, 3, 1, 0}}},
    };
    for (const Case& c : cases) {
        // Bit 2 turns emphasis on for the content screen and bit 1 for the titles; search hits do
        // not depend on either.
        f.environment.highlightMode = c.highlightMode;
        if (c.selected) f.drag(2, 3, 2, 4);
        EXPECT_EQ(f.rows()[1].spans, c.spans) << c.name;
    }
}

}  // namespace
}  // namespace kelm
