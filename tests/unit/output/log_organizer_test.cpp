/*
 * Organizes a small log of two forums and checks the output files by their exact text, along with
 * the questions, captions and result flags a run leaves behind. A typical test sets the name entry
 * for messages, sets entry 0 to an empty name so that headings are left out, runs the organizer
 * with or without its question, and compares the files with the item texts below. Output files,
 * recorded messages and the document's organize state carry over from one run to the next within a
 * harness, so the order of runs in a test matters. Tests that loop over cases therefore build a
 * new harness for each case or undo what the run left.
 */
#include "output/log_organizer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "organize_harness.h"
#include "support/failing_file_system.h"

namespace kelm {
namespace {

using test::OrganizeHarness;
using test::utf8;

// The items of the fixture as the output files hold them.
const std::string kItem43 = utf8(
    u8"00043/00045 ABC01234  山田　太郎          プリンタが動きません\r\n"
    u8"(02)  96/04/01 21:35\r\n"
    u8"印刷を始めると止まってしまいます。\r\n"
    u8"\r\n");
// The prompt line after the blank line is filed as part of this item, so expected texts that join
// several items carry it between 44 and 46.
const std::string kItem44 = utf8(
    u8"00044/00045 DEF05678  鈴木　花子          Re:プリンタが動きません\r\n"
    u8"(02)  96/04/01 22:10               00043へのコメント\r\n"
    u8"ポートの設定を確かめてください。\r\n"
    u8"\r\n"
    u8"＞MES 03\r\n");
const std::string kItem46 = utf8(
    u8"00046/00049 GHI09012  佐藤　一郎          桜の便り\r\n"
    u8"(03)  96/04/01 18:02\r\n"
    u8"桜が咲き始めました。\r\n"
    u8"\r\n");
const std::string kItem101 = utf8(
    u8"00101/00102 JKL03456  高橋　次郎          迷路の抜け方\r\n"
    u8"(12)  96/04/01 23:01\r\n"
    u8"右手を壁につけて進みます。\r\n"
    u8"\r\n");
const std::string kItem102 = utf8(
    u8"00102/00102 ABC01234  山田　太郎          Re:迷路の抜け方\r\n"
    u8"(12)  96/04/01 23:20               00101へのコメント\r\n"
    u8"抜けられました。\r\n"
    u8"\r\n");
// Room titles serve both as the title line before an item and as the heading's own text, so a
// search for one can hit either.
const std::string kRoom2Title = utf8(u8"- FSAMPLE  MES( 2):質問室\r\n");
const std::string kRoom3Title = utf8(u8"- FSAMPLE  MES( 3):雑談室\r\n");

// The node's title has no line end, and files are compared as UTF-8, so both are added here.
std::string titleLine(const TitleNode& node) {
    return toUtf8(node.title) + "\r\n";
}

// The progress captions shown after the load.
std::vector<std::string> progressCaptions(const OrganizeHarness& h) {
    std::vector<std::string> captions;
    // The recorder keeps the load's messages in front of the run's, so counting starts at the
    // number noted when the load ended.
    for (std::size_t i = h.messagesOfLoad; i < h.ui.messages().size(); ++i)
        if (h.ui.messages()[i].kind == test::RecordedMessage::Kind::Progress)
            captions.push_back(h.ui.messages()[i].text);
    return captions;
}

// Counts the files opened for writing, to tell a file kept open from one opened again.
class OpenCountingFileSystem final : public test::ForwardingFileSystem {
public:
    // The count goes up before the call is forwarded, so an open that fails counts as well.
    std::unique_ptr<FileWriter> openWriter(std::string_view path, WriteMode mode) override {
        ++opened;
        return ForwardingFileSystem::openWriter(path, mode);
    }
    int opened = 0;
};

// Each test gets a newly loaded log and an empty output directory; a failed load ends the test in
// SetUp, before its body runs.
class OrganizeFixture : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(h.load("output/two_forums.log")); }
    OrganizeHarness h;
};

TEST_F(OrganizeFixture, DetailedFilesEveryRoomOfBothForumsAndASecondRunAppends) {
    h.detailed(kKindForumMessage, "$F/MES$M.LOG");
    // Kinds without an entry of their own fall back to entry 0. Its empty name means "not
    // organized", so the headings add nothing to the files compared below.
    h.detailed(0, "");
    ASSERT_TRUE(h.batch(kOrganizeDetailed));
    const std::vector<std::pair<std::string, std::string>> files = {
        {"FSAMPLE/MES02.LOG", kItem43 + kItem44},
        {"FSAMPLE/MES03.LOG", kItem46},
        {"FGAME/MES12.LOG", kItem101 + kItem102},
    };
    for (const auto& [name, text] : files) EXPECT_EQ(h.outText(name), text) << name;
    // Only the top level of out/ is listed, so this shows that no stray file lies beside the two
    // forum directories.
    EXPECT_EQ(h.outNames(), (std::vector<std::string>{"FGAME", "FSAMPLE"}));
    ASSERT_EQ(h.organizer.filedFiles().size(), 3u);
    // The first file listed is the first one filed into; its 2 items are messages 43 and 44.
    EXPECT_EQ(h.organizer.filedFiles()[0].path, h.outFile("FSAMPLE/MES02.LOG"));
    EXPECT_EQ(h.organizer.filedFiles()[0].items, 2);
    EXPECT_EQ(h.doc.organizeState, 2);
    EXPECT_EQ(progressCaptions(h),
              std::vector<std::string>{"DAY.LOGﾌｧｲﾙのﾛｸﾞ整理(詳細分類)出力中"});
    EXPECT_TRUE(h.ui.questions().empty()) << "a batch run asks nothing";

    // The second run works on the same loaded document and appends, so each file then holds its
    // text twice.
    ASSERT_TRUE(h.batch(kOrganizeDetailed));
    for (const auto& [name, text] : files) EXPECT_EQ(h.outText(name), text + text) << name;
    EXPECT_TRUE(h.ui.errors().empty());
}

// %u replaces the file for each item, not once for each run: 102 directly follows 101 into
// FGAME.LOG, yet only 102 remains. A second run therefore gives the same files instead of longer
// ones.
TEST_F(OrganizeFixture, OverwritingKeepsOnlyTheLastItemOfEachFile) {
    h.coarse(kKindForumMessage, "%u$F.LOG");
    h.coarse(0, "");
    h.dir.write("out/FSAMPLE.LOG", "older text\r\n");
    for (int run = 0; run < 2; ++run) {
        ASSERT_TRUE(h.batch());
        EXPECT_EQ(h.outText("FSAMPLE.LOG"), kItem46);
        EXPECT_EQ(h.outText("FGAME.LOG"), kItem102);
    }
}

TEST_F(OrganizeFixture, TitleLinesByTheEntrysCodes) {
    struct Case {
        const char* entry;
        std::string expected;  // FSAMPLE.LOG
    };
    const std::string t43 = titleLine(h.message(43));
    const std::string t44 = titleLine(h.message(44));
    const std::string t46 = titleLine(h.message(46));
    // $t writes a title line in place of the item's text, $O puts the room's title before each
    // item, and $o puts it only at the top of a new file. With $t and $O together the line is the
    // room's title: 43, 44 and 46 give room 2 twice, then room 3 once. The codes add nothing to
    // the file name wherever they stand in the entry.
    const std::vector<Case> cases = {
        // Index files: the item's own title, no text.
        {"$F.LOG$t", t43 + t44 + t46},
        {"$t$O$F.LOG", kRoom2Title + kRoom2Title + kRoom3Title},
        {"$O$F.LOG", kRoom2Title + kItem43 + kRoom2Title + kItem44 + kRoom3Title + kItem46},
        // Only at the top of a file the run made: room 3 finds it there.
        {"$o$F.LOG", kRoom2Title + kItem43 + kItem44 + kItem46},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        // Runs append, so a shared output directory would mix the text of one case into the next.
        OrganizeHarness fresh;
        ASSERT_TRUE(fresh.load("output/two_forums.log"));
        fresh.coarse(kKindForumMessage, c.entry);
        fresh.coarse(0, "");
        ASSERT_TRUE(fresh.batch());
        EXPECT_EQ(fresh.outText("FSAMPLE.LOG"), c.expected);
    }
}

TEST_F(OrganizeFixture, AHeadingGetsNoTitleLineOfItsOwn) {
    h.coarse(kKindRoomHeading, "$O$o$F.HDG");
    h.coarse(0, "");
    ASSERT_TRUE(h.batch());
    EXPECT_EQ(h.outText("FSAMPLE.HDG").find(kRoom2Title), 0u) << "the heading's own text";
    // rfind searches from the end, so position 0 here means that the title at the top is its only
    // occurrence.
    EXPECT_EQ(h.outText("FSAMPLE.HDG").rfind(kRoom2Title), 0u) << "and no title line before it";
}

TEST_F(OrganizeFixture, AKindWithoutAnEntryFallsBackToEntry000) {
    // Messages and forum headings have no entry of their own here and land in ALL.LOG. An entry
    // that exists but is empty does not fall back, which is what keeps the room headings out.
    h.coarse(0, "ALL.LOG");
    h.coarse(kKindRoomHeading, "");  // its own entry, empty: not organized
    ASSERT_TRUE(h.batch());
    const std::string all = h.outText("ALL.LOG");
    EXPECT_NE(all.find(kItem43), std::string::npos);
    EXPECT_NE(all.find(utf8(u8"ゲームフォーラム")), std::string::npos) << "a forum heading";
    EXPECT_EQ(all.find(kRoom2Title), std::string::npos) << "room headings stay out";
}

TEST(OrganizeClosing, AnItemThatIsNotOrganizedClosesTheOpenFile) {
    struct Case {
        bool emptyDefault;  // else no entry 000 at all
        bool headingsFiled;
        // With headings left out, the opens are FSAMPLE.LOG for 43 and 44, FSAMPLE.LOG again for
        // 46, and FGAME.LOG for 101 and 102, which makes 3. With headings filed into the same
        // name, FSAMPLE.LOG stays open through 46 and the count is 2.
        int opened;
    };
    // The room heading between messages 44 and 46 closes FSAMPLE.LOG unless it is filed
    // into it too.
    const std::vector<Case> cases = {{true, false, 3}, {false, false, 3}, {true, true, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.emptyDefault << c.headingsFiled);
        // Declared before the harness because the harness keeps a reference to it and must be
        // destroyed first.
        OpenCountingFileSystem files;
        OrganizeHarness h(files);
        ASSERT_TRUE(h.load("output/two_forums.log"));
        h.coarse(kKindForumMessage, "$F.LOG");
        if (c.emptyDefault) h.coarse(0, "");
        if (c.headingsFiled) h.coarse(kKindRoomHeading, "$F.LOG");
        // The counter runs over the harness's whole life, so only the difference belongs to the
        // organizing run.
        const int before = files.opened;
        ASSERT_TRUE(h.batch());
        EXPECT_EQ(files.opened - before, c.opened);
    }
}

// The memory file lies beside the output file under the same base name with the extension ZEB.
// Touching changes its modification time and leaves its bytes alone.
TEST_F(OrganizeFixture, TheUnreadMemoryOfEachOutputFileIsTouched) {
    namespace fs = std::filesystem;
    h.detailed(kKindForumMessage, "$F/MES$M.LOG");
    h.detailed(0, "");
    h.doc.unreadMode = 1;
    fs::create_directories(h.outFile("FSAMPLE"));
    const std::string memory = h.dir.write("out/FSAMPLE/MES02.ZEB", "memory bytes\n");
    // Two days back is far beyond the resolution of file times, so a touch shows clearly as a
    // later time.
    const fs::file_time_type old = fs::file_time_type::clock::now() - std::chrono::hours(48);
    fs::last_write_time(memory, old);
    ASSERT_TRUE(h.batch(kOrganizeDetailed));
    EXPECT_GT(fs::last_write_time(memory), old);
    EXPECT_EQ(h.dir.read("out/FSAMPLE/MES02.ZEB"), "memory bytes\n");
    EXPECT_FALSE(fs::exists(h.outFile("FSAMPLE/MES03.ZEB"))) << "a missing one stays missing";

    // Without unread memory nothing is touched.
    fs::last_write_time(memory, old);
    // The time was set back just before, so an unchanged time here proves that the second run left
    // the file alone although it filed into MES02.LOG again.
    h.doc.unreadMode = 0;
    ASSERT_TRUE(h.batch(kOrganizeDetailed));
    EXPECT_EQ(fs::last_write_time(memory), old);
}

TEST_F(OrganizeFixture, AForumCodeFromTheLogStaysInsideTheOutputDirectory) {
    OrganizeHarness crafted;
    std::string log = test::fixtureText("output/two_forums.log");
    // The loop ends because the replacement does not contain the searched text. The code is part
    // of the log's headings and not of the message texts, so the item constants still apply.
    for (std::size_t at; (at = log.find("FSAMPLE")) != std::string::npos;)
        log.replace(at, 7, "../../.b");
    ASSERT_TRUE(crafted.loadBytes(log));
    crafted.coarse(kKindForumMessage, "$F.LOG");
    crafted.coarse(0, "");
    ASSERT_TRUE(crafted.batch());
    // Separators inside the inserted code become underscores, so "../../.b" turns into ".._.._.b"
    // and stays one file name.
    EXPECT_EQ(crafted.outText(".._.._.b.LOG"), kItem43 + kItem44 + kItem46);
    // Taken as a path, the code would lead from out/ two levels up, to a file beside the temporary
    // directory.
    EXPECT_FALSE(std::filesystem::exists(crafted.dir.file("../.b.LOG")));
}

TEST_F(OrganizeFixture, TheQuestionSaysWhatWasDoneBefore) {
    h.coarse(kKindForumMessage, "$F.LOG");
    h.coarse(0, "");
    h.detailed(kKindForumMessage, "$F$B.LOG");
    h.detailed(0, "");
    // Answers are used up in order: four runs are accepted and the fifth is declined.
    for (int i = 0; i < 4; ++i) h.ui.answer(true);
    h.ui.answer(false);
    EXPECT_EQ(h.organizer.organizeLog(h.doc, kOrganizeCoarse, h.out), 1);
    EXPECT_EQ(h.organizer.organizeLog(h.doc, kOrganizeCoarse, h.out), 1);
    EXPECT_EQ(h.organizer.organizeLog(h.doc, kOrganizeDetailed, h.out), 1);
    EXPECT_EQ(h.organizer.organizeLog(h.doc, kOrganizeDetailed, h.out), 1);
    // The flag is set directly on the node, so the document's count has to be brought into line by
    // hand.
    h.message(44).flags |= NodeFlag::Selected;
    h.doc.selectedCount = 1;
    EXPECT_EQ(h.organizer.organizeLog(h.doc, kOrganizeDetailed, h.out), 0);
    EXPECT_EQ(h.ui.questions(), (std::vector<std::string>{
                                    "ﾛｸﾞ整理(大分類)を行いますか",
                                    "ﾛｸﾞ整理(大分類)済です。ﾛｸﾞ整理(大分類)を行いますか",
                                    "ﾛｸﾞ整理(詳細分類)を行いますか",
                                    "ﾛｸﾞ整理(詳細分類)済です。ﾛｸﾞ整理(詳細分類)を行いますか",
                                    "選択ﾛｸﾞ整理(詳細分類)を行いますか",
                                }));
    EXPECT_EQ(h.outText("FSAMPLE.LOG"), kItem43 + kItem44 + kItem46 + kItem43 + kItem44 + kItem46);
    // $B gives "~2" for room 12, so $F$B names FGAME~2.LOG. The two accepted detailed runs append
    // to it.
    EXPECT_EQ(h.outText("FGAME~2.LOG"), kItem101 + kItem102 + kItem101 + kItem102);
    EXPECT_EQ(h.message(44).flags & NodeFlag::Selected, NodeFlag::Selected) << "declined";
    // Five calls but four captions: the declined run shows no progress.
    EXPECT_EQ(progressCaptions(h),
              (std::vector<std::string>{"ﾛｸﾞ整理(大分類)処理中", "ﾛｸﾞ整理(大分類)処理中",
                                        "ﾛｸﾞ整理(詳細分類)処理中", "ﾛｸﾞ整理(詳細分類)処理中"}));
}

TEST_F(OrganizeFixture, OnlyTheSelectedOrListedItemsAreFiled) {
    struct Case {
        const char* what;
        std::vector<int> selected;
        std::vector<int> unlisted;  // seqNo 0, as a narrowed view leaves them
        std::vector<int> deleted;
        int keepSelection;  // SakujyoMode bit 1
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"selected", {44, 46}, {}, {}, 0, kItem44 + kItem46},
        {"selection kept", {44}, {}, {}, 2, kItem44},
        {"narrowed", {}, {43}, {}, 0, kItem44 + kItem46},
        {"deleted", {}, {}, {44}, 0, kItem43 + kItem46},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OrganizeHarness fresh;
        ASSERT_TRUE(fresh.load("output/two_forums.log"));
        fresh.coarse(kKindForumMessage, "$F.LOG");
        fresh.coarse(0, "");
        fresh.settings.SakujyoMode = static_cast<std::int16_t>(c.keepSelection);
        for (int n : c.selected) fresh.message(n).flags |= NodeFlag::Selected;
        // The flags above are set without the document's knowledge, so its counters must be set to
        // match before the run.
        fresh.doc.selectedCount = static_cast<std::int32_t>(c.selected.size());
        for (int n : c.unlisted) fresh.message(n).seqNo = 0;
        for (int n : c.deleted) fresh.message(n).flags |= NodeFlag::Deleted;
        fresh.doc.deletedCount = static_cast<std::int32_t>(c.deleted.size());
        fresh.ui.answer(true);
        ASSERT_EQ(fresh.organizer.organizeLog(fresh.doc, kOrganizeCoarse, fresh.out), 1);
        EXPECT_EQ(fresh.outText("FSAMPLE.LOG"), c.expected);
        // A finished run clears the selection unless the setting keeps it; the one case that keeps
        // it selects a single item, hence the 1.
        const bool kept = c.keepSelection != 0;
        EXPECT_EQ(fresh.doc.selectedCount, kept ? 1 : 0);
        EXPECT_TRUE(fresh.organizer.lastRunClean());
    }
}

TEST_F(OrganizeFixture, CancellingTheProgressStopsAfterTheCurrentItem) {
    h.coarse(kKindForumMessage, "$F.LOG");
    h.coarse(0, "");
    h.ui.answer(true);
    h.ui.cancelAtAdvance(4);  // two headings, then message 43 and 44
    // Cancelling still returns 1 and marks the coarse run as done in organizeState. Only
    // lastRunClean tells that items were left out.
    EXPECT_EQ(h.organizer.organizeLog(h.doc, kOrganizeCoarse, h.out), 1);
    EXPECT_EQ(h.outText("FSAMPLE.LOG"), kItem43 + kItem44);
    EXPECT_FALSE(h.organizer.lastRunClean());
    EXPECT_EQ(h.doc.organizeState, 1);
}

TEST_F(OrganizeFixture, ALogNotLoadedCompletelyIsNotOrganized) {
    h.coarse(0, "ALL.LOG");
    // Both ways of starting refuse such a log before asking or opening anything, so no question
    // and no file may appear.
    h.doc.errorFlags = kErrorNoMemory;
    EXPECT_EQ(h.organizer.organizeLog(h.doc, kOrganizeCoarse, h.out), 0);
    EXPECT_FALSE(h.batch());
    EXPECT_FALSE(h.outExists("ALL.LOG"));
    EXPECT_TRUE(h.ui.questions().empty());
}

TEST(AfterOrganizing, TheTensDigitOfLogEndModeDecidesOnlyAfterACleanRun) {
    struct Case {
        std::int16_t logEndMode;
        bool clean;
        AfterOrganizing expected;
    };
    // The tens digit of 21 is 2, which closes and disposes after a clean run; 3 has tens digit 0
    // and stays open. Digits 1 and 2 fall back to StayOpen after a run that was not clean, while 3
    // closes either way.
    const std::vector<Case> cases = {
        {0, true, AfterOrganizing::StayOpen},
        {3, true, AfterOrganizing::StayOpen},  // the units digit is the batch run's
        {10, true, AfterOrganizing::CloseAndDispose},
        {21, true, AfterOrganizing::CloseAndDispose},
        {10, false, AfterOrganizing::StayOpen},
        {20, false, AfterOrganizing::StayOpen},
        {30, true, AfterOrganizing::Close},
        {30, false, AfterOrganizing::Close},
    };
    for (const Case& c : cases) {
        Settings settings;
        settings.LogEndMode = c.logEndMode;
        EXPECT_EQ(afterOrganizing(settings, c.clean), c.expected)
            << c.logEndMode << (c.clean ? " clean" : " stopped");
    }
}

}  // namespace
}  // namespace kelm
