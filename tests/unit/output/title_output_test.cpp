/*
 * Runs writeTitleList on a four-row log, a heading and three further rows, with scripted dialogs
 * and a recording printer, then compares the bytes that came out. The harness queues the dialog's
 * answer before the call, since it has to be there when the function asks. One test writes a file,
 * first from the whole log and then from a selection; the other sends the list to the printer.
 */
#include "output/title_output.h"

#include <gtest/gtest.h>

#include <string>

#include "output_doubles.h"
#include "platform/posix_temporary_files.h"
#include "support/recording_launcher.h"
#include "text/sjis.h"
#include "unit/views/built_log.h"

namespace kelm {
namespace {

struct TitleHarness {
    TitleHarness()
        : log({{.kind = kKindRoomHeading, .title = u8"Room"},
               {.title = u8"one"},
               {.title = u8"two"},
               {.title = u8"three"}}) {
        log.doc.arrangeCursor = log.doc.firstNode;
        copyBounded(environment.titleOutput, sizeof environment.titleOutput, "Titles of $f");
    }
    int write(std::string name) {
        dialogs.choose(std::move(name));
        return writeTitleList(log.doc, services, choices);
    }

    test::BuiltLog log;
    EnvironmentTables environment;
    test::ScriptedOutputDialogs dialogs;
    test::RecordingLauncher launcher;
    test::RecordingTextPrinter printer;
    PosixTemporaryFiles temporaryFiles{log.dir.path()};
    // Members are initialised in declaration order, so this has to follow the log, tables and
    // doubles it is built from.
    ItemOutputServices services{log.settings, environment, dialogs,
                                launcher,     printer,     temporaryFiles};
    OutputChoices choices;
};

TEST(TitleOutput, ListedTitlesFollowTheTitleLine) {
    TitleHarness h;
    const std::string out = h.log.dir.file("titles.txt");
    const std::string logName(h.log.doc.filePath);
    EXPECT_EQ(h.write(out), 1);
    EXPECT_EQ(h.log.dir.read("titles.txt"),
              "Titles of " + logName + "\r\nRoom\r\none\r\ntwo\r\nthree\r\n");
    EXPECT_EQ(h.choices.titleProposal, out);
    EXPECT_EQ(h.dialogs.requests.back().operation, OutputOperation::Titles);

    // With a selection only its titles, unselected unless the selection is kept.
    for (std::int16_t keep : {0, 2}) {
        h.log.settings.SakujyoMode = keep;
        // Set anew on each pass, because the pass with keep 0 ends with the selection dropped.
        h.log[2].flags |= NodeFlag::Selected;
        h.log.doc.selectedCount = 1;
        h.log[3].seqNo = 0;  // not listed
        h.log[3].flags |= NodeFlag::Selected;
        h.dialogs.answer({true, out, true, true, false});
        EXPECT_EQ(writeTitleList(h.log.doc, h.services, h.choices), 1);
        EXPECT_EQ(h.log.dir.read("titles.txt"), "Titles of " + logName + "\r\ntwo\r\n");
        EXPECT_EQ(h.log.doc.selectedCount, keep == 0 ? 0 : 1);
    }
}

TEST(TitleOutput, PrtPrintsTheTitlesAndKeepsTheProposal) {
    TitleHarness h;
    h.choices.titleProposal = "kept";
    // An empty template leaves out the title line, so the printed bytes start at Room.
    h.environment.titleOutput[0] = '\0';
    EXPECT_EQ(h.write("PRT"), 1);
    ASSERT_EQ(h.printer.printed.size(), 1u);
    EXPECT_EQ(h.printer.printed[0].bytes, "Room\r\none\r\ntwo\r\nthree\r\n");
    // The printed file is gone once the call returns; only the bytes kept by the double can be
    // checked.
    EXPECT_FALSE(h.log.files.status(h.printer.printed[0].path));
    EXPECT_EQ(h.choices.titleProposal, "kept");

    h.dialogs.answer({});
    EXPECT_EQ(writeTitleList(h.log.doc, h.services, h.choices), 0);
}

}  // namespace
}  // namespace kelm
