#include "output/item_output.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "output/copy_command.h"
#include "output_doubles.h"
#include "platform/posix_temporary_files.h"
#include "support/failing_file_system.h"
#include "support/recording_launcher.h"
#include "text/sjis.h"
#include "unit/views/built_log.h"

namespace kelm {
namespace {

using test::LogRow;

// Two rooms; the second message answers the first.
std::vector<LogRow> roomRows() {
    return {
        {.kind = kKindRoomHeading, .title = u8"Room A", .text = u8""},
        {.msgNo = 1, .title = u8"t1", .text = u8"b1"},
        {.msgNo = 2, .commentTo = 1, .title = u8"t2", .text = u8"b2"},
        {.kind = kKindRoomHeading, .title = u8"Room B", .text = u8""},
        {.msgNo = 3, .title = u8"t3", .text = u8"b3"},
    };
}

constexpr std::size_t kItems[] = {1, 2, 4};

// A copy or cut over roomRows with everything it works with recorded.
struct CopyHarness {
    explicit CopyHarness(FileSystem* files = nullptr) : log(roomRows(), nullptr, files) {
        log[2].depth = 1;
        log.doc.view.current = &log[1];
        EXPECT_EQ(log.doc.reader.open(log.doc.filePath), 0);
    }

    void setTexts(std::string_view header, std::string_view footer, std::string_view command = "") {
        copyBounded(environment.copy.header, sizeof environment.copy.header, header);
        copyBounded(environment.copy.footer, sizeof environment.copy.footer, footer);
        copyBounded(environment.copy.command, sizeof environment.copy.command, command);
    }
    void selectItems() {
        for (std::size_t i : kItems) {
            log[i].flags |= NodeFlag::Selected;
            ++log.doc.selectedCount;
        }
    }
    int copy(std::string_view name, bool cut = false) {
        dialogs.choose(std::string(name));
        return copyOrCutItems(log.doc, cut, services, choices);
    }
    std::vector<bool> deleted() {
        std::vector<bool> marks;
        for (std::size_t i : kItems) marks.push_back((log[i].flags & NodeFlag::Deleted) != 0);
        return marks;
    }

    test::BuiltLog log;
    EnvironmentTables environment;
    test::ScriptedOutputDialogs dialogs;
    test::RecordingLauncher launcher;
    test::RecordingTextPrinter printer;
    PosixTemporaryFiles temporaryFiles{log.dir.path()};
    ItemOutputServices services{log.settings, environment, dialogs,
                                launcher,     printer,     temporaryFiles};
    OutputChoices choices;
};

TEST(ItemOutput, HeadersAndFootersFollowTheirTemplates) {
    struct Case {
        const char* header;
        const char* footer;
        std::string expected;
    };
    const Case cases[] = {
        {"== $O", "end", "== Room A\r\nt1\r\nb1\r\nt2\r\nb2\r\n== Room B\r\nt3\r\nb3\r\nend\r\n"},
        {"$o-- $c", "", "-- 1\r\nt1\r\nb1\r\nt2\r\nb2\r\n-- 3\r\nt3\r\nb3\r\n"},
        {"[$U$c]", "end", "[1]\r\nt1\r\nb1\r\n[2]\r\nt2\r\nb2\r\n[3]\r\nt3\r\nb3\r\nend\r\n"},
        {"once", "<$U$c>", "once\r\nt1\r\nb1\r\n<1>\r\nt2\r\nb2\r\n<2>\r\nt3\r\nb3\r\n<3>\r\n"},
        // "$O" is only looked for; "$o" wins only at the start.
        {"$o$O", "", "Room A\r\nt1\r\nb1\r\nt2\r\nb2\r\nRoom B\r\nt3\r\nb3\r\n"},
    };
    for (bool cut : {false, true}) {
        for (const Case& c : cases) {
            CopyHarness h;
            h.setTexts(c.header, c.footer);
            h.selectItems();
            EXPECT_EQ(h.copy(h.log.dir.file("out.txt"), cut), 1) << c.header;
            EXPECT_EQ(h.log.dir.read("out.txt"), c.expected) << c.header << " cut " << cut;
            EXPECT_EQ(h.deleted(), std::vector<bool>(3, cut)) << c.header;
            EXPECT_EQ(h.log.doc.deletedCount, cut ? 3 : 0);
            EXPECT_EQ(h.log.doc.selectedCount, 0);
            EXPECT_EQ(h.choices.proposal, h.log.dir.file("out.txt"));
        }
    }
}

TEST(ItemOutput, TheCommandStartsOnTheNewTextAsItsOwnArguments) {
    CopyHarness h;
    h.setTexts("", "", "view $f +$l");
    h.selectItems();
    h.log.dir.write("out.txt", "a\r\nb\r\n\x1a");
    EXPECT_EQ(h.copy(h.log.dir.file("out.txt")), 1);
    EXPECT_EQ(h.log.dir.read("out.txt"), "a\r\nb\r\nt1\r\nb1\r\nt2\r\nb2\r\nt3\r\nb3\r\n");
    ASSERT_EQ(h.launcher.launches().size(), 1u);
    EXPECT_EQ(h.launcher.launches()[0].arguments,
              (std::vector<std::string>{"view", h.log.dir.file("out.txt"), "+3"}));
    EXPECT_EQ(h.launcher.launches()[0].wait, LaunchWait::Wait);

    // Overwritten, the new text starts the file; a path with blanks and ";" stays one word.
    const std::string odd = h.log.dir.file("a b;rm x/c/d/out.txt");
    h.log.dir.write("a b;rm x/c/d/out.txt", "old\r\n");
    h.selectItems();
    h.dialogs.answer({true, odd, true, true, false});
    EXPECT_EQ(copyOrCutItems(h.log.doc, false, h.services, h.choices), 1);
    EXPECT_EQ(h.log.settings.AddMode, 1);
    EXPECT_EQ(h.log.dir.read("a b;rm x/c/d/out.txt"), "t1\r\nb1\r\nt2\r\nb2\r\nt3\r\nb3\r\n");
    EXPECT_EQ(h.launcher.launches().back().arguments,
              (std::vector<std::string>{"view", odd, "+1"}));
}

TEST(ItemOutput, AFileBelowMissingDirectoriesIsMade) {
    CopyHarness h;
    h.setTexts("", "");
    EXPECT_EQ(h.copy(h.log.dir.file("x/y/z/out.txt")), 2);
    EXPECT_EQ(h.log.dir.read("x/y/z/out.txt"), "t1\r\nb1\r\n");
}

TEST(ItemOutput, AFailedWriteStopsWithWhatWasWritten) {
    test::FailingFileSystem failing(12);
    CopyHarness h(&failing);
    h.setTexts("head", "foot", "view $f");
    h.selectItems();
    EXPECT_EQ(h.copy(h.log.dir.file("out.txt"), true), 1);
    EXPECT_EQ(h.log.dir.read("out.txt"), "head\r\nt1\r\nb1");
    EXPECT_EQ(h.log.ui.errors(),
              std::vector<std::string>{h.log.dir.file("out.txt") + " ﾌｧｲﾙの書き出し失敗"});
    EXPECT_TRUE(h.launcher.launches().empty());
    EXPECT_EQ(h.deleted(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(h.log.doc.selectedCount, 3);
}

// Long items reach the file a group at a time: a write that fails in a later group leaves
// the items of the earlier ones cut and the rest selected and whole in the log.
TEST(ItemOutput, AFailedWriteLeavesOnlyStoredItemsCut) {
    std::u8string body;
    for (int line = 0; line < 500; ++line) body += std::u8string(78, u8'x') + u8"\r\n";
    body.resize(body.size() - 2);
    std::vector<LogRow> rows;
    for (int i = 0; i < 4; ++i) rows.push_back({.msgNo = i + 1, .title = u8"t", .text = body});
    constexpr std::size_t kBudget = 100 * 1024;  // past two items, short of three
    test::FailingFileSystem failing(kBudget);
    test::BuiltLog log(rows, nullptr, &failing);
    ASSERT_EQ(log.doc.reader.open(log.doc.filePath), 0);
    for (std::size_t i = 0; i < rows.size(); ++i) log[i].flags |= NodeFlag::Selected;
    log.doc.selectedCount = 4;
    EnvironmentTables environment;
    test::ScriptedOutputDialogs dialogs;
    test::RecordingLauncher launcher;
    test::RecordingTextPrinter printer;
    PosixTemporaryFiles temporaryFiles{log.dir.path()};
    ItemOutputServices services{log.settings, environment, dialogs,
                                launcher,     printer,     temporaryFiles};
    OutputChoices choices;
    dialogs.choose(log.dir.file("out.txt"));
    EXPECT_EQ(copyOrCutItems(log.doc, true, services, choices), 1);
    EXPECT_EQ(log.dir.read("out.txt").size(), kBudget);
    EXPECT_EQ(log.ui.errors().size(), 1u);
    std::vector<bool> cut;
    for (std::size_t i = 0; i < rows.size(); ++i)
        cut.push_back((log[i].flags & NodeFlag::Deleted) != 0);
    EXPECT_EQ(cut, (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(log.doc.selectedCount, 2);
    EXPECT_EQ(log.doc.deletedCount, 2);
}

TEST(ItemOutput, ACutKeepsAMessageWhoseReplyFollowsUnmarked) {
    for (std::uint8_t unreadMode : {0, 1}) {
        CopyHarness h;
        h.log.doc.unreadMode = unreadMode;
        h.log[2].parent = &h.log[1];  // as the comment tree links a reply
        h.log[1].flags |= NodeFlag::Selected;
        h.log[4].flags |= NodeFlag::Selected;
        h.log.doc.selectedCount = 2;
        EXPECT_EQ(h.copy(h.log.dir.file("out.txt"), true), 1);
        EXPECT_EQ(h.log.dir.read("out.txt"), "t1\r\nb1\r\nt3\r\nb3\r\n");
        EXPECT_EQ(h.deleted(), (std::vector<bool>{unreadMode == 0, false, true}));
    }
}

TEST(ItemOutput, TheCurrentItemAloneIsWrittenWithoutASelection) {
    CopyHarness h;
    h.log.settings.SakujyoMode = 2;  // keep the selection
    EXPECT_EQ(h.copy(h.log.dir.file("out.txt")), 2);
    EXPECT_EQ(h.log.dir.read("out.txt"), "t1\r\nb1\r\n");
    EXPECT_EQ(h.log[1].flags & NodeFlag::Selected, 0);
    EXPECT_EQ(h.log.doc.selectedCount, 0);

    // Nothing to write: no dialog at all.
    for (TitleNode* nothing : {&h.log[5], &h.log[0]}) {
        h.log.doc.view.current = nothing;
        if (nothing == &h.log[0]) nothing->endOffset = nothing->startOffset;
        EXPECT_EQ(copyOrCutItems(h.log.doc, false, h.services, h.choices), 0);
    }
    EXPECT_EQ(h.dialogs.requests.size(), 1u);
}

// 取消 after the current item alone: it was written, but stays selected and is not cut.
TEST(ItemOutput, ACancelledRunKeepsTheCurrentItemSelected) {
    CopyHarness h;
    h.log.ui.cancelAtAdvance(1);
    EXPECT_EQ(h.copy(h.log.dir.file("out.txt"), true), 2);
    EXPECT_EQ(h.log.dir.read("out.txt"), "t1\r\nb1\r\n");
    EXPECT_NE(h.log[1].flags & NodeFlag::Selected, 0);
    EXPECT_EQ(h.log.doc.selectedCount, 1);
    EXPECT_EQ(h.deleted(), (std::vector<bool>{false, false, false}));
}

TEST(ItemOutput, KeptSelectionsStayAndCancelledRunsWriteNothing) {
    CopyHarness h;
    h.log.settings.SakujyoMode = 2;
    h.selectItems();
    EXPECT_EQ(h.copy(h.log.dir.file("out.txt")), 1);
    EXPECT_EQ(h.log.doc.selectedCount, 3);

    h.log.ui.cancelAtAdvance(2);
    h.log.settings.SakujyoMode = 0;
    EXPECT_EQ(h.copy(h.log.dir.file("two.txt"), true), 1);
    EXPECT_EQ(h.deleted(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(h.log.doc.selectedCount, 2);

    h.dialogs.answer({});
    h.log.doc.selectedCount = 0;
    for (std::size_t i : kItems) h.log[i].flags = 0;
    EXPECT_EQ(copyOrCutItems(h.log.doc, false, h.services, h.choices), 0);
    EXPECT_EQ(h.log.doc.selectedCount, 0);
    EXPECT_EQ(h.choices.proposal, h.log.dir.file("two.txt"));
    EXPECT_EQ(h.dialogs.requests.back().proposal, h.log.dir.file("two.txt"));
}

TEST(ItemOutput, AnUnopenableDestinationIsReported) {
    CopyHarness h;
    h.log.dir.write("plain", "x");
    EXPECT_EQ(h.copy(h.log.dir.file("plain/out.txt")), 0);
    EXPECT_EQ(h.log.ui.errors(),
              std::vector<std::string>{h.log.dir.file("plain/out.txt") + " ﾌｧｲﾙのｵｰﾌﾟﾝに失敗"});
    EXPECT_EQ(h.log.doc.selectedCount, 0);
}

TEST(ItemOutput, PrtPrintsAPrivateFileAndRemovesIt) {
    for (bool printed : {true, false}) {
        CopyHarness h;
        h.setTexts("head", "foot", "view $f");
        h.printer.succeeds = printed;
        h.choices.proposal = "kept";
        EXPECT_EQ(h.copy("PRT"), 2);
        ASSERT_EQ(h.printer.printed.size(), 1u);
        const test::PrintedFile& file = h.printer.printed[0];
        EXPECT_EQ(file.bytes, "head\r\nt1\r\nb1\r\nfoot\r\n");
        EXPECT_EQ(file.mode, 0600u);
        EXPECT_EQ(file.title, h.log.doc.filePath);
        EXPECT_EQ(file.path.rfind(h.temporaryFiles.directory() + "/", 0), 0u);
        EXPECT_EQ(h.log.files.status(h.temporaryFiles.directory())->permissions & 0777u, 0700u);
        EXPECT_FALSE(h.log.files.status(file.path));
        EXPECT_TRUE(h.launcher.launches().empty());
        EXPECT_EQ(h.choices.proposal, "kept");
    }
}

TEST(CopyCommand, InsertedValuesStayInTheirWords) {
    struct Case {
        const char* text;
        std::vector<std::string> arguments;
        int startMode;
    };
    const Case cases[] = {
        {"ed $f", {"ed", "/a b;c/o\"t"}, 1},
        {"ed -l$l $w", {"ed", "-l12"}, 0},
        {"$Wed \"$f x\" $$ $", {"ed", "$f x", "$", "$"}, 3},
        {"  ", {}, 1},
        {"ed \"\"", {"ed", ""}, 1},
    };
    for (const Case& c : cases) {
        ProgramStart program = buildCopyCommand(c.text, "/a b;c/o\"t\n", "12");
        EXPECT_EQ(program.arguments, c.arguments) << c.text;
        EXPECT_EQ(program.startMode, c.startMode) << c.text;
    }
}

}  // namespace
}  // namespace kelm
