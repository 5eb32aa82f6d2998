/*
 * Opens logs through the load harness, changes either the document or the files on disk, and
 * reloads the window. A reload closes the window and opens its log or the remaining files of its
 * list, so the tests look at the new document, the count of open windows, the questions asked and
 * the file history.
 */
#include "shell/reload.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "unit/document/load_harness.h"

namespace kelm {
namespace {

using test::LoadHarness;

// Keeps only the paths offered to the file history and drops all other writes, so a test can see
// which logs the closing half of a reload recorded.
class NoProfile final : public ClosingProfile {
public:
    void addToFileHistory(std::string_view path) override { history.emplace_back(path); }
    void fileHistoryChanged() override {}
    void writeLine(std::int16_t) override {}
    void writeKeta(std::int16_t) override {}
    void writeWindowMdi(const WindowPlacement&) override {}
    std::vector<std::string> history;
};

std::vector<std::string> titlesOf(const LogDocument& doc) {
    std::vector<std::string> titles;
    // The list is closed by a node of kind kKindEnd, which must not count as a title; the null
    // test covers a document without nodes.
    for (const TitleNode* n = doc.firstNode; n != nullptr && n->kind != kKindEnd; n = n->next)
        titles.emplace_back(n->title);
    return titles;
}

TEST(ReloadTest, ClosesAndOpensTheSameLogAgain) {
    LoadHarness h;
    h.settings.EndMode = 1;
    h.settings.SakujyoMode = 1;
    h.settings.EditMode = 0;
    const std::string path = h.writeLines("FOO.LOG", {"H room", "M 1 first", "M 2 second"});
    OpenResult opened = openLog(h.context(), path);
    ASSERT_EQ(opened.outcome, OpenOutcome::Opened);
    LogDocument& doc = opened.window->document();
    // The first node is "room" and the second "first", so this marks "second". The flag is set
    // directly, which is why deletedCount is adjusted by hand on the next line.
    doc.firstNode->next->next->flags |= NodeFlag::Deleted;
    doc.deletedCount = 1;
    h.ui.answer(true);  // rewrite on reloading
    NoProfile profile;
    // The old window is closed in here, so the checks that follow use result.opened.window and no
    // longer touch opened or doc.
    ReloadResult result = reloadLog(*opened.window, h.context(), {}, profile);
    ASSERT_EQ(result.outcome, ReloadResult::Outcome::Reopened);
    ASSERT_EQ(result.opened.outcome, OpenOutcome::Opened);
    EXPECT_EQ(h.windows.open(), 1u);
    // "second" is gone after reading the file again, which shows that the rewrite took place
    // before the log was reopened.
    EXPECT_EQ(titlesOf(result.opened.window->document()),
              (std::vector<std::string>{"room", "first"}));
    EXPECT_EQ(h.ui.questions(),
              std::vector<std::string>{"FOO.LOG ﾛｸﾞﾌｧｲﾙは読み直しで修正してもいいですか"});
    EXPECT_EQ(profile.history, std::vector<std::string>{path});
}

TEST(ReloadTest, OpensTheFilesOfAListThatStillExist) {
    LoadHarness h;
    h.settings.EndMode = 1;
    const std::string a = h.writeLines("A.LOG", {"H one", "M 1 first"});
    const std::string b = h.writeLines("B.LOG", {"H two", "M 2 second"});
    const std::string c = h.writeLines("C.LOG", {"H three", "M 3 third"});
    OpenResult opened = openListDocument(h.context(), {a, b, c});
    ASSERT_EQ(opened.outcome, OpenOutcome::Opened);
    // The file vanishes only after the list was opened, so the reload has to notice it. The other
    // two keep their order, and with nothing marked as deleted no question is asked.
    h.files.remove(b);
    NoProfile profile;
    ReloadResult result = reloadLog(*opened.window, h.context(), {}, profile);
    ASSERT_EQ(result.outcome, ReloadResult::Outcome::Reopened);
    ASSERT_EQ(result.opened.outcome, OpenOutcome::Opened);
    const LogDocument& doc = result.opened.window->document();
    EXPECT_EQ(doc.fileNames, (std::vector<std::string>{a, c}));
    EXPECT_TRUE(h.ui.questions().empty());
}

TEST(ReloadTest, KeepsTheWindowWhenNoFileOfTheListIsLeft) {
    LoadHarness h;
    const std::string a = h.writeLines("A.LOG", {"H one", "M 1 first"});
    const std::string b = h.writeLines("B.LOG", {"H two", "M 2 second"});
    OpenResult opened = openListDocument(h.context(), {a, b});
    ASSERT_EQ(opened.outcome, OpenOutcome::Opened);
    h.files.remove(a);
    h.files.remove(b);
    NoProfile profile;
    ReloadResult result = reloadLog(*opened.window, h.context(), {}, profile);
    // With no file to open the window is not closed: it still counts as open, and nothing reached
    // the file history.
    EXPECT_EQ(result.outcome, ReloadResult::Outcome::NothingLeft);
    EXPECT_EQ(h.windows.open(), 1u);
    EXPECT_TRUE(profile.history.empty());
}

}  // namespace
}  // namespace kelm
