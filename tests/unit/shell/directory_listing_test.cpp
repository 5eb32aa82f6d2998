/*
 * Checks the listing behind a file dialog, which shows the files and the places to go for one
 * directory. The text of the name field drives it: list() enters the directory part of that text,
 * fills both lists and returns what the field should show next. The directory listed last and the
 * wildcard are kept between calls, so later names are resolved against them. A fixed tree in a
 * temporary directory gives the expected lists.
 */
#include "shell/directory_listing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/posix_file_system.h"
#include "support/fixtures.h"

namespace kelm {
namespace {

std::vector<std::string> namesOf(const std::vector<DirectoryEntry>& files) {
    std::vector<std::string> names;
    for (const DirectoryEntry& file : files) names.push_back(file.name);
    return names;
}

std::vector<std::string> textsOf(const std::vector<DirectoryPlace>& places) {
    std::vector<std::string> texts;
    for (const DirectoryPlace& place : places) texts.push_back(place.text);
    return texts;
}

// A directory with files of two suffixes in both cases, a hidden file, an empty file, a
// subdirectory with a file of its own, a hidden directory, and a home directory beside it.
class DirectoryListingTest : public testing::Test {
protected:
    DirectoryListingTest() {
        for (const char* name : {"b.txt", "A.TXT", "c.log", ".hidden.txt", "notes"})
            m_dir.write(name, "x");
        m_dir.write("empty.txt", "");
        m_files.makeDirectory(m_dir.file("sub"));
        m_files.makeDirectory(m_dir.file(".git"));
        m_files.makeDirectory(m_dir.file("home"));
        m_dir.write("sub/inner.txt", "x");
    }

    // An empty start means the test directory. The home directory is passed in, so the tests do
    // not depend on the one of the user who runs them.
    DirectoryListing listing(std::string start = {}) {
        return DirectoryListing(m_files, m_paths, start.empty() ? m_dir.path() : start,
                                m_dir.file("home"));
    }
    // Ends in a slash when the name is empty or ends in one, which is the form that directory()
    // returns.
    std::string dir(std::string_view name = {}) const {
        return m_dir.path() + "/" + std::string(name);
    }

    test::TempDir m_dir;
    PosixFileSystem m_files;
    PosixPathRules m_paths;
};

TEST_F(DirectoryListingTest, ListsTheFilesEveryPatternTakesOnceAndThePlacesToGo) {
    DirectoryListing list = listing();
    // Patterns are separated by semicolons, and the blanks around them do not count. A.TXT and
    // b.txt fit both of the first two patterns, since case is ignored, but must be listed once.
    list.setWildcard("*.TXT; *.txt ;*.LOG");
    EXPECT_EQ(list.list("*.TXT"), "*.TXT");
    EXPECT_EQ(list.directory(), dir());
    // Both cases of a name are files of their own on this system; hidden ones stay out.
    EXPECT_EQ(namesOf(list.files()),
              (std::vector<std::string>{"A.TXT", "b.txt", "c.log", "empty.txt"}));
    // The parent comes first, then the subdirectories by name, then the root and the home
    // directory. The hidden .git is left out.
    EXPECT_EQ(textsOf(list.directories()),
              (std::vector<std::string>{"[..]", "[home]", "[sub]", "[-/-]", "[-~-]"}));
    EXPECT_EQ(list.directories().front().path, m_paths.directory(m_dir.path()));
    EXPECT_EQ(list.directories().back().path, dir("home/"));
}

TEST_F(DirectoryListingTest, TheNameFieldSteersTheDirectory) {
    struct Case {
        std::string nameField;
        std::string directory;  // below the test directory
        std::string nameAfter;
    };
    // The part up to the last slash picks the directory, and the rest is what the field keeps.
    // When nothing is left, as with sub/../home/, the field gets the wildcard.
    const Case cases[] = {
        {"out.txt", "", "out.txt"},
        {"", "", "*.txt"},
        {"sub/inner.txt", "sub/", "inner.txt"},
        {"sub/*.log", "sub/", "*.log"},
        {"sub", "sub/", "*.txt"},  // a directory named alone is entered
        {"sub/../home/", "home/", "*.txt"},
        {dir("sub/x.txt"), "sub/", "x.txt"},
        // A directory that cannot be listed gives the start directory; the name stays.
        {"missing/deeper/out.txt", "", "out.txt"},
        {"b.txt/x", "", "x"},
    };
    for (const Case& c : cases) {
        // list() moves the listing to another directory, so each case needs a new one that begins
        // at the test directory.
        DirectoryListing list = listing();
        list.setWildcard("*.txt");
        EXPECT_EQ(list.list(c.nameField), c.nameAfter) << c.nameField;
        EXPECT_EQ(list.directory(), dir(c.directory)) << c.nameField;
    }
}

TEST_F(DirectoryListingTest, TheNameFieldIsTakenAgainstTheDirectoryListedLast) {
    DirectoryListing list = listing();
    list.list("sub/");
    EXPECT_EQ(namesOf(list.files()), std::vector<std::string>{"inner.txt"});
    // Only right if .. is taken from sub/, where the call before it went. From the test directory
    // it would lead outside.
    list.list("../home/");
    EXPECT_EQ(list.directory(), dir("home/"));
    EXPECT_EQ(list.pathOf("out.txt"), dir("home/out.txt"));
    // pathOf resolves a name without moving: the listing stays in home/, so ../sub/out.txt ends up
    // in sub/. An absolute path comes back unchanged.
    EXPECT_EQ(list.pathOf("../sub/out.txt"), dir("sub/out.txt"));
    EXPECT_EQ(list.pathOf("/tmp/out.txt"), "/tmp/out.txt");
}

TEST_F(DirectoryListingTest, AStartThatCannotBeListedGivesTheRoot) {
    // A bad directory in the name field falls back to the start directory. Here the start itself
    // is missing, so the root is what remains.
    DirectoryListing list = listing(dir("missing"));
    list.list("x");
    EXPECT_EQ(list.directory(), "/");
    // Nothing lies above the root.
    EXPECT_NE(textsOf(list.directories()).front(), "[..]");
}

TEST_F(DirectoryListingTest, AChosenDirectoryIsFollowedByTheNameOrTheWildcard) {
    DirectoryListing list = listing();
    list.setWildcard("*.txt");
    list.list("");
    const std::vector<std::string> texts = textsOf(list.directories());
    // Finds the index of an entry by its text, because directoryChosen wants a position. A text
    // that is not there would give an index past the end.
    auto entry = [&](const std::string& text) {
        return static_cast<std::size_t>(std::find(texts.begin(), texts.end(), text) -
                                        texts.begin());
    };
    struct Case {
        std::string entry;
        std::string nameField;
        std::string expected;
    };
    // The result is text for the name field, relative where it can be. The chosen directory
    // replaces one already typed, so other/out.txt becomes sub/out.txt, and an empty field is
    // completed with the wildcard.
    const Case cases[] = {
        {"[sub]", "*.txt", "sub/*.txt"},
        {"[sub]", "", "sub/*.txt"},
        {"[sub]", "other/out.txt", "sub/out.txt"},
        {"[..]", "out.txt", "../out.txt"},
        {"[-/-]", "", "/*.txt"},
        // The home directory of this test lies below the listed one.
        {"[-~-]", "out.txt", "home/out.txt"},
    };
    // directoryChosen does not move the listing, so the indexes taken before the loop hold for
    // every case.
    for (const Case& c : cases)
        EXPECT_EQ(list.directoryChosen(entry(c.entry), c.nameField), c.expected) << c.entry;
    // Going there lists it.
    list.list(list.directoryChosen(entry("[sub]"), ""));
    // The text from directoryChosen is meant to be handed back to list(), which makes the actual
    // move.
    EXPECT_EQ(list.directory(), dir("sub/"));
}

TEST_F(DirectoryListingTest, ATypedPatternBecomesTheWildcard) {
    struct Case {
        std::string typed;
        std::string wildcard;
    };
    const Case cases[] = {
        {"*.LOG", "*.LOG"},  {"NIF?.TXT", "NIF?.TXT"}, {"sub/*.c", "*.c"},
        {" *.LOG", "*.txt"}, {"out.txt", "*.txt"},     {"", "*.txt"},
    };
    for (const Case& c : cases) {
        DirectoryListing list = listing();
        list.setWildcard("*.txt");
        list.typed(c.typed);
        EXPECT_EQ(list.wildcard(), c.wildcard) << c.typed;
    }
}

TEST_F(DirectoryListingTest, TheFileOrderSortsAndNarrowsEachListing) {
    DirectoryListing list = listing();
    list.setWildcard("*.*");
    // The function gets the files that matched and may both remove and reorder them. Here it drops
    // empty.txt and turns the name order round.
    list.setFileOrder([](std::vector<DirectoryEntry>& files) {
        std::erase_if(files, [](const DirectoryEntry& f) { return f.status.size == 0; });
        std::reverse(files.begin(), files.end());
    });
    list.list("");
    // The name notes has no dot, yet *.* takes it.
    EXPECT_EQ(namesOf(list.files()),
              (std::vector<std::string>{"notes", "c.log", "b.txt", "A.TXT"}));
    list.setWildcard("*.log");
    // A new wildcard shows in the files only after they are read again. refillFiles does this for
    // the current directory without needing a name field.
    list.refillFiles();
    EXPECT_EQ(namesOf(list.files()), std::vector<std::string>{"c.log"});
}

}  // namespace
}  // namespace kelm
