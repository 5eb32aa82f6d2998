/*
 * Checks the jump search, which walks the title list from the current item to the next or previous
 * one that holds the string. searchFrom starts beyond the current item, passes over items whose
 * seqNo is 0, and on a hit returns the item with its text in itemText. findJump adds the dialog in
 * front and makes the found item current. The reader has to be opened on the log file before a
 * search, so that the items' texts can be read.
 */
#include "views/find_jump.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "built_log.h"
#include "platform/posix_file_system.h"
#include "scripted_find_dialogs.h"
#include "shell/search_history.h"
#include "text/encoding.h"
#include "views/renumber.h"

namespace kelm {
namespace {

using test::BuiltLog;
using test::cp932;
using test::LogRow;
using Strings = std::vector<std::string>;

constexpr LogRow room() {
    return {.kind = kKindRoomHeading, .title = u8"会議室", .text = u8"案内"};
}
constexpr LogRow message(std::u8string_view title, std::u8string_view text) {
    return {.kind = kKindForumMessage, .title = title, .text = text};
}

// Makes the log's texts readable, as the load leaves it.
void openReader(BuiltLog& log) {
    ASSERT_EQ(log.doc.reader.open(log.doc.filePath), 0);
}

// A heading, a hit in a title, a hit in the text only, an item without one.
class FindJumpTest : public ::testing::Test {
protected:
    FindJumpTest() {
        openReader(log);
        // With the options at their defaults this hiragana string matches the full-width ガイド in
        // log[1] and the half-width ｶﾞｲﾄﾞ in log[2].
        state.setText(cp932(u8"がいど"));
    }

    TitleNode* search(TitleNode& from, FindDirection direction) {
        log.doc.view.current = &from;
        return searchFrom(log.doc, state, log.settings, direction);
    }
    std::string firstStoredLine() const { return toUtf8(log.doc.itemText.line(0)); }

    BuiltLog log{room(), message(u8"ガイドの件", u8"本文"), message(u8"雑談", u8"新しいｶﾞｲﾄﾞです"),
                 message(u8"質問", u8"別件")};
    SearchState state;
};

TEST_F(FindJumpTest, NextFindsTitlesThenTexts) {
    EXPECT_EQ(search(log[0], FindDirection::Next), &log[1]);
    EXPECT_EQ(firstStoredLine(), "ガイドの件\n");
    EXPECT_EQ(search(log[1], FindDirection::Next), &log[2]);
    EXPECT_EQ(firstStoredLine(), "雑談\n");
    EXPECT_EQ(log.ui.errors(), Strings{});

    // Only log[3] and the end node lie ahead. After the miss itemText has to belong to log[2],
    // which stays the current item.
    EXPECT_EQ(search(log[2], FindDirection::Next), nullptr);
    EXPECT_EQ(log.ui.errors(), Strings{"｢がいど｣が見つかりません"});
    EXPECT_EQ(firstStoredLine(), "雑談\n");  // the current item's text again
    EXPECT_EQ(log.doc.view.current, &log[2]);
    EXPECT_FALSE(log.ui.progress().isOpen());
}

TEST_F(FindJumpTest, PreviousWalksBackToTheFirstItem) {
    EXPECT_EQ(search(log[4], FindDirection::Previous), &log[2]);
    EXPECT_EQ(search(log[2], FindDirection::Previous), &log[1]);
    EXPECT_EQ(search(log[1], FindDirection::Previous), nullptr);
    std::vector<test::RecordedMessage> messages = log.ui.messages();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.front().text, "前検索処理中");
}

TEST_F(FindJumpTest, TitlesOnlyAndUnlistedItems) {
    SearchOptions options;
    options.titlesOnly = true;
    state.setOptions(options);
    // log[2] holds the string in its text only, so with titlesOnly nothing is left to find beyond
    // log[1].
    EXPECT_EQ(search(log[1], FindDirection::Next), nullptr);

    state.setOptions({});
    // The title of log[1] would match, but an item numbered 0 is passed over and the walk goes on
    // to log[2].
    log[1].seqNo = 0;  // outside the display list
    EXPECT_EQ(search(log[0], FindDirection::Next), &log[2]);
}

TEST_F(FindJumpTest, EmptyStringSearchesNothingSilently) {
    state.clear();
    EXPECT_EQ(search(log[0], FindDirection::Next), nullptr);
    // messages() records progress titles as well as errors, so an empty list means that neither
    // was shown.
    EXPECT_TRUE(log.ui.messages().empty());
}

TEST(FindJumpProgressTest, AdvancesEveryTenItemsAndCancelsSilently) {
    BuiltLog log{message(u8"a", u8"x"),     message(u8"a", u8"x"), message(u8"a", u8"x"),
                 message(u8"a", u8"x"),     message(u8"a", u8"x"), message(u8"a", u8"x"),
                 message(u8"a", u8"x"),     message(u8"a", u8"x"), message(u8"a", u8"x"),
                 message(u8"a", u8"x"),     message(u8"a", u8"x"), message(u8"a", u8"x"),
                 message(u8"a", u8"x"),     message(u8"a", u8"x"), message(u8"a", u8"x"),
                 message(u8"a", u8"x"),     message(u8"a", u8"x"), message(u8"a", u8"x"),
                 message(u8"a", u8"x"),     message(u8"a", u8"x"), message(u8"a", u8"x"),
                 message(u8"ガイド", u8"x")};
    openReader(log);
    SearchState state;
    state.setText(cp932(u8"ガイド"));
    log.doc.view.current = &log[0];
    EXPECT_EQ(searchFrom(log.doc, state, log.settings, FindDirection::Next), &log[21]);
    EXPECT_EQ(log.ui.advances(), 3);  // after 10 and 20 items, and the close

    // The second advance falls after log[20], the 20th item visited, so the walk stops one item
    // short of the hit in log[21]. A cancel is not reported as a string not found.
    log.ui.cancelAtAdvance(2);
    EXPECT_EQ(searchFrom(log.doc, state, log.settings, FindDirection::Next), nullptr);
    EXPECT_EQ(log.ui.errors(), Strings{});
    EXPECT_FALSE(log.ui.progress().isOpen());
}

// Keeps the totals the search sizes its progress bar with.
class ProgressTotals final : public UserInterface {
public:
    bool confirm(std::string_view) override { return false; }
    void error(std::string_view) override {}
    // Clearing here leaves only the totals of the latest search.
    void openProgress(std::string_view) override { totals.clear(); }
    int advanceProgress(std::int32_t, std::int32_t total) override {
        // A total of 0 gives no size; if kept, it would spoil the comparison of all totals with
        // one number.
        if (total != 0) totals.push_back(total);
        return 0;
    }

    std::vector<std::int32_t> totals;
};

// The bar counts the listed items the walk may visit, the end item among them, whether the
// list's numbering tells it or, while loading, a walk over the list.
TEST(FindJumpProgressTest, TheTotalIsTheListedItemsBeyondTheCurrentOne) {
    struct Case {
        const char* name;
        RenumberScope scope;
        int unlistedEvery;  // every n-th node not arranged, or Unnumbered with the scope All
        std::size_t current;
        FindDirection direction;
        std::int16_t loadState;
    };
    // In "narrowed", rows 3 to 29 are 27 rows, nine of them (3, 6, up to 27) unlisted, and the end
    // node adds one: 27 - 9 + 1 = 19. Backwards there is no end node: from row 27 with every
    // fourth row out, 27 - 7 = 20. In "from an unlisted one" the current row has the number 0,
    // which tells nothing about its place in the list.
    const Case cases[] = {
        {"all, from the first", RenumberScope::All, 0, 0, FindDirection::Next, 2},
        {"all, backwards", RenumberScope::All, 0, 28, FindDirection::Previous, 2},
        {"narrowed", RenumberScope::ArrangedOnly, 3, 2, FindDirection::Next, 2},
        {"narrowed, backwards", RenumberScope::ArrangedOnly, 4, 27, FindDirection::Previous, 2},
        {"unnumbered ones", RenumberScope::All, 5, 1, FindDirection::Next, 2},
        {"from an unlisted one", RenumberScope::ArrangedOnly, 2, 4, FindDirection::Next, 2},
        {"while loading", RenumberScope::ArrangedOnly, 3, 2, FindDirection::Next, 1},
    };
    for (const Case& c : cases) {
        // Declared before the log, which is given its address, so that it outlives the log.
        ProgressTotals ui;
        BuiltLog log(std::vector<LogRow>(30, message(u8"a", u8"x")), &ui);
        openReader(log);
        for (std::size_t i = 0; i < 30; ++i) {
            // Row 0 is out whenever unlistedEvery is not 0. The test for 0 has to come first, or
            // the remainder would divide by zero.
            const bool out = c.unlistedEvery != 0 && i % c.unlistedEvery == 0;
            if (c.scope == RenumberScope::ArrangedOnly && !out) log[i].flags |= NodeFlag::Arranged;
            if (c.scope == RenumberScope::All && out) log[i].flags |= NodeFlag::Unnumbered;
        }
        renumber(log.doc, c.scope);
        // Set after the numbering, so this value is all that separates "while loading" from
        // "narrowed"; both must give 19.
        log.doc.loadState = c.loadState;
        const bool forward = c.direction == FindDirection::Next;
        std::int32_t beyond = 0;
        for (TitleNode* n = forward ? log[c.current].next : log[c.current].prev; n != nullptr;
             n = forward ? n->next : n->prev)
            beyond += n->seqNo != 0 ? 1 : 0;
        SearchState state;
        state.setText(cp932(u8"ガイド"));
        log.doc.view.current = &log[c.current];
        EXPECT_EQ(searchFrom(log.doc, state, log.settings, c.direction), nullptr) << c.name;
        // With no totals at all, the comparison below would pass on two empty lists.
        ASSERT_FALSE(ui.totals.empty()) << c.name;
        EXPECT_EQ(ui.totals, std::vector<std::int32_t>(ui.totals.size(), beyond)) << c.name;
    }
}

// Adds the dialog and the history to the log and state of the base fixture, which is built first.
// The context comes last because it is made from the other members.
class FindJumpCommandTest : public FindJumpTest {
protected:
    test::ScriptedFindDialogs dialogs;
    PosixFileSystem files;
    test::TempDir dir;
    SettingsProfile profile{files, dir.file("dazedur.ini")};
    ProfileSearchHistory history{profile};
    SearchContext context{state, history, dialogs, log.settings};
};

TEST_F(FindJumpCommandTest, DialogChoosesDirectionAndFoundItemBecomesCurrent) {
    log.doc.view.current = &log[4];
    dialogs.answer(FindButton::Previous, cp932(u8"ガイド"));
    EXPECT_EQ(findJump(log.doc, context, FindDirection::Dialog), &log[2]);
    EXPECT_EQ(log.doc.view.current, &log[2]);
    // The dialog was offered がいど, the string set by the base fixture, while the answer ガイド is what
    // gets searched and stored.
    ASSERT_EQ(dialogs.jumpRequests().size(), 1u);
    EXPECT_EQ(dialogs.jumpRequests()[0].text, cp932(u8"がいど"));
    EXPECT_EQ(readSearchHistory(profile), Strings{cp932(u8"ガイド")});

    // 次検索 repeats the string without the dialog.
    EXPECT_EQ(findJump(log.doc, context, FindDirection::Previous), &log[1]);
    // The jump before made log[1] current, so this one starts there and comes back to log[2].
    EXPECT_EQ(findJump(log.doc, context, FindDirection::Next), &log[2]);
}

TEST_F(FindJumpCommandTest, CancelledDialogClearsTheStringAndNextDoesNothing) {
    dialogs.answer(FindButton::Cancel, "typed");
    EXPECT_EQ(findJump(log.doc, context, FindDirection::Dialog, cp932(u8"質問")), nullptr);
    EXPECT_EQ(dialogs.jumpRequests().at(0).text, cp932(u8"質問"));  // the selection
    EXPECT_TRUE(state.empty());
    // The cancel left an empty string, so this jump shows no progress title and no error, and the
    // current item stays log[0].
    EXPECT_EQ(findJump(log.doc, context, FindDirection::Next), nullptr);
    EXPECT_TRUE(log.ui.messages().empty());
    EXPECT_EQ(log.doc.view.current, &log[0]);
}

}  // namespace
}  // namespace kelm
