/*
 * Closes logs that hold items marked as deleted and compares the bytes left on disk with what they
 * should be. A ClosingLog builds the log and its list, a test then changes settings, files or
 * links, and close() does the rewrite. originals holds a log as it was built and kept() the same
 * log without its deleted rows, with later appended bytes expected behind them. The memory file is
 * checked as plain text through entryOf() and as a reopened list through restore(). Terminal adds
 * a real shell process that writes to the log while it is being closed.
 */
#include "views/log_rewrite.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "closing_log.h"
#include "document/memory_lines.h"
#include "document/unread_memory.h"
#include "support/failing_file_system.h"
#include "views/close_log.h"
#include "views/log_replace.h"

namespace kelm {
namespace {

using namespace std::string_literals;
using test::CloseRow;
using test::ClosingLog;
using test::cp932;
using test::LogLayout;

// Bytes the line reader would drop or break: NUL, 0x1A, a lone CR and a line of 120 bytes.
const std::string kOddBytes = "nul\0 eof\x1a cr\r lone\n"s + std::string(120, 'x') + "\r\n";

// Tests rely on the positions here: row 2 is the one deletedFlags marks, row 3 carries the odd
// bytes, and the list has an end node behind them at index 5. The numbers 70000 and 70001 lie
// above 65535, so a message number cut to 16 bits would show.
std::vector<CloseRow> forumRows(std::uint16_t deletedFlags = NodeFlag::Deleted) {
    return {
        {kKindForumHeading, 0, u8"ＦＯＲＵＭ　会議室１", u8"－会議室１－"},
        {kKindForumMessage, 1, u8"最初の発言", u8"一行目\r\n二行目"},
        {kKindForumMessage, 2, u8"消す発言", u8"消える行", deletedFlags},
        {kKindForumMessage, 70000, u8"大きい番号", u8"残る行", NodeFlag::Read, 1, kOddBytes},
        {kKindForumMessage, 70001, u8"最後の発言", u8"おわり", NodeFlag::Tagged},
    };
}

// Rewrites without a question or a backup unless a test asks for them.
void quietly(Settings& settings) {
    settings.SepaMode = 0;
    settings.EndMode = 0;
    settings.SakujyoMode = 0;
    // Tests that expect a backup set this to 1 again. Tagmode is not touched here, so a test that
    // reads the memory file sets it itself.
    settings.EditMode = 0;
}

// A file that cannot be opened gives an empty string, the same as an empty file, so tests that
// care about the difference also call exists().
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

bool exists(const std::string& path) {
    return std::ifstream(path).good();
}

// Creates the file when it is not there, even for empty bytes; Terminal::stop() depends on that.
void appendToFile(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out << bytes;
}

// Splits at LF and leaves a CR at the end of its line. An LF at the very end of the bytes adds no
// empty line, so entry sizes count real lines.
std::vector<std::string> linesOf(const std::string& bytes) {
    std::vector<std::string> lines;
    std::istringstream in(bytes);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The lines of the entry whose key is key, the key line included.
std::vector<std::string> entryOf(const std::string& memory, const std::string& key) {
    std::vector<std::string> entry;
    for (const std::string& line : linesOf(memory)) {
        // A line of two or more characters that starts with a slash counts as a key. The next such
        // line ends the entry once it has begun; before that, other keys and the lines under them
        // are passed over.
        if (line.size() > 1 && line[0] == '/') {
            if (!entry.empty()) break;
            if (line != key) continue;
        }
        if (!entry.empty() || line == key) entry.push_back(line);
    }
    return entry;
}

// The list a later open restores from the memory entry of log's file.
struct Restored {
    // The four vectors run in parallel, one element per node in list order, the end node included.
    std::vector<std::string> titles;
    std::vector<std::uint16_t> flags;
    std::vector<std::int32_t> msgNos;
    std::vector<std::string> texts;  // the bytes of the new log each node stands for
};

// Reopens the log the way a later session would, with a fresh document that knows just the path.
// When no entry can be opened the result stays empty, so callers see a size or content mismatch.
Restored restore(ClosingLog& log, const std::string& path) {
    LogDocument doc{log.platform};
    // The extra byte copies the terminating NUL, and the path has to fit into filePath with it.
    std::memcpy(doc.filePath, path.c_str(), path.size() + 1);
    doc.currentFile = doc.fileCount = 1;
    Restored restored;
    UnreadMemory memory(doc, log.settings);
    if (memory.openEntry() != 0) return restored;
    // This expectation also performs the step of reading the head, which comes after openEntry()
    // and before the first restoreNode().
    EXPECT_TRUE(memory.readHead().rewritten);
    // The call does the work and the body stays empty; the first result other than 0 ends the
    // list.
    while (memory.restoreNode() == 0) {
    }
    const std::string bytes = readFile(path);
    for (const TitleNode* n = doc.firstNode; n != nullptr; n = n->next) {
        restored.titles.emplace_back(n->title);
        restored.flags.push_back(n->flags);
        restored.msgNos.push_back(n->msgNo);
        // Cutting the new log at the restored offsets proves that they belong to it and not to the
        // old one. The end node has equal offsets and gives an empty string. A start beyond the
        // end of the file makes substr throw.
        restored.texts.push_back(
            bytes.substr(static_cast<std::size_t>(n->startOffset),
                         static_cast<std::size_t>(n->endOffset - n->startOffset)));
    }
    return restored;
}

TEST(LogRewriteTest, KeepsEveryByteButTheDeletedItems) {
    struct Case {
        const char* name;
        std::string prefix;    // before the first node
        std::string appended;  // by a terminal after the log was loaded
    };
    const Case cases[] = {
        {"items only", "", ""},
        {"bytes before the first node", "ATZ\r\nOK\r\nCONNECT 9600\r\n", ""},
        {"bytes appended since the load", "", cp932(u8"追記された行\r\n") + kOddBytes},
        {"both", "ATZ\r\n", "tail without a line end"},
    };
    for (const Case& c : cases) {
        PosixFileSystem holding;
        test::UnholdingFileSystem unholding;
        // Both file systems have to give the same bytes, so the outcome may not depend on which of
        // them does the closing.
        for (FileSystem* files : std::initializer_list<FileSystem*>{&holding, &unholding}) {
            ClosingLog log(forumRows(), *files, {{"FOO.LOG"}, c.prefix});
            quietly(log.settings);
            appendToFile(log.path(), c.appended);
            EXPECT_EQ(log.close(), CloseResult::Allowed) << c.name;
            // The prefix belongs to no node and the appended bytes are not in the loaded list, so
            // a rewrite that copied nodes alone would lose both.
            EXPECT_EQ(readFile(log.path()), log.kept(1, c.prefix) + c.appended) << c.name;
            EXPECT_FALSE(exists(log.dir.file("FOO.$$$"))) << c.name;
            EXPECT_FALSE(exists(log.dir.file("FOO.SAV"))) << c.name;
            EXPECT_TRUE(log.ui.errors().empty()) << c.name;
        }
    }
}

TEST(LogRewriteTest, KeepsTheOldLogByteForByteWhenAsked) {
    struct Case {
        const char* name;
        std::string bakDir;  // relative to the test's directory
        const char* backup;
    };
    const Case cases[] = {
        {"beside the log, over an older copy", "", "FOO.SAV"},
        {"in the backup directory", "bak/", "bak/FOO.LOG"},
    };
    for (const Case& c : cases) {
        PosixFileSystem files;
        ClosingLog log(forumRows(), files);
        quietly(log.settings);
        log.settings.EditMode = 1;
        if (!c.bakDir.empty()) {
            // The directory has to exist before the older copy is written into it, and a close
            // with a missing backup directory leaves the log unrewritten.
            files.makeDirectory(log.dir.file("bak"));
            log.settings.BakDir = log.dir.file(c.bakDir);
        }
        log.dir.write(c.backup, "an older copy");
        appendToFile(log.path(), "appended\n");
        // Read after the append, so the backup must hold the log as it stood at the close,
        // appended line included, and not as it was loaded.
        const std::string before = readFile(log.path());
        log.close();
        EXPECT_EQ(readFile(log.dir.file(c.backup)), before) << c.name;
        EXPECT_EQ(readFile(log.path()), log.kept() + "appended\n") << c.name;
    }
}

// A log of private mail stays private: the new log, its backup and its memory file take the
// log's permissions instead of the umask's.
TEST(LogRewriteTest, KeepsThePermissionsOfThePrivateLog) {
    PosixFileSystem files;
    ClosingLog log(forumRows(), files);
    quietly(log.settings);
    log.settings.EditMode = 1;
    log.settings.Tagmode = 1;
    // With a umask of 022 a file created with 0666 would get 0644, so 0600 on the files checked
    // below shows that the mode was carried over from the log.
    ASSERT_TRUE(files.setPermissions(log.path(), 0600));
    EXPECT_EQ(log.close(), CloseResult::Allowed);
    EXPECT_EQ(readFile(log.path()), log.kept());
    EXPECT_EQ(files.status(log.path())->permissions, 0600u);
    EXPECT_EQ(files.status(log.dir.file("FOO.SAV"))->permissions, 0600u);
    // Makes sure the memory file was written before the next line dereferences its status.
    ASSERT_TRUE(files.status(log.dir.file("FOO.ZEB")));
    EXPECT_EQ(files.status(log.dir.file("FOO.ZEB"))->permissions, 0600u);
}

TEST(LogRewriteTest, LeavesTheLogWhenItsBackupCannotBeMade) {
    PosixFileSystem files;
    ClosingLog log(forumRows(), files);
    quietly(log.settings);
    log.settings.EditMode = 1;
    // This directory is never created, so the backup fails. The old log must then stay as it was,
    // with a single message and no work file left behind.
    log.settings.BakDir = log.dir.file("missing/");
    log.close();
    EXPECT_EQ(readFile(log.path()), log.originals[0]);
    EXPECT_EQ(log.ui.errors().size(), 1u);
    EXPECT_FALSE(exists(log.dir.file("FOO.$$$")));
}

// Two logs of a day, closed together, each keep their own backup: the names drop the last
// extension only, and an 8.3 name keeps the backup it always had.
TEST(LogRewriteTest, KeepsABackupForEachLogOfADay) {
    PosixFileSystem files;
    std::vector<CloseRow> rows = {
        {kKindForumMessage, 1, u8"朝の発言", u8"本文", 0, 1},
        {kKindForumMessage, 2, u8"消す朝", u8"消える", NodeFlag::Deleted, 1},
        {kKindForumMessage, 3, u8"夜の発言", u8"本文", 0, 2},
        {kKindForumMessage, 4, u8"消す夜", u8"消える", NodeFlag::Deleted, 2},
        {kKindForumMessage, 5, u8"別の日", u8"本文", 0, 3},
        {kKindForumMessage, 6, u8"消す別", u8"消える", NodeFlag::Deleted, 3},
    };
    // Each of the three files has one deleted row, so all three are rewritten in one close.
    ClosingLog log(rows, files, {{"day.1.log", "day.2.log", "DAY3.LOG"}, ""});
    quietly(log.settings);
    log.settings.EditMode = 1;
    EXPECT_EQ(log.close(), CloseResult::Allowed);
    EXPECT_EQ(readFile(log.dir.file("day.1.SAV")), log.originals[0]);
    EXPECT_EQ(readFile(log.dir.file("day.2.SAV")), log.originals[1]);
    EXPECT_EQ(readFile(log.dir.file("DAY3.SAV")), log.originals[2]);
    for (std::int16_t file : {1, 2, 3}) EXPECT_EQ(readFile(log.path(file)), log.kept(file));
    // Cutting the names at their first dot would send day.1.log and day.2.log both to this name,
    // the second backup replacing the first.
    EXPECT_FALSE(exists(log.dir.file("day.SAV")));
}

TEST(LogRewriteTest, DropsOnlyTheLastExtensionOfTheName) {
    PosixPathRules paths;
    // A dot in a directory name is no extension, and neither is the dot that starts a file name;
    // in both cases the path comes back whole.
    const struct {
        const char* log;
        const char* base;
    } cases[] = {
        {"/logs/DAY.LOG", "/logs/DAY"},
        {"/logs/day.1.log", "/logs/day.1"},
        {"/logs.old/DAY", "/logs.old/DAY"},
        {"/logs/.hidden", "/logs/.hidden"},
    };
    for (const auto& c : cases) EXPECT_EQ(rewriteBase(paths, c.log), c.base) << c.log;
}

// A link to a log stays a link: the file it leads to is rewritten, with its work file and
// backup beside it.
TEST(LogRewriteTest, RewritesTheFileALinkLeadsTo) {
    PosixFileSystem files;
    ClosingLog log(forumRows(), files);
    quietly(log.settings);
    log.settings.EditMode = 1;
    files.makeDirectory(log.dir.file("links"));
    const std::string link = log.dir.file("links/LINK.LOG");
    ASSERT_EQ(::symlink(log.path().c_str(), link.c_str()), 0);
    // The list was loaded through the real name. Swapping the path afterwards makes the close go
    // through the link, while log.path() still names the file behind it.
    std::memcpy(log.doc.filePath, link.c_str(), link.size() + 1);
    EXPECT_EQ(log.close(), CloseResult::Allowed);
    struct stat st {};
    // lstat looks at the link itself; stat would follow it and report a regular file in either
    // case.
    ASSERT_EQ(::lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(readFile(log.path()), log.kept());
    EXPECT_EQ(readFile(log.dir.file("FOO.SAV")), log.originals[0]);
    EXPECT_FALSE(exists(log.dir.file("links/LINK.SAV")));
}

// The file under the log's name is not the one loaded: the rewrite would cut it at offsets
// that are not its own. It is left alone and the message says why.
TEST(LogRewriteTest, LeavesALogThatIsNoLongerTheOneLoaded) {
    const struct {
        const char* name;
        void (*change)(ClosingLog&);
    } cases[] = {
        {"cut short",
         [](ClosingLog& log) { log.dir.write("FOO.LOG", log.originals[0].substr(0, 40)); }},
        {"replaced by a larger file",
         [](ClosingLog& log) {
             const std::string other = log.dir.write("OTHER", std::string(100000, 'x') + "\r\n");
             // ASSERT_EQ returns from this lambda and not from the test, which is why the lambda
             // returns nothing.
             ASSERT_EQ(::rename(other.c_str(), log.path().c_str()), 0);
         }},
        {"written over, as long",
         [](ClosingLog& log) {
             std::string bytes = log.originals[0];
             // One byte differs and the length stays the same, so a comparison of sizes would not
             // notice the change.
             bytes[bytes.size() - 3] = 'X';
             log.dir.write("FOO.LOG", bytes);
         }},
        {"written over, longer",
         [](ClosingLog& log) {
             // Ten bytes longer than the loaded log, this looks like an append by its size; the
             // bytes in front are what tell it apart.
             log.dir.write("FOO.LOG", std::string(log.originals[0].size() + 10, 'y'));
         }},
    };
    for (const auto& c : cases) {
        PosixFileSystem files;
        ClosingLog log(forumRows(), files);
        quietly(log.settings);
        c.change(log);
        const std::string before = readFile(log.path());
        // The close goes through although the log was not rewritten, unlike Refused, where the log
        // stays open for another try.
        EXPECT_EQ(log.close(), CloseResult::AllowedLogKept) << c.name;
        EXPECT_EQ(readFile(log.path()), before) << c.name;
        ASSERT_EQ(log.ui.errors().size(), 1u) << c.name;
        EXPECT_EQ(
            log.ui.errors()[0],
            "FOO.LOG ﾛｸﾞﾌｧｲﾙは読み込んだ後で置き換えられたか書き換えられたので修正されません。")
            << c.name;
        EXPECT_FALSE(exists(log.dir.file("FOO.$$$"))) << c.name;
    }
}

// A terminal program capturing into the log, in a process of its own: it appends numbered
// lines until it is stopped, either through one descriptor it keeps or opening the log for
// every line.
class Terminal {
public:
    // The stop file must not exist yet, since its appearance ends the loop, and neither path may
    // contain a single quote, because the script puts both in single quotes.
    Terminal(const std::string& log, bool keepsOpen, const std::string& stop) : m_stop(stop) {
        // The counter goes up and the line is printed in the same pass, and the stop file is
        // looked at between passes. The number written at the end is therefore that of the last
        // line printed.
        const std::string loop = "i=0; while [ ! -e '" + stop + "' ]; do i=$((i+1)); " +
                                 "printf 'captured %d\\r\\n' $i >&3; done; echo $i >'" + stop + "'";
        // The second form is made from the same loop by replacing the three characters of >&3 with
        // an append to the log, so that the shell opens and closes it for each line.
        const std::string script = keepsOpen ? "exec 3>>'" + log + "'; " + loop
                                             : loop.substr(0, loop.find(">&3")) + ">>'" + log +
                                                   "'" + loop.substr(loop.find(">&3") + 3);
        m_pid = ::fork();
        // If the shell cannot be started, _exit ends the child without running the exit handlers
        // or flushing the buffers it shares by copy with the test process.
        if (m_pid == 0) {
            ::execl("/bin/sh", "sh", "-c", script.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // Waits up to about ten seconds, 10000 sleeps of 1 ms, for the first line to arrive. The
        // test's close then meets a writer that is already at work.
        for (int wait = 0; wait < 10000 && !started(log); ++wait) ::usleep(1000);
    }

    ~Terminal() {
        // After stop(), or when fork failed, there is no child to end. The check matters because
        // kill with -1 would signal every process the user may signal.
        if (m_pid <= 0) return;
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
    }
    // A copy would hold the same process id, and both destructors would kill and wait for it.
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    // The lines it wrote, in order.
    std::string stop() {
        // Appending nothing is enough to create the file the loop is waiting for. The shell then
        // overwrites it with its count, which is complete once waitpid returns.
        appendToFile(m_stop, "");
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        // The child is already reaped, so the destructor must leave the id alone.
        m_pid = -1;
        std::string bytes;
        // The text is rebuilt from the count instead of being read from the log, so a lost or
        // doubled line shows as a difference. A count of 3 gives captured 1 to captured 3.
        for (int i = 1, n = std::stoi(readFile(m_stop)); i <= n; ++i)
            bytes += "captured " + std::to_string(i) + "\r\n";
        return bytes;
    }

private:
    static bool started(const std::string& log) {
        // The line end is part of the search, so captured 10 does not match and a half-written
        // first line does not count.
        return readFile(log).find("captured 1\r\n") != std::string::npos;
    }

    std::string m_stop;
    pid_t m_pid = -1;
};

// A log the terminal still holds open is not replaced: whatever the rewrite did, the
// terminal would go on writing into the old file. The close is refused with the reason, the
// window keeps its marks, and the log is closed once the terminal is done with it.
TEST(LogRewriteTest, LeavesALogATerminalHoldsOpenAndClosesItLater) {
    PosixFileSystem files;
    ClosingLog log(forumRows(), files);
    quietly(log.settings);
    Terminal terminal(log.path(), true, log.dir.file("stop"));
    EXPECT_EQ(log.close(), CloseResult::Refused);
    // stop() returns after the shell has exited and its descriptor is closed, so the second close
    // finds the log free.
    const std::string captured = terminal.stop();
    EXPECT_EQ(readFile(log.path()), log.originals[0] + captured);
    EXPECT_EQ(log.ui.errors(),
              std::vector<std::string>{
                  "FOO.LOG "
                  "ﾛｸﾞﾌｧｲﾙは他のﾌﾟﾛｸﾞﾗﾑが書き込み中なので、削除した項目は取り除かれていません。"});
    // The refused close left the mark in place, which is what lets the second close remove the
    // item.
    EXPECT_EQ(log.doc.deletedCount, 1);
    EXPECT_EQ(log.close(), CloseResult::Allowed);
    EXPECT_EQ(readFile(log.path()), log.kept() + captured);
}

// A terminal that opens the log for each line it adds: every line lands in the log, whether
// it came before the rewrite, during it or after it, and whether the rewrite went through.
TEST(LogRewriteTest, KeepsEveryLineOfATerminalThatOpensTheLogPerLine) {
    for (int round = 0; round < 5; ++round) {
        PosixFileSystem files;
        ClosingLog log(forumRows(), files);
        quietly(log.settings);
        Terminal terminal(log.path(), false, log.dir.file("stop"));
        CloseResult result = CloseResult::Refused;
        // A try that falls in the moment when the shell has the log open may be refused, so the
        // close is repeated.
        for (int tries = 0; tries < 1000 && result == CloseResult::Refused; ++tries)
            result = log.close();
        // Lines keep coming after the close until here, so the log is compared once the shell is
        // gone.
        const std::string captured = terminal.stop();
        ASSERT_NE(result, CloseResult::Refused) << round;
        const std::string& before = result == CloseResult::Allowed ? log.kept() : log.originals[0];
        EXPECT_EQ(readFile(log.path()), before + captured) << round;
    }
}

TEST(LogRewriteTest, WritesTheListOrderOrWithFileOrderFirstTheFileOrder) {
    for (bool fileOrderFirst : {false, true}) {
        PosixFileSystem files;
        std::vector<CloseRow> rows = forumRows();
        ClosingLog log(rows, files);
        quietly(log.settings);
        // As regrouping leaves it in normal mode: the last message moved up under the heading.
        TitleNode* order[] = {&log[0], &log[4], &log[1], &log[2], &log[3], &log[5]};
        for (std::size_t i = 0; i < std::size(order); ++i) {
            // Relinks the nodes as rows 0, 4, 1, 2, 3 with the end node, index 5, still last.
            order[i]->prev = i == 0 ? nullptr : order[i - 1];
            order[i]->next = i + 1 == std::size(order) ? nullptr : order[i + 1];
        }
        log.doc.firstNode = log.doc.arrangeCursor = order[0];
        log.doc.lastNode = order[std::size(order) - 1];
        log.close({OrganizeRequest::None, fileOrderFirst});
        // Row 2 is deleted, so list order gives rows 0, 4, 1, 3 and file order 0, 1, 3, 4.
        const std::string expected = fileOrderFirst
                                         ? log.kept()
                                         : test::rowBytes(rows[0]) + test::rowBytes(rows[4]) +
                                               test::rowBytes(rows[1]) + test::rowBytes(rows[3]);
        EXPECT_EQ(readFile(log.path()), expected) << fileOrderFirst;
    }
}

TEST(LogRewriteTest, WritesTheMemoryEntryOfTheNewLog) {
    PosixFileSystem files;
    ClosingLog log(forumRows(), files, {{"FOO.LOG"}, "ATZ\r\n"});
    quietly(log.settings);
    log.settings.Tagmode = 1;
    appendToFile(log.path(), "appended\r\n");
    log.close();
    const std::string newLog = readFile(log.path());
    const std::vector<std::string> entry = entryOf(readFile(log.dir.file("FOO.ZEB")), log.path());
    // The key, the line with two stars and five nodes make seven lines.
    ASSERT_EQ(entry.size(), 7u);
    EXPECT_EQ(entry[1], "**");
    // The heading, three kept messages and the end node, numbered and placed anew.
    const std::size_t kept[] = {0, 1, 3, 4, 5};
    std::int32_t expectedStart = 5;
    std::int32_t expectedLine = 2;
    for (std::size_t i = 0; i < std::size(kept); ++i) {
        const NodeLine node = parseNodeLine(entry[i + 2]);
        // The last index is the end node. It stands for no bytes, so its start and end are equal
        // and lie before the appended line.
        const std::string bytes =
            i + 1 < std::size(kept) ? test::rowBytes(forumRows()[kept[i]]) : "";
        EXPECT_EQ(node.seqNo, static_cast<std::int32_t>(i + 1));
        EXPECT_EQ(node.startOffset, expectedStart) << i;
        EXPECT_EQ(node.endOffset, expectedStart + static_cast<std::int32_t>(bytes.size())) << i;
        EXPECT_EQ(node.startLine, expectedLine) << i;
        EXPECT_EQ(newLog.substr(static_cast<std::size_t>(node.startOffset), bytes.size()), bytes);
        expectedStart += static_cast<std::int32_t>(bytes.size());
        expectedLine += test::lineCountOf(bytes);
    }
    EXPECT_EQ(parseNodeLine(entry[4]).msgNo, 70000);
    // Both messages point at the heading by its new number, which is 1.
    EXPECT_EQ(parseNodeLine(entry[3]).parentSeqNo, 1);
    EXPECT_EQ(parseNodeLine(entry[5]).parentSeqNo, 1);
}

TEST(LogRewriteTest, RoundTripsTheMarksAndTitlesInBothForms) {
    for (std::int16_t shortForm : {0, 1}) {
        PosixFileSystem files;
        ClosingLog log(forumRows(), files);
        quietly(log.settings);
        log.settings.Tagmode = 1;
        log.settings.Tagmode2 = shortForm;
        log.close();
        const std::string memory = readFile(log.dir.file("FOO.ZEB"));
        if (shortForm) {
            // After the stars the short form has one flag value for each kept row and a closing
            // ffff: 0 for the heading and the first message, 10 for Read and 20 for Tagged. It
            // holds no titles or offsets, so the checks below are for the long form.
            const std::vector<std::string> expected = {log.path(), "**", "0",   "0",
                                                       "10",       "20", "ffff"};
            EXPECT_EQ(entryOf(memory, log.path()), expected);
            continue;
        }
        const Restored restored = restore(log, log.path());
        const std::vector<std::string> titles = {cp932(u8"ＦＯＲＵＭ　会議室１"),
                                                 cp932(u8"最初の発言"), cp932(u8"大きい番号"),
                                                 cp932(u8"最後の発言"), "end"};
        ASSERT_EQ(restored.titles, titles);
        EXPECT_EQ(restored.msgNos, (std::vector<std::int32_t>{0, 1, 70000, 70001, 0}));
        // The mask leaves just the persistent bits to compare, so others set while restoring do
        // not matter.
        EXPECT_EQ(restored.flags[2] & kPersistentFlags, NodeFlag::Read);
        EXPECT_EQ(restored.flags[3] & kPersistentFlags, NodeFlag::Tagged);
        EXPECT_EQ(restored.texts[2], test::rowBytes(forumRows()[3]));
    }
}

TEST(LogRewriteTest, KeepsEveryEntryOfASharedMemoryFile) {
    test::TempDir shared;
    PosixFileSystem files;
    ClosingLog first(forumRows(), files);
    ClosingLog second(forumRows(), files);
    for (ClosingLog* log : {&first, &second}) {
        quietly(log->settings);
        log->settings.Tagmode = 1;
        // Both logs are called FOO.LOG in directories of their own, so they now share one FOO.ZEB,
        // where the full path in the key tells their entries apart.
        log->settings.DatFile = shared.path() + "/";
        log->close();
    }
    const std::string memory = readFile(shared.file("FOO.ZEB"));
    EXPECT_EQ(entryOf(memory, first.path()).size(), 7u);
    EXPECT_EQ(entryOf(memory, second.path()).size(), 7u);
    // The first log is restored after the second has written the file, so its entry must have
    // survived that write.
    EXPECT_EQ(restore(first, first.path()).titles.size(), 5u);
}

TEST(LogRewriteTest, DeletingEveryItemDeletesTheLogAndItsEntry) {
    struct Case {
        const char* name;
        bool backup;
        std::string appended;
    };
    const Case cases[] = {
        {"no backup", false, ""},
        {"with a backup", true, ""},
        {"appended bytes stay", false, "appended\r\n"},
    };
    for (const Case& c : cases) {
        PosixFileSystem files;
        std::vector<CloseRow> rows = forumRows();
        for (CloseRow& row : rows) row.flags = NodeFlag::Deleted;
        ClosingLog log(rows, files);
        quietly(log.settings);
        log.settings.Tagmode = 1;
        log.settings.EditMode = c.backup ? 1 : 0;
        // An entry of another log placed in front. It must come through byte for byte, whether the
        // entry behind it is removed or replaced.
        const std::string other = "/other/FOO.LOG\n*0,x\n0\nffff\n";
        log.dir.write("FOO.ZEB", other + log.path() + "\n*0,x\n0\nffff\n");
        appendToFile(log.path(), c.appended);
        const std::string before = readFile(log.path());
        log.close();
        // With nothing kept and nothing appended the log itself goes. Appended bytes keep it
        // alive, holding them alone, and keep an entry for it.
        EXPECT_EQ(exists(log.path()), !c.appended.empty()) << c.name;
        if (!c.appended.empty()) {
            EXPECT_EQ(readFile(log.path()), c.appended) << c.name;
        }
        EXPECT_EQ(exists(log.dir.file("FOO.SAV")), c.backup) << c.name;
        if (c.backup) {
            EXPECT_EQ(readFile(log.dir.file("FOO.SAV")), before) << c.name;
        }
        const std::string memory = readFile(log.dir.file("FOO.ZEB"));
        EXPECT_EQ(memory.substr(0, other.size()), other) << c.name;
        EXPECT_EQ(entryOf(memory, log.path()).empty(), c.appended.empty()) << c.name;
    }
}

TEST(LogRewriteTest, RewritesOnlyTheFilesOfAListThatHoldDeletedItems) {
    PosixFileSystem files;
    std::vector<CloseRow> rows = {
        {kKindForumHeading, 0, u8"ＦＯＲＵＭ　一", u8"－一－", NodeFlag::Read, 1},
        {kKindForumMessage, 1, u8"一の発言", u8"本文", NodeFlag::Read, 1},
        {kKindForumHeading, 0, u8"ＦＯＲＵＭ　二", u8"－二－", 0, 2},
        {kKindForumMessage, 5, u8"消す", u8"消える", NodeFlag::Deleted, 2},
        {kKindForumMessage, 6, u8"残す", u8"残る", 0, 2},
    };
    ClosingLog log(rows, files, {{"FOO.LOG", "BAR.LOG"}, ""});
    quietly(log.settings);
    log.settings.Tagmode = 1;
    log.close();
    // No item of the first file is deleted, so it must keep its bytes, and its entry gets a resume
    // line instead of the two stars.
    EXPECT_EQ(readFile(log.path(1)), log.originals[0]);
    EXPECT_EQ(readFile(log.path(2)), log.kept(2));
    const std::vector<std::string> first = entryOf(readFile(log.dir.file("FOO.ZEB")), log.path(1));
    ASSERT_EQ(first.size(), 5u);  // key, resume line, two nodes, the stretch closing the file
    char resume[16];
    // The second node starts where the first row ends, written in hexadecimal; a first row of 26
    // bytes would give @1a, before the title.
    std::snprintf(resume, sizeof resume, "@%zx,", test::rowBytes(rows[0]).size());
    EXPECT_EQ(first[1], resume + cp932(u8"一の発言"));
    const std::vector<std::string> second = entryOf(readFile(log.dir.file("BAR.ZEB")), log.path(2));
    ASSERT_EQ(second.size(), 5u);  // key, "**", two nodes, the end node
    EXPECT_EQ(second[1], "**");
}

// Whatever byte a write fails at, the log stays whole under its name: the old log, or, once
// the new one stands there, the new one; a kept copy is the old log; no work file is left;
// other logs' memory entries are kept. Each writer fails at the same count, so the cases
// without the memory or the copy let every byte of the new log be the one that fails.
TEST(LogRewriteTest, AWriteFailingAtAnyByteLeavesTheLogWhole) {
    struct Case {
        std::int16_t tagmode;
        std::int16_t editMode;
    };
    const Case cases[] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    const std::string other = "/other/FOO.LOG\n*0,x\n0\nffff\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Tagmode " << c.tagmode << " EditMode " << c.editMode);
        bool completed = false;
        // Each pass starts with a fresh log and lets one more byte through. The first pass without
        // an error message has gone beyond the longest write and ends the loop.
        for (std::size_t failAt = 0; failAt < 4000 && !completed; ++failAt) {
            test::FailingFileSystem files(failAt);
            ClosingLog log(forumRows(), files);
            quietly(log.settings);
            log.settings.Tagmode = c.tagmode;
            log.settings.EditMode = c.editMode;
            log.dir.write("FOO.ZEB", other);
            appendToFile(log.path(), "appended\r\n");
            const std::string before = readFile(log.path());
            log.close();
            const std::string after = readFile(log.path());
            // Both accepted states end with the appended line, so neither a mixture of old and new
            // nor a shortened log passes.
            ASSERT_TRUE(after == before || after == log.kept() + "appended\r\n") << failAt;
            if (exists(log.dir.file("FOO.SAV"))) {
                EXPECT_EQ(readFile(log.dir.file("FOO.SAV")), before) << failAt;
            }
            for (const char* work : {"FOO.$$$", "FOO.###", "FOO.SAV.kelm-new"})
                EXPECT_FALSE(exists(log.dir.file(work))) << work << " at " << failAt;
            const std::string memory = readFile(log.dir.file("FOO.ZEB"));
            EXPECT_EQ(memory.substr(0, other.size()), other) << failAt;
            completed = log.ui.errors().empty();
            if (completed) {
                // A close that reports no error must really have rewritten the log; otherwise a
                // rewrite that was silently skipped would end the loop as a success.
                EXPECT_NE(after, before) << failAt;
            }
            if (completed && c.tagmode != 0) {
                EXPECT_EQ(entryOf(memory, log.path()).size(), 7u);
            }
        }
        // Fails when 4000 bytes were not enough for an undisturbed close, so larger rows may need
        // a higher limit above.
        EXPECT_TRUE(completed);
    }
}

// Logs of random rows and marks: the new log is the kept rows, and the list restored from the
// memory finds each kept row's bytes where its node says.
TEST(LogRewriteTest, RandomLogsKeepTheirRowsAndTheirPlaces) {
    // The fixed seed gives the same logs on every run, so a failing round can be repeated.
    std::mt19937 random(5);
    const std::u8string_view titles[] = {u8"題名", u8"Ｒｅ：題名", u8"x"};
    for (int round = 0; round < 40; ++round) {
        std::vector<std::string> raws;
        std::vector<CloseRow> rows;
        const int count = 1 + static_cast<int>(random() % 25);
        // With room for all the strings, push_back never moves them, so a reference to their bytes
        // in row.raw stays good. Short strings keep their bytes inside the object and would move
        // with it.
        raws.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            std::string raw(random() % 200, '\0');
            // Any byte value can occur, line ends and NUL included, and a raw text may be empty,
            // so offsets cannot lean on line structure.
            for (char& c : raw) c = static_cast<char>(random());
            raws.push_back(std::move(raw));
            CloseRow row;
            row.kind = random() % 5 == 0 ? kKindForumHeading : kKindForumMessage;
            row.msgNo = static_cast<std::int32_t>(random() % 100000);
            row.title = titles[random() % std::size(titles)];
            row.flags = random() % 3 == 0 ? NodeFlag::Deleted : 0;
            row.raw = raws.back();
            rows.push_back(row);
        }
        PosixFileSystem files;
        ClosingLog log(rows, files);
        quietly(log.settings);
        log.settings.Tagmode = 1;
        // Without a deleted row there is nothing to take out, and the round is skipped.
        if (log.doc.deletedCount == 0) continue;
        log.close();
        const std::string kept = log.kept();
        // Every row was deleted, so the log is gone and there is no list to restore.
        if (kept.empty()) {
            EXPECT_FALSE(exists(log.path())) << round;
            continue;
        }
        ASSERT_EQ(readFile(log.path()), kept) << round;
        const Restored restored = restore(log, log.path());
        std::vector<std::string> expected;
        for (const CloseRow& row : rows)
            if ((row.flags & NodeFlag::Deleted) == 0) expected.push_back(test::rowBytes(row));
        // It restores as an empty text, which the comparison needs to match in length as well.
        expected.emplace_back();  // the end node
        EXPECT_EQ(restored.texts, expected) << round;
    }
}

}  // namespace
}  // namespace kelm
