/*
 * Checks what the list looks like after a tree or a narrowed mode is left, either regrouped by
 * room or put back in file order. Most tests build a log from rows, enter a mode, call
 * restoreNormal and compare the listed titles as strings. Several also check parents, flags or the
 * well-formedness of the list, because entries are moved between headings on the way in and must
 * hang on the right one afterwards.
 */
#include "views/restore_normal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arranged_log.h"
#include "text/encoding.h"
#include "views/comment_tree.h"
#include "views/id_mode.h"
#include "views/messages.h"

namespace kelm {
namespace {

using test::ArrangedLog;
using test::ArrangedRow;
using test::cp932;
using test::roomTitle;

using Strings = std::vector<std::string>;

const TreeGlyphs kGlyphs = builtInTreeGlyphs();
constexpr int kScriptKind = 150;

ArrangedRow room(int number, std::int16_t file = 1, std::u8string_view description = u8"雑談") {
    return {.kind = kKindRoomHeading, .title = roomTitle(number, description), .file = file};
}

ArrangedRow message(std::int32_t no, std::int32_t commentTo = 0, std::int16_t file = 1) {
    return {.msgNo = no, .commentTo = commentTo, .file = file};
}

ArrangedRow separator(std::int16_t file = 1) {
    return {.kind = kKindSeparator, .title = cp932(kSeparatorTitle), .file = file};
}

// The expected strings have the shape kind:number:title in UTF-8, with number 0 for headings and
// separators.
std::string heading(int number, std::u8string_view description = u8"雑談") {
    return "139:0:" + toUtf8(roomTitle(number, description));
}

// Sender and subject have to equal the defaults of ArrangedRow, since message() sets neither.
std::string plain(std::int32_t no) {
    return "4:" + std::to_string(no) + ":" + toUtf8(test::forumLine(no, "SENDER01", u8"題名"));
}

std::string sep() {
    return "254:0:" + toUtf8(cp932(kSeparatorTitle));
}

// A failed ASSERT_NE returns only from this helper: the restore is skipped, but the calling test
// runs on.
void treeAndBack(ArrangedLog& log) {
    ASSERT_NE(enterCommentTree(log.doc, log.settings, kGlyphs, TreeEntry::Menu), nullptr);
    restoreNormal(log.doc, log.settings, RestoreOrder::Regrouped);
}

TEST(RestoreNormal, LeavingTheTreeKeepsTheRoomGatheredWithASeparatorAtEveryGap) {
    for (const std::int16_t sepaMode : {1, 0}) {
        SCOPED_TRACE(sepaMode);
        Settings settings;
        settings.SepaMode = sepaMode;
        // Gathered under the first heading, the numbers are 1, 2, 3, 5, 8, which leaves gaps
        // before 5 and before 8. The second heading loses its entries and ends up last.
        ArrangedLog log(
            {room(1), message(1), message(2), message(5, 1), room(1), message(3), message(8)},
            settings);

        treeAndBack(log);

        const Strings expected =
            sepaMode
                ? Strings{heading(1), plain(1), plain(2), plain(3),  sep(),
                          plain(5),   sep(),    plain(8), heading(1)}
                : Strings{heading(1), plain(1), plain(2), plain(3), plain(5), plain(8), heading(1)};
        EXPECT_EQ(log.listedTitles(), expected);
        EXPECT_EQ(log.doc.displayMode, 6);
        for (const TitleNode* n : log.all()) {
            EXPECT_EQ(n->savedTitle[0], '\0');
            if (n->kind == kKindSeparator) {
                // Holds for the separator before 8 as well, although message 8 was loaded under
                // the second heading.
                EXPECT_EQ(n->parent, &log[0]);
                EXPECT_EQ(n->section, &log[0]);
                EXPECT_EQ(n->startOffset, n->endOffset);
            }
        }
        test::expectWellFormed(log.doc);
    }
}

TEST(RestoreNormal, RepeatedEntriesOfAClassBListFollowASeparator) {
    // The entries sort to 1, 2 with no gap between them. The second 2 is refused as a repeat and
    // comes after the separator.
    ArrangedLog log({{.kind = kScriptKind, .title = "list", .flags = NodeFlag::TreeClassB},
                     {.kind = kKindMessageTitleEntry,
                      .msgNo = 2,
                      .title = "two",
                      .flags = NodeFlag::TreeClassB},
                     {.kind = kKindMessageTitleEntry,
                      .msgNo = 1,
                      .title = "one",
                      .flags = NodeFlag::TreeClassB},
                     {.kind = kKindMessageTitleEntry,
                      .msgNo = 2,
                      .title = "again",
                      .flags = NodeFlag::TreeClassB}});

    treeAndBack(log);

    EXPECT_EQ(log.listedTitles(),
              (Strings{"150:0:list", "42:1:one", "42:2:two", sep(), "42:2:again"}));
    EXPECT_NE(log[3].flags & NodeFlag::Deleted, 0);
}

TEST(RestoreNormal, EachFilesMessagesGoBackUnderThatFilesFirstHeading) {
    ArrangedLog log({room(1, 1), message(1, 0, 1), message(2, 0, 1), room(1, 2), message(3, 0, 2),
                     room(2, 2), message(9, 0, 2), room(1, 2), message(4, 0, 2)});

    ASSERT_NE(enterCommentTree(log.doc, log.settings, kGlyphs, TreeEntry::Menu), nullptr);
    // In the tree, message 3 of file 2 hangs under the heading of the same room in file 1.
    EXPECT_EQ(log[4].parent, &log[0]);
    restoreNormal(log.doc, log.settings, RestoreOrder::Regrouped);

    EXPECT_EQ(log.listedTitles(), (Strings{heading(1), plain(1), plain(2), heading(1), plain(3),
                                           plain(4), heading(2), plain(9), heading(1)}));
    // Message 4 was loaded under the last heading, log[7], but goes to log[3], the first heading
    // of room 1 in file 2; log[7] remains at the end without entries.
    EXPECT_EQ(log[4].parent, &log[3]);
    EXPECT_EQ(log[8].parent, &log[3]);
    EXPECT_EQ(log.doc.currentFile, 1);
    test::expectWellFormed(log.doc);
}

// Separators are not part of the log's text, and a tree drops them; the order and titles of
// everything else come back exactly as loaded.
TEST(RestoreNormal, FileOrderPutsBackTheListAsLoaded) {
    // The rows mix cases that make a tree move things: a room that occurs in both files, number 4
    // twice in file 1, and a message in file 2 that answers number 1, which is found only in file
    // 1's rooms.
    const std::vector<ArrangedRow> rows{
        room(1, 1),
        message(3, 0, 1),
        message(4, 3, 1),
        separator(1),
        message(9, 0, 1),
        room(2, 1),
        message(2, 0, 1),
        room(1, 1, u8"また"),
        message(1, 0, 1),
        message(4, 3, 1),
        room(1, 2),
        message(5, 1, 2),
        separator(2),
        message(12, 0, 2),
        {.kind = kKindMailHeading, .title = "mail", .file = 2},
        {.kind = kKindMailEntry, .msgNo = 1, .title = "m1", .file = 2},
        {.kind = kKindMailEntry, .msgNo = 2, .title = "m2", .file = 2},
    };
    auto withoutSeparators = [](const Strings& titles) {
        Strings out;
        // Searching backwards from position 0 can match only there, so this is a prefix test for
        // the separator kind.
        for (const std::string& t : titles)
            if (t.rfind("254:", 0) != 0) out.push_back(t);
        return out;
    };
    Settings settings;
    settings.NotSaveMode = 7;
    // Never put through any mode, so its titles show the order as loaded.
    const ArrangedLog fresh(rows, settings);
    struct Case {
        const char* name;
        bool viaNormal;
        std::uint8_t mode;
    };
    // The second case goes through the regrouped list first, so file order has to be recovered
    // from an arrangement that already has new separators. The third never enters a tree, so its
    // separators must survive and are compared as well.
    for (const Case c :
         {Case{"tree", false, 1}, Case{"tree and back", true, 1}, Case{"normal", false, 6}}) {
        SCOPED_TRACE(c.name);
        ArrangedLog log(rows, settings);
        if (c.mode == 1) {
            ASSERT_NE(enterCommentTree(log.doc, settings, kGlyphs, TreeEntry::Menu), nullptr);
        }
        if (c.viaNormal) restoreNormal(log.doc, settings, RestoreOrder::Regrouped);

        restoreNormal(log.doc, settings, RestoreOrder::FileOrder);

        if (c.mode == 6) {
            EXPECT_EQ(log.listedTitles(), fresh.listedTitles());
        } else {
            EXPECT_EQ(withoutSeparators(log.listedTitles()),
                      withoutSeparators(fresh.listedTitles()));
        }
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].kind == kKindSeparator) continue;  // dropped by the tree
            // Every entry must be back under the heading it was loaded with, whichever one the
            // tree had given it.
            EXPECT_EQ(log[i].parent, log[i].section);
        }
        EXPECT_EQ(log.doc.displayMode, 6);
        test::expectWellFormed(log.doc);
    }
}

TEST(RestoreNormal, SeparatorsThatCannotBeMadeAreLeftOutWithOneMessage) {
    ArrangedLog log({room(1), message(1), message(3), message(5), message(7)});
    ASSERT_NE(enterCommentTree(log.doc, log.settings, kGlyphs, TreeEntry::Menu), nullptr);
    // With the block limit frozen at the current count, the pool cannot grow, and the loop then
    // takes nodes until none is left. This has to follow the tree entry, so that only the restore
    // meets the empty pool.
    log.doc.nodePool.setBlockLimit(log.doc.nodePool.blockCount());
    while (log.doc.nodePool.take() != nullptr) {
    }

    restoreNormal(log.doc, log.settings, RestoreOrder::Regrouped);

    EXPECT_EQ(log.listedTitles(), (Strings{heading(1), plain(1), plain(3), plain(5), plain(7)}));
    // The gaps before 3, 5 and 7 call for three separators, yet the failure may be reported only
    // once.
    EXPECT_EQ(log.ui.errors(), Strings{"メモリ獲得に失敗"});
    test::expectWellFormed(log.doc);
}

TEST(RestoreNormal, LeavingANarrowedModeListsEverythingAgainInPlace) {
    const std::vector<ArrangedRow> rows{
        room(1),
        message(1),
        {.msgNo = 2, .commentTo = 1, .senderId = "OTHER"},
        room(1),
        message(3),
        {.kind = kKindNewsHeading, .title = "news"},
        {.kind = kKindNewsEntry, .msgNo = 1, .senderId = "OTHER", .title = "n"}};
    // Runs the same rows through the mode that combines comments with the sender and through the
    // plain sender mode, because they leave the list in different orders.
    for (const bool threads : {false, true}) {
        SCOPED_TRACE(threads);
        ArrangedLog log(rows);
        const Strings before = log.listedTitles();
        log.doc.view.current = &log[2];
        std::string id;
        ASSERT_EQ(threads ? enterCommentAndId(log.doc, log.settings, kGlyphs, id)
                          : enterIdMode(log.doc, log.settings, id),
                  1);
        // Makes sure the mode really hid something; otherwise the size check after the restore
        // would prove nothing.
        ASSERT_LT(log.listed().size(), log.all().size());

        restoreNormal(log.doc, log.settings, RestoreOrder::Regrouped);

        EXPECT_EQ(log.listed().size(), log.all().size());
        // After the combined mode, message 3 has moved up under the first room heading and the
        // second stands without entries. After the plain mode the loaded order must be unchanged.
        const Strings regrouped{
            heading(1), plain(1),   "4:2:" + toUtf8(test::forumLine(2, "OTHER", u8"題名")),
            plain(3),   heading(1), "131:0:news",
            "5:1:n"};
        EXPECT_EQ(log.listedTitles(), threads ? regrouped : before);
        test::expectWellFormed(log.doc);
    }
}

}  // namespace
}  // namespace kelm
