// Printing a text file through the printer interface: font, layout, header, messages.

#include "output/print_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/posix_file_system.h"
#include "support/fixed_clock.h"
#include "support/fixtures.h"
#include "support/recording_printer.h"
#include "support/scripted_user_interface.h"

namespace kelm {
namespace {

// Members are initialised in declaration order, so platform stands after ui, files, paths and
// clock, the four objects it is built from. GoogleTest builds a new fixture for each TEST_F, so
// settings changed in one test do not reach the next.
class PrintFileTest : public ::testing::Test {
protected:
    // Each call writes print.txt anew, so a test can print several texts in turn. The log path is
    // separate from the file being printed and shows up only as text in the page header.
    PrintOutcome print(const std::string& text) {
        const std::string path = dir.write("print.txt", text);
        return printFile(platform, printer, settings, path, "/logs/a.log");
    }

    test::TempDir dir;
    test::ScriptedUserInterface ui;
    PosixFileSystem files;
    PosixPathRules paths;
    test::FixedClock clock{{1996, 4, 1, 21, 30, 0, 1}};
    Platform platform{ui, files, paths, clock};
    test::RecordingPrinter printer;
    Settings settings;
};

// Prtpage 5 is bits 1 and 4: page number and log name. Text height 50 doubled by Prtgyo 2 gives a
// line height of 100, so the header sits at the top margin, 117, and the first text line two lines
// lower, at 317. The form feed starts page 2, where the positions begin again.
TEST_F(PrintFileTest, LinesDrawnPageByPage) {
    settings.Prttop = 10;
    settings.Prtleft = 10;
    settings.Prtpage = 5;
    settings.Prtgyo = 2;
    EXPECT_EQ(print("one\n\ftwo\n"), PrintOutcome::Printed);
    const std::vector<std::string> expected = {"begin KELM/Win Print Data",
                                               "117,117 Page   1  [/logs/a.log]",
                                               "117,317 one",
                                               "page",
                                               "117,117 Page   2  [/logs/a.log]",
                                               "117,317 two",
                                               "end"};
    EXPECT_EQ(printer.requests, expected);
    EXPECT_TRUE(ui.messages().empty());
}

// A face the printer does not offer, or an empty one, falls back to Courier while size and bold
// still come from the settings. The heights belong to a 300 dpi page: size 10 gives 43, as in the
// test of printFontHeight.
TEST_F(PrintFileTest, FontFromTheSettings) {
    struct Case {
        std::string face;
        int size;
        int bold;
        std::string chosen;
        int pixelHeight;
    };
    for (const Case& c : {Case{"System", 10, 1, "System", 43}, Case{"Gone", 12, 0, "Courier", 52},
                          Case{"", 48, 0, "Courier", 201}}) {
        settings.PrtFont = c.face;
        settings.PrtSize = static_cast<std::int16_t>(c.size);
        settings.Prtbold = static_cast<std::int16_t>(c.bold);
        print("x\n");
        EXPECT_EQ(printer.font.face, c.chosen) << c.face;
        EXPECT_EQ(printer.font.pixelHeight, c.pixelHeight) << c.face;
        EXPECT_EQ(printer.font.bold, c.bold == 1) << c.face;
    }
}

TEST_F(PrintFileTest, CancelDropsTheDocument) {
    printer.cancelAfterPages = 2;
    // The text makes three pages. Cancelling after the second means the third is not printed and
    // the document ends with "abort" in place of "end".
    EXPECT_EQ(print("a\fb\fc\n"), PrintOutcome::Cancelled);
    EXPECT_EQ(printer.requests.back(), "abort");
    EXPECT_EQ(printer.pages, 2);
}

// The outcome and the messages are checked together because they do not follow from each other:
// output to a PDF file and margins that are too large both count as Printed, yet both tell the
// person something.
TEST_F(PrintFileTest, WhatThePersonIsTold) {
    struct Case {
        const char* name;
        bool available;
        // The first member names a printer and the second a file; the file is filled in where
        // output goes to a PDF.
        PrintTarget where;
        int leftMargin;
        PrintOutcome outcome;
        std::vector<std::string> errors;
    };
    const Case cases[] = {
        {"printer", true, {"lp0", ""}, 0, PrintOutcome::Printed, {}},
        {"PDF instead",
         true,
         {"", "/home/u/a.pdf"},
         0,
         PrintOutcome::Printed,
         {"/home/u/a.pdf ファイルに出力しました"}},
        {"neither",
         false,
         {"", "/ro/a.pdf"},
         0,
         PrintOutcome::NotPrinted,
         {"プリンタがなく、/ro/a.pdf ファイルも作成できません"}},
        {"margins past the page",
         true,
         {"lp0", ""},
         300,
         PrintOutcome::Printed,
         {"マージンが大きすぎるので、最小の配置で印刷しました"}},
    };
    for (const Case& c : cases) {
        // A new interface for each case keeps the errors of earlier cases out of the comparison,
        // and it needs a Platform of its own because the fixture's is tied to ui. The printer and
        // the settings are shared, so each case sets all three values it depends on.
        test::ScriptedUserInterface told;
        Platform telling{told, files, paths, clock};
        printer.available = c.available;
        printer.where = c.where;
        settings.Prtleft = static_cast<std::int16_t>(c.leftMargin);
        const std::string path = dir.write("print.txt", "abc\n");
        EXPECT_EQ(printFile(telling, printer, settings, path, "/a.log"), c.outcome) << c.name;
        EXPECT_EQ(told.errors(), c.errors) << c.name;
    }
}

TEST_F(PrintFileTest, PrtTextIsPrintedUnderTheLogsName) {
    settings.Prtpage = 4;
    int asked = 0;
    // The printer is handed over as a callable, which lets the test count how often PagePrinter
    // asks for it: once for the whole file.
    PagePrinter prt(platform, settings, [&]() -> Printer& {
        ++asked;
        return printer;
    });
    // Output files end their lines with CR LF; the pages show none of it.
    EXPECT_TRUE(prt.printTextFile(dir.write("prt.txt", "head\r\nbody\r\n"), "/logs/b.log"));
    // Prtpage 4 selects the log name alone, so ten spaces stand where the page number would be.
    // With no top margin the header is at 0, the skipped line at 50 and the text at 100 and 150.
    EXPECT_EQ(printer.requests,
              (std::vector<std::string>{"begin KELM/Win Print Data",
                                        "0,0 " + std::string(10, ' ') + "[/logs/b.log]",
                                        "0,100 head", "0,150 body", "end"}));
    EXPECT_EQ(asked, 1);
    printer.available = false;
    // The file from the first call still exists, so false comes from the unavailable printer and
    // not from a missing file.
    EXPECT_FALSE(prt.printTextFile(dir.file("prt.txt"), "/logs/b.log"));
}

TEST_F(PrintFileTest, MissingFileNeitherPrintsNorTells) {
    EXPECT_EQ(printFile(platform, printer, settings, dir.file("none.txt"), "/a.log"),
              PrintOutcome::NotPrinted);
    // No "begin" is recorded either: a file that cannot be read is noticed before a document is
    // opened on the printer.
    EXPECT_TRUE(printer.requests.empty());
    EXPECT_TRUE(ui.messages().empty());
}

}  // namespace
}  // namespace kelm
