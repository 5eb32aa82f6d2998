#include "shell/file_selection.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ctime>
#include <string>
#include <vector>

#include "platform/posix_file_system.h"
#include "shell/text_mode_rows.h"
#include "support/fixed_clock.h"
#include "support/fixtures.h"
#include "support/scripted_user_interface.h"
#include "text/native_names.h"

namespace kelm {
namespace {

using Strings = std::vector<std::string>;

// 1996-04-01 00:00:00 UTC, the day of the fixed clock.
constexpr std::int64_t kToday = 828316800;

void setTime(const std::string& path, std::int64_t seconds) {
    const timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, nativeFromCp932(path).c_str(), times, 0), 0) << path;
}

class FileSelectionTest : public ::testing::Test {
protected:
    // A file of the directory with the given time (seconds after kToday).
    std::string file(const std::string& name, std::int64_t after = 0,
                     const std::string& bytes = "x") {
        const std::string path = m_dir.write(name, bytes);
        setTime(path, kToday + after);
        return path;
    }

    void directory(const std::string& name) {
        ASSERT_TRUE(m_files.makeDirectory(m_dir.file(name)));
    }

    FileSelection selection(SelectionPurpose purpose = SelectionPurpose::Open) {
        FileSelection made(purpose, m_settings, m_platform, {"/"}, m_dir.path());
        made.list(made.startField());
        return made;
    }

    static Strings names(const std::vector<DirectoryEntry>& entries) {
        Strings names;
        for (const DirectoryEntry& entry : entries) names.push_back(entry.name);
        return names;
    }

    static Strings chosenNames(const FileSelection& chosen) {
        Strings names;
        for (const ChosenFile& file : chosen.chosen().files()) names.push_back(file.name);
        return names;
    }

    static std::vector<std::size_t> all(const FileSelection& listed) {
        std::vector<std::size_t> rows;
        for (std::size_t i = 0; i < listed.files().size(); ++i) rows.push_back(i);
        return rows;
    }

    test::TempDir m_dir;
    test::ScriptedUserInterface m_ui;
    PosixFileSystem m_files;
    PosixPathRules m_paths;
    test::FixedClock m_clock;
    Platform m_platform{m_ui, m_files, m_paths, m_clock};
    Settings m_settings;
};

// b, a and e share a time: each order falls back to the names in its own direction.
TEST_F(FileSelectionTest, EachSortOrderListsAndChoosesInItsOrder) {
    struct Case {
        int sortMode;
        Strings expected;
    };
    const std::vector<Case> cases = {
        {0, {"c.log", "a.log", "b.log", "e.log", "d.log"}},
        {1, {"d.log", "e.log", "b.log", "a.log", "c.log"}},
        {2, {"a.log", "b.log", "c.log", "d.log", "e.log"}},
        {3, {"e.log", "d.log", "c.log", "b.log", "a.log"}},
    };
    file("b.log", 20);
    file("a.log", 20);
    file("c.log", 10);
    file("d.log", 30);
    file("e.log", 20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sortMode);
        m_settings.SortMode = static_cast<std::int16_t>(c.sortMode);
        FileSelection listed = selection();
        EXPECT_EQ(names(listed.files()), c.expected);
        // Chosen in the reverse of the listing, they are still put in the order.
        std::vector<std::size_t> rows = all(listed);
        std::reverse(rows.begin(), rows.end());
        ASSERT_EQ(listed.accept("", rows), FileSelection::Outcome::Chosen);
        EXPECT_EQ(chosenNames(listed), c.expected);
    }
}

TEST_F(FileSelectionTest, TodayOnlyTakesTheFilesOfTheClocksDay) {
    struct Case {
        std::int64_t after;
        bool listed;
    };
    const std::vector<Case> cases = {
        {-1, false},            // 23:59:59 the day before
        {0, true},              // midnight
        {86399, true},          // 23:59:59
        {86400, false},         // the next midnight
        {-365 * 86400, false},  // the same day a year before
    };
    for (const Case& c : cases) file("t" + std::to_string(c.after) + ".log", c.after);
    m_settings.SortMode = ChosenFiles::kNameAscending | ChosenFiles::kTodayOnly;
    FileSelection listed = selection();
    for (const Case& c : cases) {
        const std::string name = "t" + std::to_string(c.after) + ".log";
        const Strings shown = names(listed.files());
        EXPECT_EQ(std::find(shown.begin(), shown.end(), name) != shown.end(), c.listed) << name;
    }
    // Without it every file is listed.
    listed.choices().todayOnly = false;
    listed.relist();
    EXPECT_EQ(listed.files().size(), cases.size());
}

TEST_F(FileSelectionTest, AtMost500FilesAreChosenAndTheRestCounted) {
    for (int i = 0; i < 502; ++i) m_dir.write("f" + std::to_string(1000 + i) + ".log", "x");
    FileSelection listed = selection();
    ASSERT_EQ(listed.files().size(), 502u);
    ASSERT_EQ(listed.accept("", all(listed)), FileSelection::Outcome::Chosen);
    EXPECT_EQ(listed.chosen().size(), ChosenFiles::kMaxFiles);
    EXPECT_EQ(listed.chosen().leftOut(), 2u);
}

TEST_F(FileSelectionTest, EmptyAndVanishedFilesAreLeftOut) {
    file("empty.log", 0, "");
    file("full.log", 0);
    const std::string gone = file("gone.log", 0);
    FileSelection listed = selection();
    ASSERT_EQ(names(listed.files()).size(), 3u);
    std::remove(gone.c_str());
    ASSERT_EQ(listed.accept("", all(listed)), FileSelection::Outcome::Chosen);
    EXPECT_EQ(chosenNames(listed), Strings{"full.log"});
    EXPECT_TRUE(m_ui.errors().empty());

    // With nothing left to take the dialog says so and stays.
    const std::vector<std::size_t> emptyOnly = {0};
    ASSERT_EQ(names(listed.files())[0], "empty.log");
    EXPECT_EQ(listed.accept("*.log", emptyOnly), FileSelection::Outcome::NotFound);
    EXPECT_EQ(m_ui.errors(), Strings{"*.log ﾌｧｲﾙが見つかりません"});
}

TEST_F(FileSelectionTest, TheNameFieldNamesFilesOrListsAPattern) {
    file("a.log", 20);
    file("b.log", 10);
    file("c.txt", 0);
    directory("sub");
    m_dir.write("sub/d.txt", "x");
    m_settings.SortMode = ChosenFiles::kOldestFirst;
    FileSelection listed = selection();
    EXPECT_EQ(names(listed.files()), (Strings{"b.log", "a.log"}));

    // Two names typed with nothing selected: both, in the sort order.
    ASSERT_EQ(listed.accept(" a.log ; b.log", {}), FileSelection::Outcome::Chosen);
    EXPECT_EQ(chosenNames(listed), (Strings{"b.log", "a.log"}));

    // A pattern lists and becomes the wildcard; a directory part enters that directory.
    EXPECT_EQ(listed.accept("*.txt", {}), FileSelection::Outcome::Relisted);
    EXPECT_EQ(listed.wildcard(), "*.txt");
    EXPECT_EQ(names(listed.files()), Strings{"c.txt"});
    EXPECT_EQ(listed.list("sub/"), "*.txt");
    EXPECT_EQ(listed.directory(), m_dir.path() + "/sub/");
    EXPECT_EQ(names(listed.files()), Strings{"d.txt"});
    EXPECT_EQ(listed.list("../*.log"), "*.log");
    EXPECT_EQ(listed.directory(), m_dir.path() + "/");

    // A directory that cannot be listed falls back to the start directory.
    listed.list("sub/");
    listed.list(m_dir.path() + "/missing/*.log");
    EXPECT_EQ(listed.directory(), m_dir.path() + "/");

    // A typed name that is not there.
    EXPECT_EQ(listed.accept("z.log", {}), FileSelection::Outcome::NotFound);
    EXPECT_EQ(m_ui.errors(), Strings{"z.log ﾌｧｲﾙが見つかりません"});
}

TEST_F(FileSelectionTest, TypingAPatternChangesTheWildcard) {
    struct Case {
        std::string typed;
        std::string wildcard;
    };
    const std::vector<Case> cases = {
        {"*.txt", "*.txt"},     {"sub/n?.log", "n?.log"},
        {" *.txt", "*.log"},  // begins with a blank
        {"plain.txt", "*.log"}, {"", "*.log"},
    };
    for (const Case& c : cases) {
        FileSelection listed = selection();
        listed.typed(c.typed);
        EXPECT_EQ(listed.wildcard(), c.wildcard) << c.typed;
    }
}

TEST_F(FileSelectionTest, PatternsListOrdinaryVisibleFilesOnce) {
    file("a.log");
    file("B.LOG");
    file("n1.txt");
    file(".hidden.log");
    directory("dir.log");
    m_dir.write("dir.log/inside", "x");
    m_settings.LogSafix2 = "*.log; a.*;N?.TXT";
    m_settings.SortMode = ChosenFiles::kNameAscending;
    FileSelection listed = selection();
    EXPECT_EQ(names(listed.files()), (Strings{"B.LOG", "a.log", "n1.txt"}));
    EXPECT_EQ(names(listed.directories()), Strings{"dir.log"});
}

TEST_F(FileSelectionTest, OkStoresTheChoicesAndTheFirstDirectory) {
    file("a.log");
    directory("sub");
    file("sub/b.log");
    // SortMode 130: by name, today only.
    m_settings.SortMode = 130;
    FileSelection open = selection();
    EXPECT_EQ(open.choices().sortOrder, ChosenFiles::kNameAscending);
    EXPECT_TRUE(open.choices().todayOnly);
    open.choices().readOnly = true;
    open.choices().oneDocument = true;
    open.list("sub/*.LOG");
    ASSERT_EQ(open.accept("", all(open)), FileSelection::Outcome::Chosen);
    EXPECT_EQ(m_settings.SortMode, 130);
    EXPECT_EQ(m_settings.Writemode, 3);
    EXPECT_EQ(m_settings.LogSafix2, "*.LOG");
    EXPECT_EQ(m_settings.LogDir, m_dir.path() + "/sub/");
    EXPECT_EQ(m_settings.LogXSafix, "*.log");

    FileSelection batch = selection(SelectionPurpose::Batch);
    batch.choices().organizeKind = 1;
    batch.choices().sortOrder = ChosenFiles::kAsChosen;
    batch.choices().todayOnly = false;
    ASSERT_EQ(batch.accept("a.log", {}), FileSelection::Outcome::Chosen);
    EXPECT_EQ(m_settings.LogOutMode, 1);
    EXPECT_EQ(m_settings.SortMode, 4);
    EXPECT_EQ(m_settings.Writemode, 3);
    EXPECT_EQ(m_settings.LogXDir, m_dir.path() + "/");
    // The next selection of each purpose starts where its last one ended.
    EXPECT_EQ(selection().directory(), m_dir.path() + "/sub/");
}

// A name that is no UTF-8, as old archives left them, lists and is chosen by its own bytes.
TEST_F(FileSelectionTest, ANameInCp932BytesIsChosenByItsBytes) {
    const std::string native = m_dir.writeNative(test::cp932(u8"日記.log"), "x");
    FileSelection listed = selection();
    ASSERT_EQ(listed.files().size(), 1u);
    EXPECT_EQ(legibleName(listed.files()[0].name), test::cp932(u8"日記.log"));
    ASSERT_EQ(listed.accept("", all(listed)), FileSelection::Outcome::Chosen);
    EXPECT_EQ(nativeFromCp932(listed.chosen().files()[0].path), native);
}

TEST_F(FileSelectionTest, DirectoryRowsLeadToTheirDirectories) {
    directory("sub");
    m_dir.write("sub/x.log", "x");
    FileSelection listed = selection();
    const std::vector<DirectoryRow> rows = listed.directoryRows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].text, "[..]");
    EXPECT_EQ(rows[1].text, "[sub]");
    EXPECT_EQ(rows[2].text, "[-/-]");
    EXPECT_TRUE(rows[2].place);
    EXPECT_EQ(listed.fieldForDirectory(rows[1], ""), m_dir.path() + "/sub/*.log");
    EXPECT_EQ(listed.fieldForDirectory(rows[1], "old/k.log"), m_dir.path() + "/sub/k.log");
    EXPECT_EQ(listed.fieldForDirectory(rows[2], "*.txt"), "/*.txt");
}

TEST_F(FileSelectionTest, TextModeRowsShowFilesDirectoriesAndPlaces) {
    file("note.log", 21 * 3600 + 30 * 60, std::string(1234, 'x'));
    file("readme", 5, "x");
    const std::string locked = file("lock.log", 0, "xy");
    ::chmod(nativeFromCp932(locked).c_str(), 0444);
    directory("sub");
    m_dir.write("sub/x", "x");
    setTime(m_dir.path() + "/sub", kToday + 60);
    m_settings.LogSafix2 = "*.*";
    m_settings.SortMode = ChosenFiles::kNameAscending;
    FileSelection listed = selection();
    const std::vector<TextModeRow> rows = textModeRows(listed, m_platform);
    Strings texts;
    for (const TextModeRow& row : rows) texts.push_back(row.text);
    ASSERT_EQ(texts.size(), 6u) << ::testing::PrintToString(texts);
    EXPECT_EQ(texts[0], " LOCK    .LOG        2 96-04-01 00:00:00 R_");
    EXPECT_EQ(texts[1], " NOTE    .LOG     1234 96-04-01 21:30:00 __");
    EXPECT_EQ(texts[2], " README              1 96-04-01 00:00:05 __");
    EXPECT_EQ(texts[3].substr(0, 22), "  [..]           <DIR>");
    EXPECT_EQ(texts[4], "  [SUB]          <DIR> 96-04-01 00:01:00   ");
    EXPECT_EQ(texts[5], "  [-/-]        ");

    // A directory among the selected rows is entered and nothing is chosen.
    const std::vector<std::size_t> selected = {1, 4};
    TextModeAnswer answer = acceptTextModeRows(listed, rows, selected, "*.*");
    EXPECT_EQ(answer.outcome, FileSelection::Outcome::Relisted);
    EXPECT_EQ(answer.nameField, "*.*");
    EXPECT_EQ(listed.directory(), m_dir.path() + "/sub/");
    EXPECT_TRUE(listed.chosen().empty());

    listed.list("../*.*");
    const std::vector<TextModeRow> again = textModeRows(listed, m_platform);
    const std::vector<std::size_t> files = {2, 1};
    answer = acceptTextModeRows(listed, again, files, "*.*");
    EXPECT_EQ(answer.outcome, FileSelection::Outcome::Chosen);
    EXPECT_EQ(chosenNames(listed), (Strings{"note.log", "readme"}));
}

}  // namespace
}  // namespace kelm
