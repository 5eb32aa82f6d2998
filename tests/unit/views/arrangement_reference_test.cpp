// The indexed arrangement against the plain list walks, on generated lists of every shape the
// rows of the arrangement meet: rooms visited again, in other files, repeated numbers, replies
// to missing, later or own numbers, separators, mail with posts, classed script sections.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "arranged_log.h"
#include "document/load_loop.h"
#include "document/loader_state.h"
#include "log_generator.h"
#include "platform/posix_file_system.h"
#include "recognizer/builtin_recognizer.h"
#include "reference_arrangement.h"
#include "support/fixed_clock.h"
#include "support/fixtures.h"
#include "support/scripted_user_interface.h"
#include "text/encoding.h"
#include "views/comment_tree.h"
#include "views/gather.h"
#include "views/node_chain.h"
#include "views/renumber.h"
#include "views/restore_normal.h"

namespace kelm {
namespace {

using test::ArrangedLog;
using test::ArrangedRow;

constexpr int kScriptKind = 150;

// The heading a visit opens with; its kind also decides what items itemFor puts under it.
struct Section {
    int kind;
    std::string title;
    std::uint16_t flags;
};

// The first two entries are one room under two descriptions, so a list can come back to a room
// whose title has changed. The two script rooms share a title and differ in their class flag
// alone.
std::vector<Section> sections() {
    return {
        {kKindRoomHeading, test::roomTitle(1), 0},
        {kKindRoomHeading, test::roomTitle(1, u8"二度目"), 0},
        {kKindRoomHeading, test::roomTitle(2), 0},
        {kKindPartyHeading, "HP:party", 0},
        {kKindMailHeading, "mail:box", 0},
        {kScriptKind, "script room", NodeFlag::TreeClassC},
        {kScriptKind, "script room", NodeFlag::TreeClassB},
        {kScriptKind, "script list", NodeFlag::TreeClassA},
        {kKindNewsHeading, "news", 0},
    };
}

// Makes one item for a visit to the section. Every draw moves the shared random state on, so
// adding, dropping or reordering a draw changes all the rows that follow for the same seed.
ArrangedRow itemFor(const Section& section, std::mt19937& random, std::int16_t file) {
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    ArrangedRow row;
    row.file = file;
    // Now and then a number far from the others, so that a room's numbers leave long gaps.
    row.msgNo = pick(16) == 0 ? 1000 + pick(4000) : 1 + pick(24);
    // A third of the items reply to nothing. The others draw 0 to 27 while common numbers run from
    // 1 to 24, so 25 to 27 name messages that are missing, and an item may also name itself or a
    // later one.
    row.commentTo = pick(3) == 0 ? 0 : pick(28);
    row.senderId = "ID" + std::to_string(pick(4));
    row.flags = pick(12) == 0 ? NodeFlag::Deleted : 0;
    // Flags drawn above are kept, so a separator can be Deleted as well.
    if (pick(10) == 0) {
        row.kind = kKindSeparator;
        row.msgNo = row.commentTo = 0;
        row.title = "sep";
        return row;
    }
    switch (section.kind) {
        case kKindRoomHeading:
            // No title is set here: a forum message gets its header line when the log is built,
            // and a room post keeps an empty title.
            row.kind = pick(8) == 0 ? kKindRoomPost : kKindForumMessage;
            if (pick(4) == 0) row.flags |= NodeFlag::WideNumber;
            break;
        case kKindPartyHeading:
            row.kind = kKindPartyMessage;
            row.title = "party " + std::to_string(row.msgNo);
            break;
        case kKindMailHeading:
            row.kind = pick(4) == 0 ? kKindMailPost : kKindMailEntry;
            // Mail posts all carry number 0, so several nodes of one mailbox share it.
            if (row.kind == kKindMailPost) row.msgNo = 0;
            row.title = "mail " + std::to_string(row.msgNo);
            break;
        case kKindNewsHeading:
            row.kind = kKindNewsEntry;
            row.title = "news " + std::to_string(row.msgNo);
            break;
        default: {
            // The class is drawn for each entry without regard to its heading's class, so one
            // section can mix classes; the last choice gives an entry none.
            static constexpr std::uint16_t kClasses[] = {NodeFlag::TreeClassA, NodeFlag::TreeClassB,
                                                         NodeFlag::TreeClassC, 0};
            row.kind = kKindMessageTitleEntry;
            row.flags |= kClasses[pick(4)];
            row.title = "entry " + std::to_string(row.msgNo);
        }
    }
    return row;
}

// The same seed gives the same rows, which lets a failing seed be run again. Each of one to three
// files gets two to nine visits of up to eight items, so there are at least two rows and the
// middle row the tests point at exists.
std::vector<ArrangedRow> generate(unsigned seed) {
    std::mt19937 random(seed);
    const std::vector<Section> all = sections();
    std::vector<ArrangedRow> rows;
    const int files = 1 + static_cast<int>(random() % 3);
    for (std::int16_t file = 1; file <= files; ++file) {
        const int visits = 2 + static_cast<int>(random() % 8);
        for (int v = 0; v < visits; ++v) {
            const Section& s = all[random() % all.size()];
            // Fields not named here keep their defaults, so a heading has number 0 and replies to
            // nothing.
            rows.push_back({.kind = s.kind, .title = s.title, .flags = s.flags, .file = file});
            const int items = static_cast<int>(random() % 9);
            for (int i = 0; i < items; ++i) rows.push_back(itemFor(s, random, file));
        }
    }
    return rows;
}

// Reads the seed as digits, three bits for NotSaveMode and one for each of the others, so 64 seeds
// in a row meet every combination. Seed 37 gives NotSaveMode 5, SepaMode 0, TitleMoji 80 and
// TitleMode 1.
Settings settingsFor(unsigned seed) {
    Settings s;
    s.NotSaveMode = static_cast<std::int16_t>(seed % 8);
    s.SepaMode = static_cast<std::int16_t>((seed / 8) % 2);
    s.TitleMoji = (seed / 16) % 2 ? 160 : 80;
    s.TitleMode = static_cast<std::int16_t>((seed / 32) % 2);
    return s;
}

// Everything a node shows or is linked to. Nodes are named by their row; separators, which
// the pool hands out again, by their place.
std::vector<std::string> snapshot(const ArrangedLog& log) {
    // The two documents hold different nodes at different addresses, so a link can be compared
    // only through a name that is equal in both.
    auto name = [&](const TitleNode* n) -> std::string {
        if (n == nullptr) return "null";
        if (n->kind == kKindSeparator)
            return "sep@" + std::to_string(n->fileIndex) + ":" + std::to_string(n->startLine);
        return std::to_string(log.rowOf(n));
    };
    std::vector<std::string> out;
    for (const TitleNode* n : log.all()) {
        out.push_back(name(n) + " seq " + std::to_string(n->seqNo) + " flags " +
                      std::to_string(n->flags) + " depth " + std::to_string(n->depth) + " count " +
                      std::to_string(n->count) + " parent " + name(n->parent) + " " +
                      test::describe(*n) + " saved " + toUtf8(n->savedTitle));
    }
    // The counter and the pointers into the list go last, so a cursor or view left on the wrong
    // node shows even when the lists agree.
    out.push_back("deleted " + std::to_string(log.doc.deletedCount) + " cursor " +
                  name(log.doc.arrangeCursor) + " current " + name(log.doc.view.current) +
                  " previous " + name(log.doc.view.previous) + " content " +
                  name(log.doc.view.contentItem));
    return out;
}

// The common part is compared before the sizes, so that a missing node is reported at its place
// and not just as a length that differs. A failed ASSERT leaves this function alone; the calling
// test goes on.
void expectSame(const std::vector<std::string>& indexed, const std::vector<std::string>& plain,
                const char* step, int session) {
    for (std::size_t i = 0; i < std::min(indexed.size(), plain.size()); ++i)
        ASSERT_EQ(indexed[i], plain[i]) << step << " " << session << " at " << i;
    ASSERT_EQ(indexed.size(), plain.size()) << step << " " << session;
}

// What may happen to the list between two arrangements, applied to both documents alike: an
// arrangement that remembered the order it left must notice that the list has changed since.
enum class Between {
    Nothing,
    FileOrder,
    NodeMovedToEnd,
    FirstNodeMoved,
    NodeMovedForward,  // the list's first and last nodes stay
    NodeAddedBeforeEnd,
};

// Moves one node behind another and numbers the list anew. The node is unlinked before it is
// linked again, so that its old neighbours are joined, and after must be a different node that is
// still in the list.
void moveAfter(LogDocument& doc, TitleNode* moved, TitleNode* after) {
    unlinkNode(doc, moved);
    TitleNode* const chain[] = {moved};
    linkChainAfter(doc, after, chain);
    renumber(doc, RenumberScope::All);
}

// Makes the same edit by position, not by pointer, so calling it for each of two equal documents
// keeps them equal. A list too short for the edit is left as it is.
void change(LogDocument& doc, Between between, const Settings& settings) {
    TitleNode* end = endNode(doc);
    switch (between) {
        case Between::Nothing:
            return;
        case Between::FileOrder:
            restoreNormal(doc, settings, RestoreOrder::FileOrder);
            return;
        case Between::NodeMovedToEnd:
        case Between::FirstNodeMoved: {
            TitleNode* moved = doc.firstNode;
            // The loop runs for NodeMovedToEnd alone and stops at the sixth node or at the end;
            // FirstNodeMoved stays on the first. With nodes 0 to 7 the first case leaves 0 1 2 3 4
            // 6 7 5, the second 1 2 3 4 5 6 7 0.
            for (int i = 0; between == Between::NodeMovedToEnd && i < 5 && moved != end; ++i)
                moved = moved->next;
            // A node already last before the end has nowhere to go, and moving it would ask
            // moveAfter to link it behind itself.
            if (end == nullptr || moved == end || end->prev == moved) return;
            moveAfter(doc, moved, end->prev);
            return;
        }
        case Between::NodeMovedForward: {
            TitleNode* after = doc.firstNode;
            TitleNode* moved = after;
            // The sixth node goes right behind the first: 0 1 2 3 4 5 6 becomes 0 5 1 2 3 4 6. The
            // last node is refused below, since moving it would change the list's last node, which
            // this case must keep.
            for (int i = 0; i < 5 && moved != end; ++i) moved = moved->next;
            if (end == nullptr || moved == end || end->prev == moved) return;
            moveAfter(doc, moved, after);
            return;
        }
        case Between::NodeAddedBeforeEnd: {
            if (end == nullptr || end->prev == nullptr) return;
            TitleNode* added = doc.nodePool.take();
            // The new node has no row, so rowOf could not name it. As a separator it is named by
            // file and line, which it takes from the node before the end, and so gets the same
            // name in both documents.
            added->kind = kKindSeparator;
            added->fileIndex = end->prev->fileIndex;
            added->startLine = end->prev->startLine;
            TitleNode* const chain[] = {added};
            linkChainAfter(doc, end->prev, chain);
            renumber(doc, RenumberScope::All);
            return;
        }
    }
}

// Both lists leave the tree, the indexed one as the program does, the plain one by the
// reference walks, and come out the same.
void expectSameRestore(ArrangedLog& indexed, ArrangedLog& plain, const Settings& settings,
                       int session) {
    indexed.doc.displayMode = plain.doc.displayMode = 1;
    restoreNormal(indexed.doc, settings, RestoreOrder::Regrouped);
    test::referenceRestore(plain.doc, settings);
    expectSame(snapshot(indexed), snapshot(plain), "restore", session);
    // Two lists with the same fault would still compare equal, so the indexed one is also checked
    // by itself.
    test::expectWellFormed(indexed.doc);
}

TEST(ArrangementReference, TheIndexedArrangementMatchesThePlainListWalks) {
    const TreeGlyphs glyphs = builtInTreeGlyphs();
    for (unsigned seed = 0; seed < 256; ++seed) {
        SCOPED_TRACE(seed);
        const std::vector<ArrangedRow> rows = generate(seed);
        const Settings settings = settingsFor(seed);
        ArrangedLog indexed(rows, settings);
        ArrangedLog plain(rows, settings);
        // The view starts on the middle row in both documents, so that the snapshots also follow a
        // view pointer through the arrangement.
        indexed.doc.view.current = &indexed[rows.size() / 2];
        plain.doc.view.current = &plain[rows.size() / 2];

        // The change follows seed % 6 and the scope seed / 6 % 3, so 18 seeds in a row pair each
        // change with both scopes. Seed 7 gives FileOrder with ArrangedOnly.
        const auto between = static_cast<Between>(seed % 6);
        const RenumberScope scope =
            seed / 6 % 3 == 0 ? RenumberScope::All : RenumberScope::ArrangedOnly;
        // The first session arranges the list as built, the second arranges it after a change made
        // outside the tree, and the third arranges what the second restore left and then changes
        // it inside the tree.
        for (int session = 0; session < 3; ++session) {
            if (session == 1) {
                change(indexed.doc, between, settings);
                change(plain.doc, between, settings);
            }
            ASSERT_TRUE(buildCommentTree(indexed.doc, settings, glyphs, scope));
            // The remembered order must match the links as soon as the tree is built. It is
            // checked before any change, because a later session may rely on it.
            ASSERT_EQ(indexed.doc.arrangedOrder, nodesBeforeEnd(indexed.doc)) << session;
            test::referenceCommentTree(plain.doc, settings, glyphs);
            // The indexed call took the scope as an argument; the plain list is numbered in a step
            // of its own, with the same scope, before the two are compared.
            renumber(plain.doc, scope);
            expectSame(snapshot(indexed), snapshot(plain), "tree", session);

            // The list may change while the tree is shown, too.
            if (session == 2 && between != Between::FileOrder) {
                // FileOrder is left out here because that change is itself a call to
                // restoreNormal, and the restore to be compared comes next.
                change(indexed.doc, between, settings);
                change(plain.doc, between, settings);
            }
            expectSameRestore(indexed, plain, settings, session);
        }
    }
}

// A list left in a tree mode with separators still in it, the view pointing at some of them:
// discarding a separator moves the view along the links as they stand at that moment.
TEST(ArrangementReference, LeavingAListThatStillHoldsSeparators) {
    for (unsigned seed = 0; seed < 128; ++seed) {
        SCOPED_TRACE(seed);
        const std::vector<ArrangedRow> rows = generate(seed);
        const Settings settings = settingsFor(seed);
        ArrangedLog indexed(rows, settings);
        ArrangedLog plain(rows, settings);
        std::vector<std::size_t> separators;
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].kind == kKindSeparator) separators.push_back(i);
        // Pointing at separators on odd seeds, else at the middle row alone.
        const auto pointAt = [&](ArrangedLog& log) {
            const std::size_t middle = rows.size() / 2;
            const bool atSeparators = seed % 2 == 1 && !separators.empty();
            // The three view pointers can name three different separators. With three of them,
            // seed 5 puts current on the last one (5 % 3 is 2), previous on the first and
            // contentItem on the last.
            log.doc.view.current =
                &log[atSeparators ? separators[seed % separators.size()] : middle];
            log.doc.view.previous = &log[atSeparators ? separators.front() : middle];
            log.doc.view.contentItem = &log[atSeparators ? separators.back() : middle];
        };
        pointAt(indexed);
        pointAt(plain);
        // No tree is built here: the first session restores the list as constructed, the second
        // restores what the first one left.
        for (int session = 0; session < 2; ++session) {
            expectSameRestore(indexed, plain, settings, session);
        }
    }
}

// A generated log loaded as the program loads it.
struct LoadedLog {
    // Writes the bytes to a file, opens it and runs the loader over it. The load uses the default
    // settings held here, while the test hands its own to the arrangement, so every log is loaded
    // alike.
    explicit LoadedLog(const std::string& bytes) {
        const std::string path = dir.write("generated.log", bytes);
        // The copy takes the closing zero along, so path and zero together must fit in filePath.
        std::memcpy(doc.filePath, path.c_str(), path.size() + 1);
        doc.currentFile = doc.nextFile = doc.fileCount = 1;
        doc.spareNode = doc.nodePool.take();
        EXPECT_EQ(doc.reader.open(path), 0);
        // The loader state and the recognizer serve the load alone and end with the constructor;
        // the nodes stay in doc.
        LoaderState loader;
        BuiltinRecognizer recognizer(doc, loader, settings, tables);
        loadLog(doc, loader, recognizer, settings);
    }

    // Nodes named by where they start in the log and their kind.
    std::vector<std::string> snapshot() const {
        // Both logs are loaded from the same bytes, so an offset names the same node in each. The
        // kind tells apart nodes of different kinds that start at one offset.
        auto name = [](const TitleNode* n) -> std::string {
            return n == nullptr ? "null"
                                : std::to_string(n->startOffset) + "/" + std::to_string(n->kind);
        };
        std::vector<std::string> out;
        for (const TitleNode* n = doc.firstNode; n != nullptr; n = n->next)
            out.push_back(name(n) + " seq " + std::to_string(n->seqNo) + " flags " +
                          std::to_string(n->flags) + " depth " + std::to_string(n->depth) +
                          " count " + std::to_string(n->count) + " parent " + name(n->parent) +
                          " " + test::describe(*n) + " saved " + toUtf8(n->savedTitle));
        out.push_back("deleted " + std::to_string(doc.deletedCount));
        return out;
    }

    // The order of the members matters: platform is made from the four before it and doc from
    // platform. They are destroyed in reverse, so doc and its reader are gone before the directory
    // is.
    test::TempDir dir;
    PosixFileSystem files;
    PosixPathRules paths;
    test::ScriptedUserInterface ui;
    test::FixedClock clock;
    Platform platform{ui, files, paths, clock};
    LogDocument doc{platform};
    Settings settings;
    RecognizerTables tables;
};

// A few lines between visits: bytes of any value, or lines the recognizers look for, out of
// their place.
std::string randomLines(std::mt19937& random) {
    static const char8_t* const kShapes[] = {u8"＞GO FSAMPLE",
                                             u8"＞MES 02",
                                             u8"- FSAMPLE  MES( 2):雑談室",
                                             u8"＞OFF",
                                             u8"00012/00020 ABC01234  山田　太郎          質問です",
                                             u8"(02)  96/04/01 21:10      00005へのコメント",
                                             u8"よろしくお願いします。"};
    std::string out;
    // The count is drawn once, in the loop's first part, and gives none to five lines. About a
    // third of them are up to 99 random bytes, the rest one of the shapes above.
    for (unsigned n = random() % 6; n > 0; --n) {
        if (random() % 3 == 0) {
            for (unsigned k = random() % 100; k > 0; --k) {
                const auto c = static_cast<char>(random() % 256);
                // Line ends are swapped for spaces, so the random bytes stay one line and the pair
                // added below is what ends it. Other values, zero included, go in as drawn.
                out += c == '\r' || c == '\n' ? ' ' : c;
            }
        } else {
            out += sjis(kShapes[random() % std::size(kShapes)]);
        }
        out += "\r\n";
    }
    return out;
}

// Logs of many visits to forums, mail and parties, the rooms visited again and again, with
// and without random lines between the visits.
TEST(ArrangementReference, GeneratedLogsArrangeAsByThePlainListWalks) {
    const TreeGlyphs glyphs = builtInTreeGlyphs();
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        bench::LogGenerator generator(seed);
        std::mt19937 random(static_cast<unsigned>(seed));
        // Seeds 1 to 3 give visits alone, 4 to 6 visits with random lines after each.
        const bool withRandomLines = seed > 3;
        std::string bytes;
        // The size is tested between visits, so the log ends with a whole visit and may run past
        // the limit.
        while (bytes.size() < 400000) {
            bytes += generator.nextVisit();
            if (withRandomLines) bytes += randomLines(random);
        }
        LoadedLog indexed(bytes);
        LoadedLog plain(bytes);
        // The factor carries small seeds into the higher digits that settingsFor reads. Seeds 1 to
        // 6 taken as they are would change NotSaveMode alone; times 37 they change all four
        // settings, as seed 4 gives 148 and so a TitleMoji of 160.
        const Settings settings = settingsFor(static_cast<unsigned>(seed * 37));
        const RenumberScope scope =
            seed % 2 == 0 ? RenumberScope::All : RenumberScope::ArrangedOnly;
        // The second session arranges the list that the first restore left, so a difference
        // carried over from one round to the next shows up.
        for (int session = 0; session < 2; ++session) {
            ASSERT_TRUE(buildCommentTree(indexed.doc, settings, glyphs, scope));
            ASSERT_EQ(indexed.doc.arrangedOrder, nodesBeforeEnd(indexed.doc)) << session;
            test::referenceCommentTree(plain.doc, settings, glyphs);
            renumber(plain.doc, scope);
            expectSame(indexed.snapshot(), plain.snapshot(), "tree", session);

            // Both documents get the same display mode before either is restored, so the two
            // restores start from equal states.
            indexed.doc.displayMode = plain.doc.displayMode = 1;
            restoreNormal(indexed.doc, settings, RestoreOrder::Regrouped);
            test::referenceRestore(plain.doc, settings);
            expectSame(indexed.snapshot(), plain.snapshot(), "restore", session);
        }
    }
}

}  // namespace
}  // namespace kelm
