/*
 * Closes documents built over real log files and checks what closeLog asks, what it leaves on disk
 * and what it reports to the profile. Each case sets the settings, marks and scripted answers
 * first, then calls ClosingLog::close, which copies Tagmode into the document just before the
 * close. The log itself is then compared byte for byte with its original or with its undeleted
 * rows. The reading state is looked for in a .ZEB file beside the log, and the history, border and
 * placement in the recording profile.
 */
#include "views/close_log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "closing_log.h"
#include "document/memory_lines.h"

namespace kelm {
namespace {

using test::CloseRow;
using test::ClosingLog;
using test::cp932;
using Texts = std::vector<std::string>;

// A heading and three messages, of which only the second takes the given flags. The default
// deletion mark gives the close something to rewrite; passing 0 or Read takes that reason away.
std::vector<CloseRow> forumRows(std::uint16_t secondFlags = NodeFlag::Deleted) {
    return {
        {kKindForumHeading, 0, u8"ＦＯＲＵＭ　会議室１", u8"－会議室１－"},
        {kKindForumMessage, 1, u8"最初の発言", u8"一行目", NodeFlag::Read},
        {kKindForumMessage, 2, u8"二番目の発言", u8"二行目", secondFlags},
        {kKindForumMessage, 3, u8"三番目の発言", u8"三行目"},
    };
}

// Binary mode keeps the CR LF pairs, so the result can be compared with the bytes written. A file
// that cannot be opened reads as an empty string.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

bool exists(const std::string& path) {
    return std::ifstream(path).good();
}

// The newline at the end of the last line adds no empty entry, so the size is the number of lines
// written.
Texts linesOf(const std::string& bytes) {
    Texts lines;
    std::istringstream in(bytes);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string utf8(std::u8string_view text) {
    return {reinterpret_cast<const char*>(text.data()), text.size()};
}

constexpr std::u8string_view kAskClose = u8"FOO.LOG ﾛｸﾞﾌｧｲﾙを終了してもいいですか";
constexpr std::u8string_view kAskRewrite = u8"元のFOO.LOG ﾛｸﾞﾌｧｲﾙを修正してもいいですか";
constexpr std::u8string_view kAskOnReload = u8"FOO.LOG ﾛｸﾞﾌｧｲﾙは読み直しで修正してもいいですか";
constexpr std::u8string_view kReadOnlyAsk =
    u8"FOO.LOG ﾛｸﾞﾌｧｲﾙは書き込み禁止中なので修正されません。終了しますか";
constexpr std::u8string_view kReadOnlyNote =
    u8"FOO.LOG ﾛｸﾞﾌｧｲﾙは書き込み禁止中なので修正されません。";

// Every question of the close in its order, and what the answers lead to.
TEST(CloseLogTest, AsksWhatTheSettingsCallForInOrder) {
    // One close: the settings and answers going in, then the questions, errors, result and file
    // expected. The questions are compared as a whole list, so one too many fails as well as a
    // wrong order.
    struct Case {
        const char* name;
        std::int16_t endMode;
        std::int16_t sakujyoMode;
        bool readOnly;
        OrganizeRequest organizing;
        std::vector<bool> answers;
        std::vector<std::u8string_view> questions;
        std::vector<std::u8string_view> errors;
        CloseResult result;
        bool rewritten;
    };
    using enum OrganizeRequest;
    // EndMode calls for the closing question and SakujyoMode for the rewriting one, in that order.
    // A no to the first refuses the close, while a no to the second only leaves the file alone.
    // Reopening skips the closing question, and declining its own question still allows the close.
    // A read-only log can be closed but keeps its bytes.
    const Case cases[] = {
        {"close refused", 1, 1, false, None, {false}, {kAskClose}, {}, CloseResult::Refused, false},
        {"close, then rewrite",
         1,
         1,
         false,
         None,
         {true, true},
         {kAskClose, kAskRewrite},
         {},
         CloseResult::Allowed,
         true},
        {"close, rewrite declined",
         1,
         1,
         false,
         None,
         {true, false},
         {kAskClose, kAskRewrite},
         {},
         CloseResult::Allowed,
         false},
        {"no questions", 0, 0, false, None, {}, {}, {}, CloseResult::Allowed, true},
        {"read-only without the question",
         0,
         0,
         true,
         None,
         {},
         {},
         {},
         CloseResult::Allowed,
         false},
        {"read-only, close refused",
         0,
         1,
         true,
         None,
         {false},
         {kReadOnlyAsk},
         {},
         CloseResult::Refused,
         false},
        {"read-only, closed",
         0,
         1,
         true,
         None,
         {true},
         {kReadOnlyAsk},
         {},
         CloseResult::Allowed,
         false},
        {"reloading asks its own question",
         1,
         1,
         false,
         Reopening,
         {true},
         {kAskOnReload},
         {},
         CloseResult::Allowed,
         true},
        {"reloading, declined",
         1,
         1,
         false,
         Reopening,
         {false},
         {kAskOnReload},
         {},
         CloseResult::Allowed,
         false},
        {"reloading a read-only log",
         1,
         1,
         true,
         Reopening,
         {true},
         {kAskOnReload},
         {kReadOnlyNote},
         CloseResult::Allowed,
         false},
        {"reloading without the question",
         1,
         0,
         false,
         Reopening,
         {},
         {},
         {},
         CloseResult::Allowed,
         true},
        {"organizing after opening",
         1,
         1,
         false,
         AfterOpening,
         {},
         {},
         {},
         CloseResult::Allowed,
         false},
        {"batch organizing", 1, 1, false, Batch, {}, {}, {}, CloseResult::Allowed, false},
    };
    for (const Case& c : cases) {
        PosixFileSystem files;
        ClosingLog log(forumRows(), files);
        log.settings.EndMode = c.endMode;
        log.settings.SakujyoMode = c.sakujyoMode;
        log.settings.EditMode = 0;
        log.doc.readOnly = c.readOnly ? 1 : 0;
        // The answers have to be queued before the close, which asks its questions while it runs.
        for (bool answer : c.answers) log.ui.answer(answer);
        EXPECT_EQ(log.close({c.organizing}), c.result) << c.name;
        Texts questions, errors;
        for (std::u8string_view q : c.questions) questions.push_back(utf8(q));
        for (std::u8string_view e : c.errors) errors.push_back(utf8(e));
        EXPECT_EQ(log.ui.questions(), questions) << c.name;
        EXPECT_EQ(log.ui.errors(), errors) << c.name;
        // After a rewrite the file holds the heading and messages 1 and 3; otherwise every byte is
        // as it was.
        EXPECT_EQ(readFile(log.path()), c.rewritten ? log.kept() : log.originals[0]) << c.name;
    }
}

// Each case takes away one condition for a rewrite while SakujyoMode still calls for the question.
// An empty question list therefore shows that the rewrite was ruled out before asking.
TEST(CloseLogTest, NeverRewritesWithoutDeletionsAfterOrganizingOrAnIncompleteLoad) {
    struct Case {
        const char* name;
        std::uint16_t secondFlags;
        std::int16_t closeKind;
        std::uint8_t errorFlags;
    };
    const Case cases[] = {
        {"no deletion marks", 0, 0, 0},
        {"closed after log organizing", NodeFlag::Deleted, 2, 0},
        {"memory ran out while loading", NodeFlag::Deleted, 0, kErrorNoMemory},
    };
    for (const Case& c : cases) {
        PosixFileSystem files;
        ClosingLog log(forumRows(c.secondFlags), files);
        log.settings.EndMode = 0;
        log.settings.SakujyoMode = 1;
        // With the unread memory on, a missing FOO.ZEB must come from the close kind or the load
        // error and not from the setting.
        log.settings.Tagmode = 1;
        log.doc.view.closeKind = c.closeKind;
        log.doc.errorFlags = c.errorFlags;
        EXPECT_EQ(log.close(), CloseResult::Allowed) << c.name;
        EXPECT_TRUE(log.ui.questions().empty()) << c.name;
        EXPECT_EQ(readFile(log.path()), log.originals[0]) << c.name;
        // Only the plain close keeps the reading state.
        EXPECT_EQ(exists(log.dir.file("FOO.ZEB")), c.closeKind == 0 && c.errorFlags == 0) << c.name;
    }
}

// Nothing may be changed before the last question is answered: a no there has to leave the marks,
// list, arrangement, files and profile untouched.
TEST(CloseLogTest, ARefusedCloseLeavesEverythingAsItWas) {
    PosixFileSystem files;
    ClosingLog log(forumRows(), files);
    log.settings.Tagmode = 1;
    log.doc.displayMode = 1;
    TitleNode* first = log.doc.firstNode;
    // The yes lets the close go past its first question, so the refusal comes from the second.
    log.ui.answer(true);
    log.ui.answer(false);
    log.doc.readOnly = 1;
    log.settings.EndMode = 1;
    EXPECT_EQ(log.close(), CloseResult::Refused);
    EXPECT_EQ(log.doc.displayMode, 1);
    EXPECT_EQ(log.doc.firstNode, first);
    EXPECT_EQ(log.doc.deletedCount, 1);
    EXPECT_TRUE(log[2].flags & NodeFlag::Deleted);
    EXPECT_EQ(readFile(log.path()), log.originals[0]);
    EXPECT_FALSE(exists(log.dir.file("FOO.ZEB")));
    EXPECT_TRUE(log.profile.history.empty());
    EXPECT_TRUE(log.profile.placements.empty());
}

// Without a rewrite the memory gets the reading state: the resume line of the node that
// starts last, then the nodes along the file whatever the list order.
TEST(CloseLogTest, SavesTheReadingStateAlongTheFile) {
    // The resume text is a printf pattern, as the offset for %x is known only once the log is
    // built. The line starts with * while an item is unread and with @ when all are read;
    // reopening leaves the title out.
    struct Case {
        const char* name;
        OrganizeRequest organizing;
        std::uint16_t lastFlags;
        std::string resume;
    };
    const Case cases[] = {
        {"an unread item left", OrganizeRequest::None, 0, "*%x," + cp932(u8"三番目の発言")},
        {"every item read", OrganizeRequest::None, NodeFlag::Read,
         "@%x," + cp932(u8"三番目の発言")},
        {"reloading gives no line", OrganizeRequest::Reopening, 0, "*%x,"},
    };
    for (const Case& c : cases) {
        PosixFileSystem files;
        // Read in place of the deletion mark keeps the close from rewriting, and leaves the last
        // message to decide whether anything is unread.
        std::vector<CloseRow> rows = forumRows(NodeFlag::Read);
        rows[3].flags = c.lastFlags;
        ClosingLog log(rows, files);
        log.settings.EndMode = 0;
        log.settings.Tagmode = 1;
        // A list order other than the file's: the last message moved up.
        TitleNode* order[] = {&log[0], &log[3], &log[1], &log[2], &log[4]};
        // Relinks both directions into heading, 3, 1, 2, end. The offsets stay as loaded, so list
        // order and file order now differ.
        for (std::size_t i = 0; i < std::size(order); ++i) {
            order[i]->prev = i == 0 ? nullptr : order[i - 1];
            order[i]->next = i + 1 == std::size(order) ? nullptr : order[i + 1];
        }
        log.doc.firstNode = log.doc.arrangeCursor = order[0];
        EXPECT_EQ(log.close({c.organizing}), CloseResult::Allowed) << c.name;
        const Texts memory = linesOf(readFile(log.dir.file("FOO.ZEB")));
        // The path, the resume line and five nodes: the four rows and the end node.
        ASSERT_EQ(memory.size(), 7u) << c.name;
        EXPECT_EQ(memory[0], log.path());
        char resume[128];
        // Row 3 starts last in the file although it is now second in the list. The title can stand
        // in the pattern because no trail byte of CP932 is a percent sign.
        std::snprintf(resume, sizeof resume, c.resume.c_str(),
                      static_cast<unsigned>(log[3].startOffset));
        EXPECT_EQ(memory[1], resume) << c.name;
        for (std::size_t i = 0; i < 5; ++i) {
            // log[i] goes by table order, which is file order here, so lines written in list order
            // would fail.
            EXPECT_EQ(parseNodeLine(memory[i + 2]).startOffset, log[i].startOffset)
                << c.name << " node " << i;
        }
        EXPECT_EQ(parseNodeLine(memory[6]).kind, kKindEnd);
    }
}

TEST(CloseLogTest, WritesNoReadingStateWhenTheCloseMayNot) {
    // Each case has one reason not to write the state; the other values are those of a close that
    // would write it.
    struct Case {
        const char* name;
        std::int16_t tagmode;
        bool memoryOff;
        OrganizeRequest organizing;
        bool fileFlagSet;
    };
    const Case cases[] = {
        {"no unread memory", 0, false, OrganizeRequest::None, true},
        {"-M", 1, true, OrganizeRequest::None, true},
        {"organizing after opening", 1, false, OrganizeRequest::AfterOpening, true},
        {"batch organizing", 1, false, OrganizeRequest::Batch, true},
        {"nothing changed in the file", 1, false, OrganizeRequest::None, false},
    };
    for (const Case& c : cases) {
        PosixFileSystem files;
        // Without deletion marks there is no rewrite to ask about, so the cases need no answers.
        ClosingLog log(forumRows(0), files);
        log.settings.EndMode = 0;
        log.settings.Tagmode = c.tagmode;
        // File numbers start at 1, so this clears the flag of the only log.
        if (!c.fileFlagSet) log.doc.fileFlags[1] = 0;
        log.close({c.organizing, false, c.memoryOff});
        EXPECT_FALSE(exists(log.dir.file("FOO.ZEB"))) << c.name;
    }
}

// The second log vanishes between loading and closing. Its entry must leave BAR.ZEB, while the
// first log is saved as usual.
TEST(CloseLogTest, AListFileThatIsGoneLosesItsEntry) {
    PosixFileSystem files;
    std::vector<CloseRow> rows = {
        {kKindForumHeading, 0, u8"ＦＯＲＵＭ　一", u8"－一－", 0, 1},
        {kKindForumMessage, 1, u8"一の発言", u8"本文", 0, 1},
        {kKindForumHeading, 0, u8"ＦＯＲＵＭ　二", u8"－二－", 0, 2},
        {kKindForumMessage, 5, u8"二の発言", u8"本文", 0, 2},
    };
    ClosingLog log(rows, files, {{"FOO.LOG", "BAR.LOG"}, ""});
    log.settings.EndMode = 0;
    log.settings.Tagmode = 1;
    const std::string old = log.path(2) + "\n*0,x\n0\nffff\n";
    // The entry ahead of it has the same file name in another directory. It must survive, so
    // entries have to be told apart by the whole path.
    log.dir.write("BAR.ZEB", "/other/BAR.LOG\n*0,y\n0\nffff\n" + old);
    // Removed after the constructor has read it, so the document still holds its nodes.
    files.remove(log.path(2));
    log.close();
    EXPECT_EQ(readFile(log.dir.file("BAR.ZEB")), "/other/BAR.LOG\n*0,y\n0\nffff\n");
    // The path, the resume line and three nodes: the heading, the message and the discarded
    // stretch appended where the first file ends. The end node belongs to the second file.
    EXPECT_EQ(linesOf(readFile(log.dir.file("FOO.ZEB"))).size(), 5u);
    // Only the file still there goes into the history.
    EXPECT_EQ(log.profile.history, Texts{log.path(1)});
}

TEST(CloseLogTest, RecordsEveryFileInTheHistoryLastFirstAndTellsTheInstances) {
    PosixFileSystem files;
    std::vector<CloseRow> rows = {
        {kKindForumHeading, 0, u8"ＦＯＲＵＭ　一", u8"－一－", 0, 1},
        {kKindForumHeading, 0, u8"ＦＯＲＵＭ　二", u8"－二－", 0, 2},
        {kKindForumHeading, 0, u8"ＦＯＲＵＭ　三", u8"－三－", 0, 3},
    };
    ClosingLog log(rows, files, {{"A.LOG", "B.LOG", "C.LOG"}, ""});
    log.settings.EndMode = 0;
    log.close();
    // The paths are handed over from file 3 down to file 1.
    EXPECT_EQ(log.profile.history, (Texts{log.path(3), log.path(2), log.path(1)}));
    // One notice covers all three files.
    EXPECT_EQ(log.profile.notices, 1);
}

// With closeKind 2 the value of LogEndMode decides what becomes of the file. In these cases 10
// deletes it, 20 first keeps a copy as FOO.SAV, 21 keeps the copy in BakDir, and 0 and 30 leave
// the log in place.
TEST(CloseLogTest, DisposesOfALogClosedAfterOrganizing) {
    struct Case {
        const char* name;
        std::int16_t logEndMode;
        bool bakDir;
        bool logStays;
        const char* copy;  // where the log's bytes end up, or null
    };
    const Case cases[] = {
        {"stays open: nothing done", 0, false, true, nullptr},
        {"deleted", 10, false, false, nullptr},
        {"deleted and kept beside", 20, false, false, "FOO.SAV"},
        {"deleted and kept in the backup directory", 21, true, false, "bak/FOO.LOG"},
        {"closed: nothing done", 30, false, true, nullptr},
    };
    for (const Case& c : cases) {
        PosixFileSystem files;
        ClosingLog log(forumRows(), files);
        log.settings.LogEndMode = c.logEndMode;
        // The backup directory is made before the close and named in the settings, so the copy has
        // somewhere to go.
        if (c.bakDir) {
            files.makeDirectory(log.dir.file("bak"));
            log.settings.BakDir = log.dir.file("bak");
        }
        log.doc.view.closeKind = 2;
        EXPECT_EQ(log.close(), CloseResult::Allowed) << c.name;
        EXPECT_TRUE(log.ui.questions().empty()) << c.name;
        EXPECT_EQ(exists(log.path()), c.logStays) << c.name;
        if (c.copy) {
            // The copy holds the whole log, including the message marked deleted, as disposing of
            // it is not a rewrite.
            EXPECT_EQ(readFile(log.dir.file(c.copy)), log.originals[0]) << c.name;
        }
        // The log is not added to the history, even where it stays on disk, yet the notice is
        // still sent once.
        EXPECT_TRUE(log.profile.history.empty()) << c.name;
        EXPECT_EQ(log.profile.notices, 1) << c.name;
    }
}

// Layout 0 stores Line, layout 1 stores Keta and layout 2 neither; the placement is written in all
// three.
TEST(CloseLogTest, StoresTheBorderOfItsLayoutAndThePlacement) {
    struct Case {
        std::int16_t layout;
        std::vector<std::int16_t> lines;
        std::vector<std::int16_t> ketas;
    };
    const Case cases[] = {{0, {7}, {}}, {1, {}, {33}}, {2, {}, {}}};
    for (const Case& c : cases) {
        PosixFileSystem files;
        ClosingLog log(forumRows(0), files);
        log.settings.EndMode = 0;
        // The two borders have different values, so one written in place of the other would show.
        log.settings.Line = 7;
        log.settings.Keta = 33;
        log.doc.view.layout = c.layout;
        log.doc.view.windowRect = {10, 20, 300, 200};
        CloseRequest request;
        request.windowState = 1;
        log.close(request);
        EXPECT_EQ(log.profile.lines, c.lines) << c.layout;
        EXPECT_EQ(log.profile.ketas, c.ketas) << c.layout;
        ASSERT_EQ(log.profile.placements.size(), 1u);
        // The rectangle comes from the view and the last value, 1, from the request's windowState.
        EXPECT_EQ(log.profile.placements[0], (WindowPlacement{10, 20, 300, 200, 1}));
    }
}

}  // namespace
}  // namespace kelm
