// 印刷 of marked items: what goes into the temporary file, the marks afterwards, and the file
// removed in every case.

#include "output/print_items.h"
#include "platform/posix_temporary_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "support/failing_file_system.h"
#include "text/encoding.h"
#include "text/sjis.h"
#include "unit/views/built_log.h"

namespace kelm {
namespace {

using test::BuiltLog;
using test::LogRow;

// What the print callback saw while the temporary file existed. The modes start at 0, so a stat
// that fails cannot pass for the expected 0600 or 0700.
struct Printed {
    std::vector<std::string> texts;  // UTF-8
    std::vector<std::string> paths;
    unsigned fileMode = 0;
    unsigned directoryMode = 0;
};

// Text and modes are collected inside the callback because printItems removes the file before it
// returns. The callable keeps references to both arguments, so they must outlive it. A file that
// cannot be read is recorded as empty text, which still shows that printing was asked for.
PrintTextFile recording(Printed& printed, PosixFileSystem& files) {
    return [&printed, &files](std::string_view path) {
        printed.paths.emplace_back(path);
        printed.texts.push_back(toUtf8(files.readAll(path).value_or("")));
        struct stat st {};
        if (::stat(std::string(path).c_str(), &st) == 0) printed.fileMode = st.st_mode & 0777;
        const std::string dir(path.substr(0, path.rfind('/')));
        if (::stat(dir.c_str(), &st) == 0) printed.directoryMode = st.st_mode & 0777;
    };
}

// A log whose reader is open, as after loading.
void openReader(BuiltLog& log) {
    // ASSERT needs a function returning void and leaves only this helper, so a test goes on after
    // a failed open.
    ASSERT_EQ(log.doc.reader.open(log.doc.filePath), 0);
}

// The second item is never marked. Selected items are therefore not neighbours, and a printout
// that took the range between the marks would contain 二.
std::vector<LogRow> rows(std::uint16_t firstFlags, std::uint16_t thirdFlags) {
    return {{.msgNo = 1, .title = u8"一", .text = u8"本文一", .flags = firstFlags},
            {.msgNo = 2, .title = u8"二", .text = u8"本文二"},
            {.msgNo = 3, .title = u8"三", .text = u8"本文三", .flags = thirdFlags}};
}

TEST(PrintItems, SelectedItemsWithTheSeparatorInAPrivateFile) {
    BuiltLog log(rows(NodeFlag::Selected, NodeFlag::Selected));
    openReader(log);
    EnvironmentTables environment;
    // The separator is a template: its codes take the fields of the item it follows.
    copyBounded(environment.printSeparator, sizeof environment.printSeparator, "-- $c --");
    // The copy header is filled in only to show that printing leaves it out: the expected text
    // starts with the title of the first item.
    copyBounded(environment.copy.header, sizeof environment.copy.header, "header");
    PosixTemporaryFiles temporary;
    Printed printed;
    log.ui.answer(true);
    EXPECT_EQ(
        printItems(log.doc, log.settings, environment, temporary, recording(printed, log.files)),
        1);
    EXPECT_EQ(log.ui.questions(), std::vector<std::string>{"2件の内容を印刷しますか"});
    ASSERT_EQ(printed.texts.size(), 1u);
    // The separator follows each item, the last one too, and $c becomes 1 and then 3: the item's
    // own number, not its position among those printed.
    EXPECT_EQ(printed.texts[0], "一\r\n本文一\r\n-- 1 --\r\n三\r\n本文三\r\n-- 3 --\r\n");
    EXPECT_EQ(printed.fileMode, 0600u);
    EXPECT_EQ(printed.directoryMode, 0700u);
    // The callback read this path while printItems ran; now it must be gone.
    EXPECT_FALSE(log.files.status(printed.paths[0]));
    EXPECT_EQ(log.doc.selectedCount, 0);
    test::expectCountersMatch(log.doc);
}

// The result tells which items were meant: 0 for none after a No, 1 for the selection, 2 for the
// current item. It does not tell whether printing was completed, since the cancelled case returns
// 1 as well. SakujyoMode 3 keeps the marks and 1 clears them, except after a cancel.
TEST(PrintItems, MarksAndResults) {
    struct Case {
        const char* name;
        std::uint16_t firstFlags;
        int sakujyoMode;
        bool yes;
        int cancelAt;  // 0: never
        int result;
        std::string printed;
        std::int32_t selectedAfter;
    };
    const Case cases[] = {
        {"current item alone", 0, 1, true, 0, 2, "一\r\n本文一\r\n", 0},
        {"current item, selection kept: still unselected", 0, 3, true, 0, 2, "一\r\n本文一\r\n", 0},
        {"selection kept", NodeFlag::Selected, 3, true, 0, 1, "一\r\n本文一\r\n", 1},
        {"answered No", 0, 1, false, 0, 0, "", 0},
        {"cancelled: the item stays selected", NodeFlag::Selected, 1, true, 1, 1,
         "一\r\n本文一\r\n", 1},
    };
    for (const Case& c : cases) {
        BuiltLog log(rows(c.firstFlags, 0));
        openReader(log);
        log.settings.SakujyoMode = static_cast<std::int16_t>(c.sakujyoMode);
        log.ui.answer(c.yes);
        // Cancelling at the first advance comes after the first item was written, so its text is
        // still printed although its mark stays. The call is skipped for 0 because 0 stands for no
        // cancel here, not for a position.
        if (c.cancelAt > 0) log.ui.cancelAtAdvance(c.cancelAt);
        PosixTemporaryFiles temporary;
        Printed printed;
        // The environment is left at its defaults, so no separator appears between or after the
        // items.
        EXPECT_EQ(printItems(log.doc, log.settings, {}, temporary, recording(printed, log.files)),
                  c.result)
            << c.name;
        EXPECT_EQ(printed.texts, c.printed.empty() ? std::vector<std::string>{}
                                                   : std::vector<std::string>{c.printed})
            << c.name;
        for (const std::string& path : printed.paths) EXPECT_FALSE(log.files.status(path));
        EXPECT_EQ(log.doc.selectedCount, c.selectedAfter) << c.name;
        test::expectCountersMatch(log.doc);
    }
}

// The write error is reported once and the print callback is not called, so a partly written file
// does not reach the printer. The result is still 1, because it names the selection and not
// success.
TEST(PrintItems, AFailedWritePrintsNothingAndLeavesNoFile) {
    test::FailingFileSystem failing(8);
    BuiltLog log(rows(NodeFlag::Selected, NodeFlag::Selected), nullptr, &failing);
    openReader(log);
    log.ui.answer(true);
    PosixTemporaryFiles temporary;
    Printed printed;
    EXPECT_EQ(printItems(log.doc, log.settings, {}, temporary, recording(printed, log.files)), 1);
    EXPECT_TRUE(printed.texts.empty());
    ASSERT_EQ(log.ui.errors().size(), 1u);
    // Only the end of the message is compared; the whole of it is shown if the check fails.
    EXPECT_TRUE(log.ui.errors()[0].ends_with(" ﾌｧｲﾙの書き出し失敗")) << log.ui.errors()[0];
    EXPECT_TRUE(log.files.list(temporary.directory()).empty());
    // Nothing was printed, so the selection stays for another try.
    EXPECT_EQ(log.doc.selectedCount, 2);
}

TEST(PrintItems, NothingToPrintAsksNothing) {
    BuiltLog log(rows(0, 0));
    // With no marks the current item would be printed, as in the cases above. Moving the view to
    // lastNode takes that away as well, and the call returns 0 before any question. The reader
    // stays closed because no item is read.
    log.doc.view.current = log.doc.lastNode;
    PosixTemporaryFiles temporary;
    Printed printed;
    EXPECT_EQ(printItems(log.doc, log.settings, {}, temporary, recording(printed, log.files)), 0);
    EXPECT_TRUE(log.ui.messages().empty());
    EXPECT_TRUE(printed.texts.empty());
}

}  // namespace
}  // namespace kelm
