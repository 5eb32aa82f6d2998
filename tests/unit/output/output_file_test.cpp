/*
 * Tests opening, appending to and writing output files on a real temporary directory, along with
 * the counting of output lines and the expansion of template lines. The fixture opens files
 * through openOutputFile with a scripted user interface that collects the error messages. Text
 * goes in with bare line feeds and is read back with CR LF after the file has been closed.
 * Substitute file systems take over where a read or a write has to fail.
 */
#include "output/output_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "output/output_fields.h"
#include "output/template_line.h"
#include "platform/posix_file_system.h"
#include "support/failing_file_system.h"
#include "support/fixed_clock.h"
#include "support/fixtures.h"
#include "support/scripted_user_interface.h"
#include "text/sjis.h"

namespace kelm {
namespace {

using test::TempDir;

class OutputFiles : public ::testing::Test {
protected:
    // With the default opening, old text is kept, its lines are counted and a failure is reported;
    // each test overrides just the option it is about.
    std::optional<OutputFile> open(const std::string& path, OutputOpening opening = {}) {
        return openOutputFile(files, ui, path, '/', opening);
    }

    PosixFileSystem files;
    test::ScriptedUserInterface ui;
    TempDir dir;
};

// Only a Ctrl-Z that is the very last byte is dropped; one followed by CR LF stays as text. Old
// text without a final line end is not completed, so "new" joins "two" on one line while startLine
// still says 3, the line after the two counted.
TEST_F(OutputFiles, AppendingGoesOnOverAFinalCtrlZ) {
    struct Case {
        std::string old;
        std::string after;  // once "new\n" is written
        std::int32_t startLine;
    };
    const Case cases[] = {
        {"one\r\ntwo\r\n\x1a", "one\r\ntwo\r\nnew\r\n", 3},
        {"one\r\ntwo", "one\r\ntwonew\r\n", 3},
        {"one\x1a\r\n", "one\x1a\r\nnew\r\n", 2},
        {"", "new\r\n", 1},
        {"\x1a", "new\r\n", 1},
    };
    for (const Case& c : cases) {
        std::string path = dir.write("out.txt", c.old);
        std::optional<OutputFile> file = open(path);
        ASSERT_TRUE(file);
        EXPECT_EQ(file->startLine(), c.startLine) << c.old;
        EXPECT_TRUE(file->write("new\n", ui));
        // Closed before the file is read back, so that the comparison sees all that was written.
        EXPECT_TRUE(file->close(ui));
        EXPECT_EQ(dir.read("out.txt"), c.after) << c.old;
    }
    // With countLines off, the two old lines are not counted and startLine stays 1.
    std::string path = dir.write("out.txt", "a\r\nb\r\n");
    EXPECT_EQ(open(path, {.countLines = false})->startLine(), 1);
    EXPECT_TRUE(ui.errors().empty());
}

// Overwriting discards the old lines and their count together: three bytes of leftover or a
// startLine of 3 would both fail here.
TEST_F(OutputFiles, OverwritingStartsAnew) {
    std::string path = dir.write("out.txt", "old\r\nlines\r\n\x1a");
    std::optional<OutputFile> file = open(path, {.overwrite = true});
    ASSERT_TRUE(file);
    EXPECT_EQ(file->startLine(), 1);
    EXPECT_TRUE(file->write("a\nb\n", ui));
    EXPECT_TRUE(file->close(ui));
    EXPECT_EQ(dir.read("out.txt"), "a\r\nb\r\n");
}

// The second open walks a path whose first two levels exist already and which has a doubled
// separator; neither gets in the way.
TEST_F(OutputFiles, MissingDirectoriesAreMadeLevelByLevel) {
    std::optional<OutputFile> file = open(dir.file("a/b/c/out.txt"));
    ASSERT_TRUE(file);
    EXPECT_TRUE(file->write("x\n", ui));
    EXPECT_TRUE(file->close(ui));
    EXPECT_EQ(dir.read("a/b/c/out.txt"), "x\r\n");
    EXPECT_EQ(open(dir.file("a//b/d/out.txt"))->startLine(), 1);
}

// "plain" is an ordinary file, so no directory can be made below it, and a directory itself cannot
// be opened for writing. The third attempt fails as well but has report off, which is why only two
// messages are expected.
TEST_F(OutputFiles, AFileThatCannotBeOpenedIsReported) {
    dir.write("plain", "x");
    EXPECT_FALSE(open(dir.file("plain/sub/out.txt")));
    EXPECT_FALSE(open(dir.path()));
    EXPECT_FALSE(open(dir.file("plain/quiet.txt"), {.report = false}));
    EXPECT_EQ(ui.errors(),
              (std::vector<std::string>{dir.file("plain/sub/out.txt") + " ﾌｧｲﾙのｵｰﾌﾟﾝに失敗",
                                        dir.path() + " ﾌｧｲﾙのｵｰﾌﾟﾝに失敗"}));
}

// A file whose old text cannot be read must not be replaced by an empty one.
class UnreadableFiles final : public test::ForwardingFileSystem {
public:
    // Everything but reading is forwarded to the real files, so the old file is seen to exist
    // while its text is out of reach.
    std::optional<std::string> readAll(std::string_view) override { return std::nullopt; }
};

TEST_F(OutputFiles, AnExistingFileThatCannotBeReadIsKept) {
    UnreadableFiles unreadable;
    const std::string path = dir.write("kept.txt", "old text\r\n");
    EXPECT_FALSE(openOutputFile(unreadable, ui, path, '/', {}));
    EXPECT_EQ(dir.read("kept.txt"), "old text\r\n");
    EXPECT_EQ(ui.errors(), std::vector<std::string>{path + " ﾌｧｲﾙのｵｰﾌﾟﾝに失敗"});
}

// The file system accepts six bytes in all. "abc" with CR LF uses five, so of the second write
// only "d" arrives. That failure closes the file, and the third write returns false without a
// second message.
TEST_F(OutputFiles, AFailedWriteKeepsWhatWasWrittenAndClosesTheFile) {
    test::FailingFileSystem failing(6);
    std::optional<OutputFile> file = openOutputFile(failing, ui, dir.file("out.txt"), '/', {});
    ASSERT_TRUE(file);
    EXPECT_TRUE(file->write("abc\n", ui));
    EXPECT_FALSE(file->write("defg\n", ui));
    EXPECT_FALSE(file->isOpen());
    EXPECT_FALSE(file->write("more\n", ui));
    EXPECT_EQ(dir.read("out.txt"), "abc\r\nd");
    EXPECT_EQ(ui.errors(), std::vector<std::string>{dir.file("out.txt") + " ﾌｧｲﾙの書き出し失敗"});
}

// A line is cut after 299 bytes, its line end included: 298 letters and a line feed fill one line,
// 299 letters with CR LF need two. 600 letters, a line feed and "end" make pieces of 299, 299, 3
// and 3 bytes, hence four. A final line end starts no further line.
TEST(OutputLines, ALongLineCountsOncePer299Bytes) {
    struct Case {
        std::string text;
        std::int32_t lines;
    };
    const Case cases[] = {
        {"", 0},
        {"a", 1},
        {"a\n", 1},
        {"a\r\nb\r\n", 2},
        {"\n\n\n", 3},
        {std::string(298, 'x') + "\n", 1},
        {std::string(299, 'x') + "\r\n", 2},
        {std::string(299, 'x'), 1},
        {std::string(300, 'x'), 2},
        {std::string(600, 'x') + "\nend", 4},
    };
    for (const Case& c : cases) EXPECT_EQ(countOutputLines(c.text), c.lines) << c.text.size();
}

// A template that is empty or expands to nothing writes no line. One that already ends in a line
// feed gets no second one, whether it was written as \n or as ^J. In the last template ^M gives a
// CR of its own and the line feed brings another, hence the two in the result.
TEST_F(OutputFiles, TemplateLinesEndWithALineFeed) {
    OutputFields fields;
    copyBounded(fields.msgNo, sizeof fields.msgNo, "12");
    test::FixedClock clock;
    LogNames names = logNamesOf("/logs/a.log", '/');
    NameMap none;
    TemplateContext context{fields, clock, names, none, none, ""};
    std::optional<OutputFile> file = open(dir.file("out.txt"));
    ASSERT_TRUE(file);
    for (std::string_view text : {"No.$c", "", "$U", "two\\n", "$y^M^J"})
        EXPECT_TRUE(writeTemplateLine(*file, ui, text, context)) << text;
    EXPECT_TRUE(file->close(ui));
    EXPECT_EQ(dir.read("out.txt"), "No.12\r\ntwo\r\n1996\r\r\n");
}

}  // namespace
}  // namespace kelm
