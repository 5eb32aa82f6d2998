/*
 * Checks how the find dialogs trade data with the search state and the stored history. A request
 * is filled from both before a dialog opens, newest string first, and accepting the answer writes
 * string and options back to the state and the string to the history. The first test works on a
 * plain list of strings; the fixture's tests go through a settings profile in a temporary
 * directory.
 */
#include "views/find_dialogs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/posix_file_system.h"
#include "shell/search_history.h"
#include "support/fixtures.h"
#include "text/encoding.h"

namespace kelm {
namespace {

using test::cp932;
using Strings = std::vector<std::string>;

Strings numbered(int from, int to) {
    Strings s;
    for (int i = from; i <= to; ++i) s.push_back(std::to_string(i));
    return s;
}

TEST(SearchHistoryTest, NewestComesLastOnce) {
    struct Case {
        const char* name;
        Strings before;
        std::string added;
        Strings after;
    };
    Strings full = numbered(0, 9);
    // Ten entries make a full history. Moving "3" frees its own place, so "0" survives; only a
    // string not yet in the list pushes "0" out, as in fullDropped.
    Strings fullMoved = numbered(0, 9);
    fullMoved.erase(fullMoved.begin() + 3);
    fullMoved.push_back("3");
    Strings fullDropped = numbered(1, 9);
    fullDropped.push_back("new");
    const Case cases[] = {
        {"first", {}, "a", {"a"}},
        {"added", {"a", "b"}, "c", {"a", "b", "c"}},
        {"moved, not repeated", {"a", "b", "c"}, "b", {"a", "c", "b"}},
        {"already newest", {"a", "b"}, "b", {"a", "b"}},
        {"full drops the oldest", full, "new", fullDropped},
        {"full but moved", full, "3", fullMoved},
        {"empty changes nothing", {"a"}, "", {"a"}},
        {"kept to 40 bytes", {}, std::string(45, 'x'), {std::string(40, 'x')}},
    };
    for (const Case& c : cases) {
        Strings history = c.before;
        addToSearchHistory(history, c.added);
        EXPECT_EQ(history, c.after) << c.name;
    }
}

class FindDialogsTest : public ::testing::Test {
protected:
    Strings savedHistory() { return readSearchHistory(profile); }

    // Members are built in declaration order: the profile needs the file system and the directory,
    // and the history needs the profile.
    test::TempDir dir;
    PosixFileSystem files;
    SettingsProfile profile{files, dir.file("dazedur.ini")};
    ProfileSearchHistory history{profile};
    SearchState state;
};

TEST_F(FindDialogsTest, OpensWithTheStringOptionsAndNewestHistoryFirst) {
    writeSearchHistory(profile, Strings{"old", "new"});
    state.setText("abc");
    state.setOptions({.distinguishCase = true, .titlesOnly = true});
    FindRequest request = openFindRequest(state, history, "");
    EXPECT_EQ(request.text, "abc");
    EXPECT_TRUE(request.options.distinguishCase);
    EXPECT_TRUE(request.options.titlesOnly);
    EXPECT_EQ(request.history, (Strings{"new", "old"}));

    // A selection of the content screen replaces the string, 38 bytes at most and never half a
    // character.
    std::string selection = std::string(37, 'x') + cp932(u8"ガ");
    // The two-byte ガ fills bytes 38 and 39. A cut at 38 would keep only its lead byte, so the
    // whole character goes and 37 bytes remain.
    request = openFindRequest(state, history, selection);
    EXPECT_EQ(request.text, std::string(37, 'x'));
    EXPECT_EQ(state.text(), std::string(37, 'x'));
}

TEST_F(FindDialogsTest, JumpButtonsTakeOverStringOptionsAndHistory) {
    // Set beforehand because the answer below does not name a narrowType; Or must still be there
    // after the accept.
    state.setOptions({.narrowType = NarrowType::Or});
    SearchOptions chosen{.distinguishCase = true, .distinguishWidth = true, .titlesOnly = true};
    std::optional<FindDirection> direction =
        acceptFindDialog(state, history, {FindButton::Previous, cp932(u8"ガイド"), chosen});
    EXPECT_EQ(direction, FindDirection::Previous);
    EXPECT_EQ(state.text(), cp932(u8"ガイド"));
    EXPECT_TRUE(state.options().distinguishCase);
    EXPECT_TRUE(state.options().distinguishWidth);
    EXPECT_TRUE(state.options().titlesOnly);
    EXPECT_EQ(state.options().narrowType, NarrowType::Or);  // not a choice of this dialog
    EXPECT_FALSE(state.pattern().empty());

    EXPECT_EQ(acceptFindDialog(state, history, {FindButton::Next, "abc", {}}), FindDirection::Next);
    // Repeating ガイド moves it behind "abc" instead of adding a third entry.
    EXPECT_EQ(acceptFindDialog(state, history, {FindButton::Next, cp932(u8"ガイド"), {}}),
              FindDirection::Next);
    EXPECT_EQ(savedHistory(), (Strings{"abc", cp932(u8"ガイド")}));
}

TEST_F(FindDialogsTest, EmptyStringOrCancelEndsWithoutSearchAndClearsTheString) {
    writeSearchHistory(profile, Strings{"kept"});
    for (FindButton button : {FindButton::Next, FindButton::Cancel}) {
        state.setText("abc");
        // Cancel comes with a typed string, so there the button alone decides; Next ends without a
        // search because its string is empty. Neither string may reach the history.
        std::string text = button == FindButton::Cancel ? "typed" : "";
        EXPECT_EQ(acceptFindDialog(state, history, {button, text, {}}), std::nullopt);
        EXPECT_TRUE(state.empty());
        EXPECT_TRUE(state.pattern().empty());  // the highlighting ends
    }
    state.setText("abc");
    EXPECT_FALSE(acceptFindNarrowDialog(state, history, {FindButton::Cancel, "typed", {}}));
    EXPECT_TRUE(state.empty());
    EXPECT_EQ(savedHistory(), Strings{"kept"});
}

TEST_F(FindDialogsTest, NarrowOkTakesTheTypeButNotTitlesOnly) {
    // The answer below does not set titlesOnly, and the accept has to leave the state's own value
    // in place. The jump dialog does the reverse: it takes titlesOnly and leaves narrowType.
    state.setOptions({.titlesOnly = true});
    EXPECT_TRUE(acceptFindNarrowDialog(
        state, history,
        {FindButton::Ok, "abc", {.distinguishCase = true, .narrowType = NarrowType::Content}}));
    EXPECT_TRUE(state.options().distinguishCase);
    EXPECT_TRUE(state.options().titlesOnly);
    EXPECT_EQ(state.options().narrowType, NarrowType::Content);
    EXPECT_EQ(savedHistory(), Strings{"abc"});
    EXPECT_FALSE(acceptFindNarrowDialog(state, history, {FindButton::Ok, "", {}}));
}

}  // namespace
}  // namespace kelm
