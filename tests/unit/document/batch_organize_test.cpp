/*
 * Opens logs with an organize mode set and checks what is left afterwards: the outcome, the
 * windows, the files on disk and the errors shown. The fixture writes a log of one message and
 * attaches an organizer that records its arguments and returns the result the test chose, so the
 * opener is tested apart from the organizing itself. LogEndMode then decides what happens to the
 * log. A test sets BakDir, LogoutDir and the organizer's result before it calls openForBatch.
 */
#include "document/batch_organize.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "document/batch_organizer.h"
#include "document/item_text.h"
#include "load_harness.h"

namespace kelm {
namespace {

// Copies what it is given, because the document can be destroyed with its window before openLog
// returns, and the directory arrives as a view.
class RecordingOrganizer final : public BatchOrganizer {
public:
    bool organizeBatch(LogDocument& doc, int mode, std::string_view outputDirectory) override {
        ++runs;
        // The parameter hides the field of the same name, so the field needs this->.
        this->mode = mode;
        directory = outputDirectory;
        items = doc.itemCount;
        return succeeds;
    }

    bool succeeds = true;
    int runs = 0;
    // Stays -1 until a run, so a mode of 0 would not pass for no run.
    int mode = -1;
    std::string directory;
    std::int32_t items = 0;
};

class BatchOrganizeTest : public ::testing::Test {
protected:
    // The second line matches no shape and stays in the message, so the loaded list has two nodes:
    // the message and the end node.
    BatchOrganizeTest() { log = h.dir.write("A.LOG", "M 1 one\r\nbody\n"); }

    // The context from the harness has no organizer; without the one attached here the open would
    // fail.
    OpenOutcome openForBatch(int logEndMode, int organizeMode = 1) {
        h.settings.LogEndMode = static_cast<std::int16_t>(logEndMode);
        OpenContext context = h.context();
        context.organizer = &organizer;
        return openLog(context, log, organizeMode).outcome;
    }

    bool exists(std::string_view name) { return h.files.status(h.dir.file(name)).has_value(); }

    test::LoadHarness h;
    RecordingOrganizer organizer;
    std::string log;
};

TEST_F(BatchOrganizeTest, TheLogIsOrganisedInAHiddenWindowIntoTheOutputDirectory) {
    h.settings.LogoutDir = h.dir.path() + "/out/forums";
    EXPECT_EQ(openForBatch(0, 2), OpenOutcome::Organized);
    EXPECT_EQ(organizer.runs, 1);
    // Organize mode 2 of the opener reaches the organizer as mode 1, so the two numbers must not
    // be mixed up.
    EXPECT_EQ(organizer.mode, 1);
    EXPECT_EQ(organizer.items, 2);
    EXPECT_EQ(organizer.directory, h.dir.path() + "/out/forums");
    // Neither out nor forums existed before, so both levels were created on the way to the
    // organizer.
    EXPECT_TRUE(h.files.status(organizer.directory)->isDirectory);
    // One window created and none left open means the batch window was destroyed again.
    EXPECT_EQ(h.windows.created, 1);
    EXPECT_EQ(h.windows.open(), 0u);
    EXPECT_EQ(h.dir.read("A.LOG"), "M 1 one\r\nbody\n");
}

TEST_F(BatchOrganizeTest, LogEndModeDecidesWhatBecomesOfTheLog) {
    struct Case {
        int logEndMode;
        bool bakDir;
        std::vector<std::string> present;
        std::vector<std::string> absent;
    };
    // Reading the rows: 0 keeps the log, 1 deletes it, 2 renames it to .SAV or, with a BakDir,
    // moves it there under its own name. 30 has the last digit 0 and so keeps the log.
    const std::vector<Case> cases = {
        {0, false, {"A.LOG"}, {"A.SAV"}}, {1, false, {}, {"A.LOG", "A.SAV"}},
        {2, false, {"A.SAV"}, {"A.LOG"}}, {2, true, {"bak/A.LOG"}, {"A.LOG", "A.SAV"}},
        {30, false, {"A.LOG"}, {}},  // the tens digit is for organising an open log
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.logEndMode << (c.bakDir ? " with BakDir" : ""));
        // Earlier cases delete or move their log, so each one gets a directory of its own.
        test::LoadHarness fresh;
        fresh.files.makeDirectory(fresh.dir.file("bak"));
        std::string path = fresh.dir.write("A.LOG", "M 1 one\r\nbody\n");
        // An A.SAV is already there, so the backup has to replace it; the content check below
        // tells the new file from the old.
        if (c.logEndMode == 2 && !c.bakDir) fresh.dir.write("A.SAV", "older backup");
        if (c.bakDir) fresh.settings.BakDir = fresh.dir.file("bak");
        fresh.settings.LogEndMode = static_cast<std::int16_t>(c.logEndMode);
        RecordingOrganizer organizing;
        OpenContext context = fresh.context();
        context.organizer = &organizing;
        EXPECT_EQ(openLog(context, path, 1).outcome, OpenOutcome::Organized);
        for (const std::string& name : c.present)
            EXPECT_TRUE(fresh.files.status(fresh.dir.file(name))) << name;
        for (const std::string& name : c.absent)
            EXPECT_FALSE(fresh.files.status(fresh.dir.file(name))) << name;
        if (c.logEndMode == 2 && !c.bakDir) {
            EXPECT_EQ(fresh.dir.read("A.SAV"), "M 1 one\r\nbody\n");
        }
        if (c.bakDir) {
            EXPECT_EQ(fresh.dir.read("bak/A.LOG"), "M 1 one\r\nbody\n");
        }
        EXPECT_TRUE(fresh.ui.errors().empty());
    }
}

TEST_F(BatchOrganizeTest, AFailedOrganisingLeavesTheLogAsItIs) {
    // LogEndMode 1 would delete the log after a success, so its presence shows that the end mode
    // is not applied when organizing fails.
    organizer.succeeds = false;
    EXPECT_EQ(openForBatch(1), OpenOutcome::Failed);
    EXPECT_EQ(h.windows.open(), 0u);
    EXPECT_TRUE(exists("A.LOG"));

    OpenContext context = h.context();  // no organizer at all
    h.settings.LogEndMode = 2;
    EXPECT_EQ(openLog(context, log, 1).outcome, OpenOutcome::Failed);
    EXPECT_TRUE(exists("A.LOG"));
    EXPECT_FALSE(exists("A.SAV"));
}

// The three is the LogEndMode; the organize mode stays at its default of 1. The outcome is Opened
// even when the organizer fails.
TEST_F(BatchOrganizeTest, ModeThreeKeepsTheLogOpenAndShowsIt) {
    for (bool succeeds : {true, false}) {
        organizer.succeeds = succeeds;
        ASSERT_EQ(openForBatch(3), OpenOutcome::Opened);
        // The window of the first pass stays open, so this pass's window is the last one: index 0,
        // then index 1.
        test::TestWindows::Window& window = h.windows.window(h.windows.open() - 1);
        EXPECT_FALSE(window.hidden);
        EXPECT_EQ(window.placed, 1);
        LogDocument& doc = window.document();
        EXPECT_EQ(doc.batchMode, 0);
        // Three is the two lines of the message plus one.
        EXPECT_EQ(doc.view.current, doc.firstNode);
        // The reader was given back for organising and is there again for reading.
        EXPECT_EQ(readItemText(doc, doc.firstNode, true, h.settings), 3);
    }
    EXPECT_TRUE(exists("A.LOG"));
}

// A failed backup does not change the outcome, but the log must stay, since no copy of it exists.
// The error names the target path, not the log.
TEST_F(BatchOrganizeTest, ABackupThatCannotBeWrittenKeepsTheLog) {
    h.settings.BakDir = h.dir.file("no/such/dir");
    EXPECT_EQ(openForBatch(2), OpenOutcome::Organized);
    EXPECT_TRUE(exists("A.LOG"));
    EXPECT_EQ(h.ui.errors(),
              std::vector<std::string>{h.dir.file("no/such/dir/A.LOG") + "ﾌｧｲﾙの書き込みに失敗"});
}

// Here the backup target is the log itself. Moving it by copy and delete would destroy it, so it
// stays untouched and no error is shown.
TEST_F(BatchOrganizeTest, ABackupDirectoryThatHoldsTheLogKeepsIt) {
    h.settings.BakDir = h.dir.path();
    EXPECT_EQ(openForBatch(2), OpenOutcome::Organized);
    EXPECT_EQ(h.dir.read("A.LOG"), "M 1 one\r\nbody\n");
    EXPECT_TRUE(h.ui.errors().empty());
}

TEST_F(BatchOrganizeTest, AnOutputDirectoryThatCannotBeMadeStopsOrganising) {
    // A plain file takes the place of the parent directory, so creating the output directory must
    // fail. Zero runs show that the directory is made before the organizer is called.
    h.dir.write("plain", "a file in the way");
    h.settings.LogoutDir = h.dir.file("plain/out");
    EXPECT_EQ(openForBatch(1), OpenOutcome::Failed);
    EXPECT_EQ(organizer.runs, 0);
    EXPECT_TRUE(exists("A.LOG"));
    EXPECT_EQ(h.ui.errors(),
              std::vector<std::string>{h.dir.file("plain/out") + "ﾌｧｲﾙがｵｰﾌﾟﾝできません"});
}

TEST_F(BatchOrganizeTest, AnEmptyLogIsNotOrganised) {
    // No line matches a shape, so the load yields no nodes. LogEndMode 1 would delete the log, yet
    // it stays because organizing never starts.
    log = h.dir.write("EMPTY.LOG", "nothing\n");
    EXPECT_EQ(openForBatch(1), OpenOutcome::NoLogData);
    EXPECT_EQ(organizer.runs, 0);
    EXPECT_TRUE(exists("EMPTY.LOG"));
    EXPECT_EQ(h.ui.errors(), std::vector<std::string>{log + " にはﾛｸﾞﾃﾞｰﾀがありません"});
}

}  // namespace
}  // namespace kelm
