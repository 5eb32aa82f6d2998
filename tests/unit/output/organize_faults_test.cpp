// What log organizing does when a file cannot be opened or written: "ErrFileDlg" asks, and a
// batch run that did not end cleanly leaves its log where it was.

#include <gtest/gtest.h>

#include <filesystem>

#include <string>
#include <vector>

#include "organize_harness.h"
#include "output/log_organizer.h"
#include "support/failing_file_system.h"

namespace kelm {
namespace {

using test::OrganizeHarness;
using test::utf8;

const std::string kFirstLineOf43 =
    utf8(u8"00043/00045 ABC01234  山田　太郎          プリンタが動きません\r\n");
const std::string kFirstLineOf44 =
    utf8(u8"00044/00045 DEF05678  鈴木　花子          Re:プリンタが動きません\r\n");
const std::string kFirstLineOf46 = utf8(u8"00046/00049 GHI09012  佐藤　一郎          桜の便り\r\n");

void coarseByForum(OrganizeHarness& h) {
    h.coarse(kKindForumMessage, "$F/MES.LOG");
    h.coarse(0, "");
}

TEST(OrganizeFaults, ADirectoryThatCannotBeMadeIsAskedAboutAndTheLogKept) {
    struct Case {
        const char* what;
        int logEndMode;
        bool stop;
        std::vector<std::string> asked;  // under out/
        bool fgameFiled;
    };
    // FSAMPLE holds three messages: each is asked about again after a skip.
    const std::vector<Case> cases = {
        {"skip", 1, false, {"FSAMPLE/MES.LOG", "FSAMPLE/MES.LOG", "FSAMPLE/MES.LOG"}, true},
        {"stop", 2, true, {"FSAMPLE/MES.LOG"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OrganizeHarness h;
        coarseByForum(h);
        std::filesystem::create_directories(h.out);
        h.dir.write("out/FSAMPLE", "a file in the way");
        for (std::size_t i = 0; i < c.asked.size(); ++i) {
            if (c.stop)
                h.failures.stop();
            else
                h.failures.skip();
        }
        EXPECT_EQ(h.openForBatch("output/two_forums.log", c.logEndMode), OpenOutcome::Failed);
        std::vector<std::string> asked;
        for (const std::string& name : c.asked) asked.push_back(h.outFile(name));
        EXPECT_EQ(h.failures.asked, asked);
        EXPECT_EQ(h.outExists("FGAME/MES.LOG"), c.fgameFiled);
        EXPECT_TRUE(h.logExists()) << "a run that did not end cleanly keeps its log";
        EXPECT_FALSE(std::filesystem::exists(h.dir.file("DAY.SAV")));
    }
}

TEST(OrganizeFaults, ARetryUnderAnotherNameTakesTheFailedNamesItems) {
    OrganizeHarness h;
    coarseByForum(h);
    std::filesystem::create_directories(h.out);
    h.dir.write("out/FSAMPLE", "a file in the way");
    h.failures.retry(h.outFile("SAMPLE2/MES.LOG"));
    h.failures.retry(h.outFile("SAMPLE3/MES.LOG"));
    // A clean run: every item went somewhere the person chose.
    EXPECT_EQ(h.openForBatch("output/two_forums.log", 1), OpenOutcome::Organized);
    // Message 44 follows 43 while the file opened for it stays open; the room heading
    // before 46 closes it, and 46 tries the failed name again.
    EXPECT_EQ(h.failures.asked, std::vector<std::string>(2, h.outFile("FSAMPLE/MES.LOG")));
    EXPECT_EQ(h.outText("SAMPLE2/MES.LOG").find(kFirstLineOf43), 0u);
    EXPECT_NE(h.outText("SAMPLE2/MES.LOG").find(kFirstLineOf44), std::string::npos);
    EXPECT_EQ(h.outText("SAMPLE3/MES.LOG").find(kFirstLineOf46), 0u);
    EXPECT_FALSE(h.logExists()) << "LogEndMode 1 deletes a log organized cleanly";
}

TEST(OrganizeFaults, AWriteFailureIsRetriedWithTheWholeItemInTheNewFile) {
    struct Case {
        const char* what;
        FailedOutputChoice answer;
        // Message 44 follows 43 into the file opened for it; the room heading before 46
        // closes that file, so 46 meets the full disk again.
        int asked;
        OpenOutcome outcome;
    };
    const std::vector<Case> cases = {
        {"retry", FailedOutputChoice::Retry, 2, OpenOutcome::Organized},
        {"skip", FailedOutputChoice::Skip, 3, OpenOutcome::Failed},
        {"stop", FailedOutputChoice::Stop, 1, OpenOutcome::Failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The disk fills up 60 bytes into each message.
        test::FailingFileSystem files(60);
        OrganizeHarness h(files);
        files.onlyFor(h.outFile("FSAMPLE/MES.LOG"));
        coarseByForum(h);
        for (int i = 0; i < c.asked; ++i) {
            if (c.answer == FailedOutputChoice::Retry) h.failures.retry(h.outFile("RETRY.LOG"));
            if (c.answer == FailedOutputChoice::Skip) h.failures.skip();
            if (c.answer == FailedOutputChoice::Stop) h.failures.stop();
        }
        EXPECT_EQ(h.openForBatch("output/two_forums.log", 1), c.outcome);
        EXPECT_EQ(h.failures.asked, std::vector<std::string>(static_cast<std::size_t>(c.asked),
                                                             h.outFile("FSAMPLE/MES.LOG")));
        EXPECT_EQ(h.logExists(), c.outcome != OpenOutcome::Organized)
            << "only a clean run lets LogEndMode delete the log";
        EXPECT_EQ(h.outExists("FGAME/MES.LOG"), c.answer != FailedOutputChoice::Stop);
        if (c.answer == FailedOutputChoice::Retry) {
            const std::string retried = h.outText("RETRY.LOG");
            EXPECT_EQ(retried.find(kFirstLineOf43), 0u) << "the whole item, from its first line";
            EXPECT_NE(retried.find(kFirstLineOf44), std::string::npos);
            EXPECT_NE(retried.find(kFirstLineOf46), std::string::npos);
        }
        EXPECT_TRUE(h.ui.errors().empty()) << "the dialog says it; no error box besides";
    }
}

}  // namespace
}  // namespace kelm
