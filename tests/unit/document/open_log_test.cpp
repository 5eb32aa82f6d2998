/*
 * Opens logs through openLog and openChosenFiles and checks the outcome, the windows left open,
 * the document behind them and the messages shown. LoadHarness supplies the files, settings,
 * dialogs and windows; windows.created counts the windows made and windows.open() those still
 * there, so a gap between the two means that a load without success closed its window again.
 * Settings, answers and cancel points have to be set before the open call, since the whole load
 * runs inside it.
 */
#include "document/open_log.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "document/log_window.h"
#include "load_harness.h"
#include "support/failing_file_system.h"

namespace kelm {
namespace {

using test::kindsOf;
using test::nodesOf;

class OpenLogTest : public ::testing::Test {
protected:
    OpenResult open(std::string_view path, int organizeMode = 0) {
        return openLog(h.context(), path, organizeMode);
    }

    test::LoadHarness h;
};

TEST_F(OpenLogTest, OpensAWindowOnTheLoadedLog) {
    h.settings.Tagmode = 1;
    h.settings.Writemode = 3;
    std::string path = h.writeLines("a.log", {"H forum", "M 1 one", "M 2 two"});
    OpenResult r = open(path);

    ASSERT_EQ(r.outcome, OpenOutcome::Opened);
    ASSERT_EQ(h.windows.open(), 1u);
    test::TestWindows::Window& window = h.windows.window(0);
    EXPECT_EQ(r.window, &window);
    EXPECT_FALSE(window.hidden);
    EXPECT_EQ(window.placed, 1);
    EXPECT_EQ(window.title, h.paths.shortened(path, 50));
    LogDocument& doc = window.document();
    EXPECT_STREQ(doc.filePath, path.c_str());
    EXPECT_STREQ(doc.fileName, "a.log");
    EXPECT_EQ(doc.fileCount, 1);
    EXPECT_EQ(doc.multiFile, 0);
    EXPECT_EQ(doc.readOnly, 1);
    EXPECT_EQ(doc.unreadMode, 1);
    EXPECT_EQ(doc.batchMode, 0);
    EXPECT_EQ(doc.displayMode, 6);
    EXPECT_EQ(doc.loadState, 2);
    EXPECT_GT(doc.fileStamp[1], 0);
    EXPECT_EQ(kindsOf(doc), (std::vector<int>{kKindForumHeading, kKindForumMessage,
                                              kKindForumMessage, kKindEnd}));
    EXPECT_EQ(doc.view.current, doc.firstNode->next);  // the first unread item
    // titleTop is one less than the number of the current item, which is second in the list here:
    // 2 gives 1.
    EXPECT_EQ(doc.view.titleTop, doc.view.current->seqNo - 1);
    EXPECT_TRUE(h.ui.errors().empty());
}

TEST_F(OpenLogTest, PathsAreMadeAbsoluteAndNeverCut) {
    std::string path = h.writeLines("a.log", {"M 1 one"});
    // This test makes no sub directory, so the dot segments have to be resolved from the text of
    // the path and not by walking the disk.
    std::string winding = h.dir.path() + "/./sub/../a.log";
    ASSERT_EQ(open(winding).outcome, OpenOutcome::Opened);
    EXPECT_STREQ(h.windows.window(0).document().filePath, path.c_str());

    std::string tooLong = h.dir.path() + "/" + std::string(200, 'n') + ".log";
    EXPECT_EQ(open(tooLong).outcome, OpenOutcome::Failed);
    EXPECT_EQ(h.ui.errors(), std::vector<std::string>{tooLong + "ﾌｧｲﾙがｵｰﾌﾟﾝできません"});
    // Still the 1 from the first open: a path that is too long is refused before a window is made,
    // and its message carries no second line with a reason.
    EXPECT_EQ(h.windows.created, 1);
}

// A log named in CP932 on disk opens under the name the directory lists, and its window is
// titled as a person reads the name.
TEST_F(OpenLogTest, ALogWhoseNameIsNotUtf8Opens) {
    h.dir.writeNative(test::cp932(u8"日記.log"), "M 1 one\n");
    // The path is built from the name as the directory lists it, because the raw CP932 bytes
    // written above are not what the rest of the program is given.
    std::vector<DirectoryEntry> entries = h.files.list(h.dir.path());
    ASSERT_EQ(entries.size(), 1u);
    const std::string path = h.dir.path() + "/" + entries[0].name;
    ASSERT_EQ(open(path).outcome, OpenOutcome::Opened) << testing::PrintToString(h.ui.errors());
    EXPECT_STREQ(h.windows.window(0).document().filePath, path.c_str());
    EXPECT_EQ(h.windows.window(0).title, h.dir.path() + "/日記.log");
}

TEST_F(OpenLogTest, ALogOpenElsewhereIsOpenedAgainOnlyWhenThePersonAgrees) {
    std::string path = h.writeLines("a.log", {"M 1 one"});
    // Makes the instance check find this path in use, which is what brings up the question.
    h.instances.openPaths.insert(path);
    std::string question = path + " は既にKELM/Winで読み込まれています。構わずに読み込みますか？";

    h.ui.answer(false);
    EXPECT_EQ(open(path).outcome, OpenOutcome::Declined);
    // The question comes before the window, so declining leaves nothing to close.
    EXPECT_EQ(h.windows.created, 0);

    h.ui.answer(true);
    EXPECT_EQ(open(path).outcome, OpenOutcome::Opened);
    // Asked on each of the two opens: the first answer is not remembered.
    EXPECT_EQ(h.ui.questions(), (std::vector<std::string>{question, question}));
}

// The message names the file and, on its second line, says why it could not be opened.
TEST_F(OpenLogTest, AFileThatCannotBeOpenedClosesItsWindow) {
    test::UnreadableFileSystem unreadable;
    struct Case {
        std::string path;
        // A reference, so that each case can bring its own file system: the first two fail on the
        // ordinary one, the third on one that refuses a file that does exist.
        FileSystem& files;
        std::string reason;
    } cases[] = {
        {h.dir.file("missing.log"), h.files, std::strerror(ENOENT)},
        {h.dir.path(), h.files, "通常のﾌｧｲﾙではありません"},
        {h.writeLines("a.log", {"M 1 one"}), unreadable, std::strerror(EACCES)},
    };
    for (const Case& c : cases) {
        test::LoadHarness fresh;
        // Only the file system is exchanged. The dialogs, paths and clock stay those of the fresh
        // harness, so the message of one case cannot mix with that of another.
        Platform platform{fresh.ui, c.files, fresh.paths, fresh.clock};
        OpenContext context = fresh.context();
        OpenContext withFiles{platform, fresh.instances, fresh.windows, fresh.settings,
                              context.recognizers};
        EXPECT_EQ(openLog(withFiles, c.path).outcome, OpenOutcome::Failed) << c.path;
        EXPECT_EQ(fresh.windows.created, 1);
        // Created but no longer open: the window is made before the file is opened and has to be
        // taken away on failure.
        EXPECT_EQ(fresh.windows.open(), 0u);
        EXPECT_EQ(fresh.ui.errors(),
                  std::vector<std::string>{c.path + "ﾌｧｲﾙがｵｰﾌﾟﾝできません\n" + c.reason});
    }
}

TEST_F(OpenLogTest, ALogWithoutItemsOpensNothingAndSaysSoWhenEndModeAsks) {
    for (int endMode : {1, 0}) {
        // A file of no bytes and a file of lines in which no item is recognized must end the same
        // way.
        for (std::string bytes : {"", "just text\nand more\n"}) {
            test::LoadHarness fresh;
            fresh.settings.EndMode = static_cast<std::int16_t>(endMode);
            std::string path = fresh.dir.write("empty.log", bytes);
            EXPECT_EQ(openLog(fresh.context(), path).outcome, OpenOutcome::NoLogData);
            EXPECT_EQ(fresh.windows.created, 1);
            EXPECT_EQ(fresh.windows.open(), 0u);
            std::vector<std::string> expected;
            // EndMode decides only about the message; the outcome and the closed window are the
            // same for 1 and 0.
            if (endMode) expected.push_back(path + " にはﾛｸﾞﾃﾞｰﾀがありません");
            EXPECT_EQ(fresh.ui.errors(), expected);
        }
    }
}

TEST_F(OpenLogTest, ACancelledLoadOpensNothingAndStopsTheRemainingChosenFiles) {
    ChosenFiles chosen;
    // Enough lines for the load to report progress more than once, which gives the cancel a point
    // inside the second file to strike.
    std::vector<std::string> lines(500, "M 1 x");
    for (std::string name : {"a.log", "b.log", "c.log"})
        chosen.insert({h.writeLines(name, lines), name, 0}, ChosenFiles::kAsChosen);
    h.ui.cancelAtAdvance(4);  // a: 2 advances and the close; b: its first advance

    std::vector<OpenResult> results = openChosenFiles(h.context(), chosen, false, 0);
    // The cancelled file still gets its result, but c.log gets none, as it is not tried after the
    // cancel.
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].outcome, OpenOutcome::Opened);
    EXPECT_EQ(results[1].outcome, OpenOutcome::Cancelled);
    EXPECT_EQ(results[1].window, nullptr);
    EXPECT_EQ(h.windows.created, 2);
    ASSERT_EQ(h.windows.open(), 1u);
    EXPECT_STREQ(h.windows.window(0).document().fileName, "a.log");
}

TEST_F(OpenLogTest, ChosenFilesOpenOneByOneUnlessAnotherInstanceTakesThem) {
    ChosenFiles chosen;
    for (std::string name : {"a.log", "b.log", "c.log"})
        chosen.insert({h.writeLines(name, {"M 1 " + name}), name, 0}, ChosenFiles::kAsChosen);
    std::vector<std::string> offered;
    auto handOver = [&](std::string_view path) {
        offered.emplace_back(path);
        // Returning true means that the other instance took the file, so this one must not load
        // it.
        return h.paths.fileName(path) == "b.log";
    };

    std::vector<OpenResult> results = openChosenFiles(h.context(), chosen, false, 0, handOver);
    EXPECT_EQ(offered.size(), 3u);
    // All three files are offered, but the one handed over leaves neither a result nor a window,
    // so the results can be fewer than the chosen files.
    ASSERT_EQ(results.size(), 2u);
    ASSERT_EQ(h.windows.open(), 2u);
    EXPECT_STREQ(h.windows.window(0).document().fileName, "a.log");
    EXPECT_STREQ(h.windows.window(1).document().fileName, "c.log");
}

TEST_F(OpenLogTest, OneDocumentChoiceReadsEveryChosenFile) {
    ChosenFiles chosen;
    // Inserted out of order on purpose: the name order of the collection decides the order of
    // reading, and with it which file gives the window its title.
    for (std::string name : {"c.log", "a.log", "b.log"})
        chosen.insert({h.writeLines(name, {"H " + name, "M 1 " + name}), name, 0},
                      ChosenFiles::kNameAscending);

    std::vector<OpenResult> results = openChosenFiles(h.context(), chosen, true, 2);
    ASSERT_EQ(results.size(), 1u);
    ASSERT_EQ(results[0].outcome, OpenOutcome::Opened);
    LogDocument& doc = results[0].window->document();
    EXPECT_EQ(doc.multiFile, 1);
    EXPECT_EQ(doc.fileCount, 3);
    EXPECT_EQ(doc.batchMode, 0);
    EXPECT_EQ(h.windows.window(0).title, h.paths.shortened(h.dir.file("a.log"), 50));
    std::vector<std::string> headings;
    for (const TitleNode* n : nodesOf(doc))
        if (n->kind == kKindForumHeading) headings.push_back(n->title);
    EXPECT_EQ(headings, (std::vector<std::string>{"a.log", "b.log", "c.log"}));
}

TEST_F(OpenLogTest, NoRecognizerNoLoad) {
    std::string path = h.writeLines("a.log", {"M 1 one"});
    OpenContext context = h.context();
    // An empty pointer from the factory is answered like a failed allocation, with the same
    // message and no window left behind.
    context.recognizers = [](LogDocument&, LoaderState&) {
        return std::unique_ptr<LineRecognizer>();
    };
    EXPECT_EQ(openLog(context, path).outcome, OpenOutcome::Failed);
    EXPECT_EQ(h.windows.open(), 0u);
    EXPECT_EQ(h.ui.errors(), std::vector<std::string>{"メモリ獲得に失敗"});
}

}  // namespace
}  // namespace kelm
