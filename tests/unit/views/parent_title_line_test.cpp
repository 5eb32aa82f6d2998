/*
 * Checks the line that shows the heading above the current item: its text, its colours, and when
 * it must be painted again. Painting records in the view state which heading, marks and form were
 * shown, and parentTitleLineNeedsRepaint compares that record with the present state. The tests
 * therefore paint first, change one thing and then ask. The text is in CP932, so expected titles
 * are converted before comparing.
 */
#include "views/parent_title_line.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "built_log.h"
#include "document/display_mode.h"
#include "text/encoding.h"

namespace kelm {
namespace {

using test::BuiltLog;
using test::cp932;
using test::LogRow;

// Row 0 is the heading of rows 1 and 2, and row 3 that of row 4. Tests pick rows by these
// positions, so inserting a row would shift them.
const std::vector<LogRow> kRows{
    {.kind = kKindForumHeading, .title = u8"電子技術フォーラム"},
    {.msgNo = 1, .title = u8"はじめまして"},
    {.msgNo = 2, .commentTo = 1, .title = u8"Re:はじめまして"},
    {.kind = kKindNewsHeading, .title = u8"ニュース"},
    {.kind = kKindNewsEntry, .msgNo = 9, .title = u8"今日の話題"},
};

// Paints as a side effect, updating the record in the view; several tests call it for that alone.
// The text "(none)" stands for nothing drawn, which differs from an empty line.
std::string painted(LogDocument& doc) {
    const std::optional<ParentTitleLine> line = paintParentTitleLine(doc);
    return line ? line->text : "(none)";
}

struct MarkCase {
    std::uint16_t flags;
    char mark;
    int colour;
};

// Selected and Deleted each win over Read, and together they give their own mark. A tag changes
// neither the character nor the colour.
const std::vector<MarkCase> kMarkCases{
    {0, ' ', kColorParentLine},
    {NodeFlag::Read, '-', kColorReadTitle},
    {NodeFlag::Tagged, ' ', kColorParentLine},
    {NodeFlag::Selected, '+', kColorSelectedTitle},
    {NodeFlag::Selected | NodeFlag::Read, '+', kColorSelectedTitle},
    {NodeFlag::Deleted, 'd', kColorDeletedTitle},
    {NodeFlag::Deleted | NodeFlag::Read, 'd', kColorDeletedTitle},
    {NodeFlag::Selected | NodeFlag::Deleted, '*', kColorSelectedDeletedTitle},
    {NodeFlag::Selected | NodeFlag::Deleted | NodeFlag::Read | NodeFlag::Tagged, '*',
     kColorSelectedDeletedTitle},
};

TEST(ParentTitleLine, HeadingWithTheCurrentItemsMark) {
    for (const MarkCase& c : kMarkCases) {
        SCOPED_TRACE(c.flags);
        BuiltLog log(kRows);
        log.doc.view.current = &log[2];
        // The marks are set on the item, not on the heading: the line joins the heading's title
        // with the state of the current item.
        log[2].flags |= c.flags;
        const std::optional<ParentTitleLine> line = paintParentTitleLine(log.doc);
        ASSERT_TRUE(line.has_value());
        EXPECT_EQ(line->text, std::string("-") + c.mark + cp932(u8"電子技術フォーラム"));
        EXPECT_EQ(line->background, c.colour);
        EXPECT_EQ(line->foreground, kColorTitleFocused);

        EXPECT_EQ(log.doc.view.parentBarItem, &log[0]);
        EXPECT_FALSE(log.doc.view.parentBarShowsCurrent);
        // The record leaves out Tagged, so a tagged item is stored as 0 and a later tag does not
        // cause a repaint.
        EXPECT_EQ(log.doc.view.parentBarState,
                  c.flags & (NodeFlag::Selected | NodeFlag::Deleted | NodeFlag::Read));
        EXPECT_FALSE(parentTitleLineNeedsRepaint(log.doc));
    }
}

TEST(ParentTitleLine, RepaintWhenParentOrMarksChange) {
    BuiltLog log(kRows);
    ViewState& view = log.doc.view;
    view.current = &log[1];
    painted(log.doc);
    EXPECT_FALSE(parentTitleLineNeedsRepaint(log.doc));

    view.current = &log[2];  // same heading, same marks
    EXPECT_FALSE(parentTitleLineNeedsRepaint(log.doc));

    log[2].flags |= NodeFlag::Tagged;  // not shown on the line
    EXPECT_FALSE(parentTitleLineNeedsRepaint(log.doc));

    // The marks pile up, as nothing clears them: the item is read, then also selected, then also
    // deleted. The mark shown goes from '-' to '+' to '*', so a repaint is due each time.
    for (std::uint16_t mark : {NodeFlag::Read, NodeFlag::Selected, NodeFlag::Deleted}) {
        log[2].flags ^= mark;
        EXPECT_TRUE(parentTitleLineNeedsRepaint(log.doc)) << mark;
        painted(log.doc);
        EXPECT_FALSE(parentTitleLineNeedsRepaint(log.doc)) << mark;
    }

    // Row 4 belongs to the heading at row 3 and carries no marks.
    view.current = &log[4];  // another heading
    EXPECT_TRUE(parentTitleLineNeedsRepaint(log.doc));
    EXPECT_EQ(painted(log.doc), cp932(u8"- ニュース"));
    EXPECT_FALSE(parentTitleLineNeedsRepaint(log.doc));

    // Nothing visible has changed since the last paint; dropping the record is enough to make a
    // repaint due.
    forgetParentTitleLine(log.doc);
    EXPECT_TRUE(parentTitleLineNeedsRepaint(log.doc));
    painted(log.doc);
    EXPECT_FALSE(parentTitleLineNeedsRepaint(log.doc));
}

// On a heading the line shows its own title and not that of another row above it.
TEST(ParentTitleLine, HeadingShowsItself) {
    BuiltLog log(kRows);
    log.doc.view.current = &log[3];
    EXPECT_EQ(painted(log.doc), cp932(u8"- ニュース"));
}

// The switch layout showing the content screen scrolled down shows the item's own title;
// back at the first line it shows the heading again.
TEST(ParentTitleLine, SwitchLayoutScrolledShowsTheItemItself) {
    struct Step {
        int layout, shownPane, contentTop;
        std::u8string_view expected;
        bool showsCurrent;
    };
    // Only layout 2 with pane 1 shown and contentTop above 0 gives the item's own title. The last
    // three steps each break one of the first two conditions while staying scrolled. The order
    // matters too, as the fourth step checks the way back to the heading.
    const Step steps[] = {
        {2, 1, 0, u8"- 電子技術フォーラム", false}, {2, 1, 1, u8"- Re:はじめまして", true},
        {2, 1, 5, u8"- Re:はじめまして", true},     {2, 1, 0, u8"- 電子技術フォーラム", false},
        {2, 0, 5, u8"- 電子技術フォーラム", false}, {0, 1, 5, u8"- 電子技術フォーラム", false},
        {1, 1, 5, u8"- 電子技術フォーラム", false},
    };
    BuiltLog log(kRows);
    ViewState& view = log.doc.view;
    view.current = &log[2];
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << s.layout << "/" << s.shownPane << "/" << s.contentTop);
        view.layout = static_cast<std::int16_t>(s.layout);
        // Both fields are set together, so the shown pane is also the active one in each step.
        view.shownPane = view.activePane = static_cast<std::int16_t>(s.shownPane);
        view.contentTop = static_cast<std::int16_t>(s.contentTop);
        const std::string text = painted(log.doc);
        EXPECT_EQ(text, cp932(s.expected)) << toUtf8(text);
        EXPECT_EQ(view.parentBarShowsCurrent, s.showsCurrent);
        // parentBarItem stays the heading, so that the switch back is seen.
        EXPECT_EQ(view.parentBarItem, &log[0]);
        // While it shows the item every refresh repaints it: the scroll position decides.
        EXPECT_EQ(parentTitleLineNeedsRepaint(log.doc), s.showsCurrent);
    }
}

// The saved title is used only for a threaded item and only in the two comment tree modes. Row 2
// is threaded through its commentTo; row 4 has a saved title as well, but shows its normal one
// until it gets a tree class.
TEST(ParentTitleLine, PlainTitleOfThreadedItemsInTreeModes) {
    BuiltLog log(kRows);
    ViewState& view = log.doc.view;
    std::strcpy(log[2].savedTitle, "Re:plain");
    std::strcpy(log[4].savedTitle, "news plain");
    // Layout 2, pane 1 and a scrolled content screen make the line show the item itself, without
    // which the item's title would not appear.
    view.layout = 2;
    view.shownPane = 1;
    view.contentTop = 3;
    struct Case {
        int row;
        std::uint8_t mode;
        std::u8string_view expected;
    };
    const Case cases[] = {
        {2, kModeCommentTree, u8"- Re:plain"},   {2, kModeCommentAndId, u8"- Re:plain"},
        {2, kModeNormal, u8"- Re:はじめまして"}, {2, kModeId, u8"- Re:はじめまして"},
        {4, kModeCommentTree, u8"- 今日の話題"},  // not threaded
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << " mode " << int(c.mode));
        view.current = &log[c.row];
        log.doc.displayMode = c.mode;
        EXPECT_EQ(painted(log.doc), cp932(c.expected));
    }
    // With the tree class flag set, the same row in the same mode now shows its saved title. Row 4
    // is still current from the last case.
    log[4].flags |= NodeFlag::TreeClassC;
    log.doc.displayMode = kModeCommentTree;
    EXPECT_EQ(painted(log.doc), "- news plain");
}

// The 78 bytes include the leading '-' and the mark, which leaves 76 for the title.
TEST(ParentTitleLine, CutTo78BytesWithoutSplittingACharacter) {
    BuiltLog log(kRows);
    log.doc.view.current = &log[1];
    TitleNode& heading = log[0];

    const std::string ascii(100, 'a');
    // The extra byte copies the terminating zero.
    std::memcpy(heading.title, ascii.c_str(), ascii.size() + 1);
    EXPECT_EQ(painted(log.doc), "- " + std::string(76, 'a'));

    // A double-byte character over bytes 77-78 of the line is left out whole.
    const std::string odd = std::string(75, 'a') + cp932(u8"漢字");
    // The 75 letters and the prefix fill 77 bytes, so one byte is left and the next character
    // needs two. The line ends at 77 bytes.
    std::memcpy(heading.title, odd.c_str(), odd.size() + 1);
    EXPECT_EQ(painted(log.doc), "- " + std::string(75, 'a'));

    // In a run of double-byte characters, whose trail bytes may look like lead bytes, the
    // characters are counted from the start.
    std::string run = "a";
    // Gives 1 + 22 * 4 = 89 bytes. The leading single byte puts each character at an odd offset,
    // so a cut at 76 would split one; 75 bytes hold the letter and 37 whole characters.
    for (int i = 0; i < 22; ++i) run += cp932(u8"漢字");
    std::memcpy(heading.title, run.c_str(), run.size() + 1);
    EXPECT_EQ(painted(log.doc), "- " + run.substr(0, 75));
}

// The first '-' is the fixed lead and the second the read mark. Painting without a heading also
// counts as painted, so no repaint stays due.
TEST(ParentTitleLine, ItemWithoutParentShowsOnlyTheMark) {
    BuiltLog log(kRows);
    log.doc.view.current = &log[1];
    log[1].parent = nullptr;
    log[1].flags |= NodeFlag::Read;
    EXPECT_EQ(painted(log.doc), "--");
    EXPECT_FALSE(parentTitleLineNeedsRepaint(log.doc));
}

TEST(ParentTitleLine, NothingDrawnDuringBorderMoveOrLoadOrWithoutItem) {
    BuiltLog log(kRows);
    ViewState& view = log.doc.view;
    view.current = &log[2];
    painted(log.doc);

    // Moves to an item under another heading, so a repaint is owed throughout the refusals that
    // follow.
    view.current = &log[4];
    view.splitterDrag = 1;
    EXPECT_EQ(painted(log.doc), "(none)");
    view.splitterDrag = 0;
    log.doc.loadState = 1;
    EXPECT_EQ(painted(log.doc), "(none)");
    EXPECT_EQ(parentTitleLineClick(log.doc), 0);
    log.doc.loadState = 2;
    // Not painted, so still owed.
    EXPECT_EQ(view.parentBarItem, &log[0]);
    EXPECT_TRUE(parentTitleLineNeedsRepaint(log.doc));

    // Once loadState is 2 a click yields the heading list command again, though the line has not
    // been repainted yet.
    EXPECT_EQ(parentTitleLineClick(log.doc), kHeadingListCommand);
    // Without a current item there is nothing to show, so no repaint is owed either, although the
    // last paint was for another heading.
    view.current = nullptr;
    EXPECT_EQ(painted(log.doc), "(none)");
    EXPECT_FALSE(parentTitleLineNeedsRepaint(log.doc));
    EXPECT_EQ(parentTitleLineClick(log.doc), 0);
}

}  // namespace
}  // namespace kelm
