/*
 * Drives the file selection behind the open and batch dialogs against real files, with file times
 * set by hand and a fixed clock. Each test builds a Listed, which joins a FileSelection to a
 * DirectoryListing and fills the list, then calls accept with the text of the name field and the
 * selected rows. The outcome is a set of chosen files, a new listing, or an error message.
 * Settings are shared by the selections of one test, so what one stores is where the next one
 * starts.
 */
#include "shell/file_selection.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ctime>
#include <string>
#include <vector>

#include "platform/posix_file_system.h"
#include "support/fixed_clock.h"
#include "support/fixtures.h"
#include "support/scripted_user_interface.h"
#include "text/native_names.h"

namespace kelm {
namespace {

using Strings = std::vector<std::string>;

// 1996-04-01 00:00:00 UTC, the day of the fixed clock.
constexpr std::int64_t kToday = 828316800;

// Sets access and modification time alike. The path is in the program's CP932 form and has to be
// turned back into the name on disk for the system call.
void setTime(const std::string& path, std::int64_t seconds) {
    const timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, nativeFromCp932(path).c_str(), times, 0), 0) << path;
}

class FileSelectionTest : public ::testing::Test {
protected:
    // A file of the directory with the given time (seconds after kToday).
    std::string file(const std::string& name, std::int64_t after = 0,
                     const std::string& bytes = "x") {
        // The time is set after the write, because writing would replace it with the present.
        const std::string path = m_dir.write(name, bytes);
        setTime(path, kToday + after);
        return path;
    }

    void directory(const std::string& name) {
        ASSERT_TRUE(m_files.makeDirectory(m_dir.file(name)));
    }

    // A selection listing its start directory, the test directory unless the settings name one.
    struct Listed {
        // The selection gets the listing before it is first filled, and that fill uses the
        // selection's own start field. The settings must therefore be set before a Listed is
        // built.
        Listed(SelectionPurpose purpose, Settings& settings, Platform& platform,
               const std::string& start)
            : selection(purpose, settings, platform),
              listing(platform.files, platform.paths, start, "") {
            selection.prepare(listing);
            listing.list(selection.startField());
        }
        // Plays the OK button. Rows are indexes into the current listing and must lie inside it;
        // they are passed on as names, in the order given.
        FileSelection::Outcome accept(std::string_view nameField,
                                      const std::vector<std::size_t>& rows) {
            std::vector<std::string> names;
            for (std::size_t row : rows) names.push_back(listing.files()[row].name);
            return selection.accept(listing, nameField, names);
        }
        const std::vector<DirectoryEntry>& files() const { return listing.files(); }
        const ChosenFiles& chosen() const { return selection.chosen(); }

        FileSelection selection;
        DirectoryListing listing;
    };

    Listed selection(SelectionPurpose purpose = SelectionPurpose::Open) {
        // The object is built directly in the caller's variable, so selection and listing are not
        // moved after the constructor has joined them.
        return Listed(purpose, m_settings, m_platform, m_dir.path());
    }

    static Strings names(const std::vector<DirectoryEntry>& entries) {
        Strings names;
        for (const DirectoryEntry& entry : entries) names.push_back(entry.name);
        return names;
    }

    static Strings chosenNames(const Listed& listed) {
        Strings names;
        for (const ChosenFile& file : listed.chosen().files()) names.push_back(file.name);
        return names;
    }

    static std::vector<std::size_t> all(const Listed& listed) {
        std::vector<std::size_t> rows;
        for (std::size_t i = 0; i < listed.files().size(); ++i) rows.push_back(i);
        return rows;
    }

    test::TempDir m_dir;
    test::ScriptedUserInterface m_ui;
    PosixFileSystem m_files;
    PosixPathRules m_paths;
    test::FixedClock m_clock;
    // Built from the four members above it, which have to be declared first.
    Platform m_platform{m_ui, m_files, m_paths, m_clock};
    Settings m_settings;
};

// b, a and e share a time: each order falls back to the names in its own direction.
TEST_F(FileSelectionTest, EachSortOrderListsAndChoosesInItsOrder) {
    struct Case {
        int sortMode;
        Strings expected;
    };
    // Modes 0 and 1 go by time: c has 10, d has 30, and a, b and e tie at 20. Mode 0 lists the tie
    // as a, b, e and mode 1 as e, b, a. Modes 2 and 3 go by name alone.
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
        // Set before the selection is built, since the order is taken from the settings at that
        // point.
        m_settings.SortMode = static_cast<std::int16_t>(c.sortMode);
        Listed listed = selection();
        EXPECT_EQ(names(listed.files()), c.expected);
        // Chosen in the reverse of the listing, they are still put in the order.
        std::vector<std::size_t> rows = all(listed);
        // Feeding the rows backwards shows that the order of the result comes from the sort mode
        // and not from the order of selection.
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
    // Offsets from midnight on either side of both ends of the day: the first second belongs to
    // it, the second 86400 no longer does.
    const std::vector<Case> cases = {
        {-1, false},            // 23:59:59 the day before
        {0, true},              // midnight
        {86399, true},          // 23:59:59
        {86400, false},         // the next midnight
        {-365 * 86400, false},  // the same day a year before
    };
    for (const Case& c : cases) file("t" + std::to_string(c.after) + ".log", c.after);
    // The sort order and the today flag share one number in the settings.
    m_settings.SortMode = ChosenFiles::kNameAscending | ChosenFiles::kTodayOnly;
    Listed listed = selection();
    for (const Case& c : cases) {
        const std::string name = "t" + std::to_string(c.after) + ".log";
        const Strings shown = names(listed.files());
        // Compares in both directions: a listed file must be shown and an unlisted one must be
        // absent.
        EXPECT_EQ(std::find(shown.begin(), shown.end(), name) != shown.end(), c.listed) << name;
    }
    // Without it every file is listed.
    listed.selection.choices().todayOnly = false;
    // A changed choice takes effect when the files are filled in again.
    listed.listing.refillFiles();
    EXPECT_EQ(listed.files().size(), cases.size());
}

TEST_F(FileSelectionTest, AtMost500FilesAreChosenAndTheRestCounted) {
    // Counting from 1000 keeps the numbers four digits long, f1000 to f1501, so the names are
    // distinct and sort like the numbers.
    for (int i = 0; i < 502; ++i) m_dir.write("f" + std::to_string(1000 + i) + ".log", "x");
    Listed listed = selection();
    ASSERT_EQ(listed.files().size(), 502u);
    // Going over the limit is still a success: 500 files are taken and the other 2 are reported
    // through leftOut.
    ASSERT_EQ(listed.accept("", all(listed)), FileSelection::Outcome::Chosen);
    EXPECT_EQ(listed.chosen().size(), ChosenFiles::kMaxFiles);
    EXPECT_EQ(listed.chosen().leftOut(), 2u);
}

TEST_F(FileSelectionTest, EmptyAndVanishedFilesAreLeftOut) {
    // A file of zero bytes appears in the listing but is dropped when the choice is made.
    file("empty.log", 0, "");
    file("full.log", 0);
    const std::string gone = file("gone.log", 0);
    Listed listed = selection();
    ASSERT_EQ(names(listed.files()).size(), 3u);
    // Removed after the listing was filled, so its row is still there and accept has to notice
    // that the file is gone.
    std::remove(gone.c_str());
    ASSERT_EQ(listed.accept("", all(listed)), FileSelection::Outcome::Chosen);
    EXPECT_EQ(chosenNames(listed), Strings{"full.log"});
    // Leaving files out raises no message as long as one file remains.
    EXPECT_TRUE(m_ui.errors().empty());

    // With nothing left to take the dialog says so and stays.
    const std::vector<std::size_t> emptyOnly = {0};
    // Makes sure that row 0 is the empty file before it is used as the whole selection.
    ASSERT_EQ(names(listed.files())[0], "empty.log");
    // The text of the name field serves for the message here; the file itself comes from the
    // selected row.
    EXPECT_EQ(listed.accept("*.log", emptyOnly), FileSelection::Outcome::NotFound);
    EXPECT_EQ(m_ui.errors(), Strings{"*.log ﾌｧｲﾙが見つかりません"});
}

TEST_F(FileSelectionTest, TheNameFieldNamesFilesOrListsAPattern) {
    file("a.log", 20);
    file("b.log", 10);
    file("c.txt", 0);
    directory("sub");
    m_settings.SortMode = ChosenFiles::kOldestFirst;
    Listed listed = selection();
    EXPECT_EQ(names(listed.files()), (Strings{"b.log", "a.log"}));

    // Two names typed with nothing selected: both, in the sort order.
    ASSERT_EQ(listed.accept(" a.log;b.log ", {}), FileSelection::Outcome::Chosen);
    EXPECT_EQ(chosenNames(listed), (Strings{"b.log", "a.log"}));

    // A pattern, or a directory, lists instead; the pattern is the wildcard from now on.
    EXPECT_EQ(listed.accept("*.txt", {}), FileSelection::Outcome::Relisted);
    EXPECT_EQ(names(listed.files()), Strings{"c.txt"});
    // A typed pattern is stored in the settings at once, although no file has been chosen yet.
    EXPECT_EQ(m_settings.LogSafix2, "*.txt");
    EXPECT_EQ(listed.accept("sub", {}), FileSelection::Outcome::Relisted);
    EXPECT_EQ(listed.listing.directory(), m_dir.path() + "/sub/");
    // The two files chosen earlier in this test are gone: after a new listing the choice is empty.
    EXPECT_TRUE(listed.chosen().empty());

    // A typed name that is not there.
    EXPECT_EQ(listed.accept("z.log", {}), FileSelection::Outcome::NotFound);
    EXPECT_EQ(m_ui.errors(), Strings{"z.log ﾌｧｲﾙが見つかりません"});
}

TEST_F(FileSelectionTest, OkStoresTheChoicesAndTheFirstDirectory) {
    file("a.log");
    directory("sub");
    file("sub/b.log");
    // SortMode 130: by name, today only.
    m_settings.SortMode = 130;
    Listed open = selection();
    // The single number 130 is split into the order, 2, and the today flag, which accounts for the
    // other 128.
    EXPECT_EQ(open.selection.choices().sortOrder, ChosenFiles::kNameAscending);
    EXPECT_TRUE(open.selection.choices().todayOnly);
    open.selection.choices().readOnly = true;
    open.selection.choices().oneDocument = true;
    open.listing.typed("sub/*.LOG");
    open.listing.list("sub/*.LOG");
    // The file is b.log and the pattern *.LOG, so this passes because the pattern matches without
    // regard to case.
    ASSERT_EQ(open.accept("", all(open)), FileSelection::Outcome::Chosen);
    EXPECT_EQ(m_settings.SortMode, 130);
    // Read-only and one-document are stored together in one number; with both set it is 3.
    EXPECT_EQ(m_settings.Writemode, 3);
    EXPECT_EQ(m_settings.LogSafix2, "*.LOG");
    EXPECT_EQ(m_settings.LogDir, m_dir.path() + "/sub/");
    // The batch dialog keeps its own pattern, which a selection for opening must leave alone.
    EXPECT_EQ(m_settings.LogXSafix, "*.log");

    // Batch starts from its own directory setting and not from sub/, where the last selection
    // ended, so a.log is found by name.
    Listed batch = selection(SelectionPurpose::Batch);
    batch.selection.choices().organizeKind = 1;
    batch.selection.choices().sortOrder = ChosenFiles::kAsChosen;
    batch.selection.choices().todayOnly = false;
    ASSERT_EQ(batch.accept("a.log", {}), FileSelection::Outcome::Chosen);
    EXPECT_EQ(m_settings.LogOutMode, 1);
    // Both purposes share SortMode: the batch choice replaces the 130 stored before, and 4 is the
    // as-chosen order without the today flag.
    EXPECT_EQ(m_settings.SortMode, 4);
    // Still the value stored by the open selection, as the batch one leaves it unchanged.
    EXPECT_EQ(m_settings.Writemode, 3);
    EXPECT_EQ(m_settings.LogXDir, m_dir.path() + "/");
    // The next selection of each purpose starts where its last one ended.
    EXPECT_EQ(selection().listing.directory(), m_dir.path() + "/sub/");
}

// A name that is no UTF-8, as old archives left them, lists and is chosen by its own bytes.
TEST_F(FileSelectionTest, ANameInCp932BytesIsChosenByItsBytes) {
    // Written with raw CP932 bytes as its name, which are not valid UTF-8.
    const std::string native = m_dir.writeNative(test::cp932(u8"日記.log"), "x");
    Listed listed = selection();
    ASSERT_EQ(listed.files().size(), 1u);
    // The listed name is an internal form, so it is made legible before it is compared with the
    // text a user would see.
    EXPECT_EQ(legibleName(listed.files()[0].name), test::cp932(u8"日記.log"));
    ASSERT_EQ(listed.accept("", all(listed)), FileSelection::Outcome::Chosen);
    // Converting the chosen path back must give the exact bytes on disk, or the file could not be
    // opened.
    EXPECT_EQ(nativeFromCp932(listed.chosen().files()[0].path), native);
}

}  // namespace
}  // namespace kelm
