// The built-in recognizer going on after a title list restored from the unread memory.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "document/load_loop.h"
#include "document/log_reader.h"
#include "document/unread_memory.h"
#include "log_generator.h"
#include "recognizer/section_headings.h"
#include "recognizer_harness.h"

namespace kelm {
namespace {

using test::NodeRow;

// Counts the lines the load offers, so that a test sees where the scan began.
class CountingRecognizer final : public LineRecognizer {
public:
    explicit CountingRecognizer(BuiltinRecognizer& builtin) : m_builtin(builtin) {}
    int recognizeLine(char* line) override {
        ++offered;
        return m_builtin.recognizeLine(line);
    }
    void resetForNextFile() override { m_builtin.resetForNextFile(); }
    void resumeAfter(const TitleNode& last) override { m_builtin.resumeAfter(last); }

    int offered = 0;

private:
    BuiltinRecognizer& m_builtin;
};

struct Session {
    explicit Session(test::RecognizerHarness& h) : h(h) {}

    int load(const std::string& path) { return load(std::vector<std::string>{path}); }

    // The logs as one document, read one after another.
    int load(const std::vector<std::string>& paths) {
        doc = std::make_unique<LogDocument>(h.platform);
        loader = LoaderState{};
        std::memcpy(doc->filePath, paths[0].c_str(), paths[0].size() + 1);
        if (paths.size() > 1) {
            doc->multiFile = 1;
            doc->fileNames = paths;
        }
        doc->fileCount = static_cast<std::int16_t>(paths.size());
        doc->currentFile = doc->nextFile = 1;
        doc->unreadMode = static_cast<std::uint8_t>(h.settings.Tagmode);
        doc->spareNode = doc->nodePool.take();
        EXPECT_EQ(doc->reader.open(paths[0]), 0);
        BuiltinRecognizer builtin(*doc, loader, h.settings, h.tables);
        CountingRecognizer counting(builtin);
        loadLog(*doc, loader, counting, h.settings);
        return counting.offered;
    }

    // A log without an item gets no end node and no entry to resume from.
    void writeMemory() {
        if (!doc->lastNode || doc->lastNode->kind != kKindEnd) return;
        const TitleNode* last = doc->lastNode->prev;
        UnreadMemory memory(*doc, h.settings);
        ASSERT_EQ(memory.beginRewrite(false), 0);
        ASSERT_EQ(memory.writeResume('*', last->startOffset, resumeTextAt(*doc, last->startOffset)),
                  0);
        for (TitleNode* n = doc->firstNode; n; n = n->next) ASSERT_EQ(memory.writeNode(*n), 0);
        ASSERT_EQ(memory.closeEntry(true), 0);
    }

    // The entry of every file of the document, each resuming at the file's last item.
    void writeEveryMemory() {
        for (int file = 1; file <= doc->fileCount; ++file) writeEntry(file);
    }

    void writeEntry(int file) {
        const TitleNode* last = nullptr;
        for (const TitleNode* n = doc->firstNode; n; n = n->next)
            if (n->fileIndex == file && n->kind != kKindSeparator && n->kind != kKindDiscarded &&
                n->kind != kKindEnd && (!last || n->startOffset > last->startOffset))
                last = n;
        ASSERT_NE(last, nullptr);
        ASSERT_EQ(switchToNodeFile(*doc, *last, last->startOffset), 0);
        UnreadMemory memory(*doc, h.settings);
        ASSERT_EQ(memory.beginRewrite(false), 0);
        ASSERT_EQ(memory.writeResume('*', last->startOffset, resumeTextAt(*doc, last->startOffset)),
                  0);
        for (TitleNode* n = doc->firstNode; n; n = n->next) {
            if (n->fileIndex != file) continue;
            ASSERT_EQ(memory.writeNode(*n), 0);
        }
        ASSERT_EQ(memory.closeEntry(true), 0);
    }

    std::vector<NodeRow> rows() const {
        std::vector<NodeRow> out;
        for (const TitleNode* n = doc->firstNode; n; n = n->next) out.push_back(test::rowOf(*n));
        return out;
    }

    test::RecognizerHarness& h;
    std::unique_ptr<LogDocument> doc;
    LoaderState loader;
};

// The gap before message 4 is seen although message 2 came from the memory.
TEST(UnreadMemoryResume, AGrownPartyLogGivesTheListOfAFullScan) {
    test::RecognizerHarness h;
    Session session(h);
    std::string whole = test::fixtureText("recognizer/party.log");
    std::size_t split = whole.find("004  [");
    ASSERT_NE(split, std::string::npos);
    std::string path = h.dir.write("forum.log", whole);
    session.load(path);
    std::vector<NodeRow> scanned = session.rows();

    h.settings.Tagmode = 1;
    h.dir.write("forum.log", whole.substr(0, split));
    session.load(path);
    session.writeMemory();
    h.dir.write("forum.log", whole);
    int offered = session.load(path);

    EXPECT_EQ(session.rows(), scanned);
    // The last message restored is read again, as the old log may have ended inside it: its
    // two lines, then the seven the log grew by.
    EXPECT_EQ(offered, 9);
    EXPECT_EQ(session.rows()[5].kind, kKindSeparator);
}

// The list a full scan of the whole log gives, and the one after a resume: the memory was
// written when the log ended at split, and the log then grew to the whole.
struct Comparison {
    std::vector<NodeRow> scanned;
    std::vector<NodeRow> resumed;
    int scannedLines = 0;  // the lines the full scan was offered
    int offered = 0;       // the lines offered after the resume
};

Comparison resumedAt(const std::string& whole, std::size_t split) {
    test::RecognizerHarness h;
    Session session(h);
    Comparison c;
    std::string path = h.dir.write("forum.log", whole);
    c.scannedLines = session.load(path);
    c.scanned = session.rows();

    h.settings.Tagmode = 1;
    h.dir.write("forum.log", whole.substr(0, split));
    session.load(path);
    session.writeMemory();
    h.dir.write("forum.log", whole);
    c.offered = session.load(path);
    c.resumed = session.rows();
    return c;
}

// Where the log ended when its memory was written: it grew from the line that starts with
// the text.
struct ResumePoint {
    const char* name;
    std::u8string_view grownFrom;
};

void expectTheListOfAFullScan(const std::string& whole, std::span<const ResumePoint> points) {
    for (const ResumePoint& point : points) {
        SCOPED_TRACE(point.name);
        std::size_t split = whole.find(test::cp932(point.grownFrom));
        ASSERT_NE(split, std::string::npos);
        Comparison c = resumedAt(whole, split);
        EXPECT_EQ(c.resumed, c.scanned);
        EXPECT_LT(c.offered, c.scannedLines);  // the list came from the memory
    }
}

const ResumePoint kForumPoints[] = {
    {"inside a room", u8"00044/00045"},
    {"after a room change", u8"00048/00049"},
    {"after the room list", u8"＞MES 02"},
    {"in a room, before the forum's board", u8"＞BBS"},
    {"in mail", u8" 2 ＮＩＦＴＹ"},
    {"back in the forum, before the library", u8"＞LIB\n"},
    {"in the library, before a room again", u8"＞MES 03\n- FSAMPLE  MES( 3):雑談室\n00051"},
};

// The forum, its room and the last message number the restored list ends in are known
// again, so the grown part gets the headings and separators of a full scan.
TEST(UnreadMemoryResume, AGrownForumLogGivesTheListOfAFullScan) {
    expectTheListOfAFullScan(test::fixtureText("recognizer/forum_rooms.log"), kForumPoints);
}

// A forum menu read after the room list forgets the rooms' names, also where the reader alone
// makes the menu's line: a backspace erasing a byte, or a CR or a NUL that it drops. A line
// that is not quite the menu keeps them. The memory ends in a room visited after the menu,
// so the menu is not read again after the resume.
TEST(UnreadMemoryResume, AMenuAfterTheRoomListForgetsItsNamesAsInAFullScan) {
    const std::string log = test::fixtureText("recognizer/forum_rooms.log");
    const std::size_t room2 = log.find(test::cp932(u8"＞MES 02"));
    const std::size_t room3 = log.find(test::cp932(u8"＞MES 03"));
    const std::size_t board = log.find(test::cp932(u8"＞BBS"));
    ASSERT_NE(room3, std::string::npos);
    ASSERT_NE(room2, std::string::npos);
    ASSERT_NE(board, std::string::npos);
    // A room entered by its command alone, without its heading line, is named after the list
    // while the list is known.
    std::string unnamed = log.substr(room3, board - room3);
    const std::string heading = test::cp932(u8"- FSAMPLE  MES( 3):雑談室\n");
    ASSERT_NE(unnamed.find(heading), std::string::npos);
    unnamed.erase(unnamed.find(heading), heading.size());
    const std::string rest =
        test::cp932(u8"知らせ  2:会議室  3:データライブラリ  4:掲示板  E:終了\n");
    const struct {
        const char* name;
        std::string menu;
        bool forgets;
    } cases[] = {
        {"a menu", test::cp932(u8"1:お") + rest, true},
        {"joined by a backspace", test::cp932(u8"1:おX") + "\b" + rest, true},
        {"joined by a CR", test::cp932(u8"1:お") + "\r" + rest, true},
        {"joined by a NUL", test::cp932(u8"1:お") + std::string(1, '\0') + rest, true},
        {"no menu", test::cp932(u8"1:おX") + rest, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string whole =
            log.substr(0, room3) +
            test::cp932(u8"＞GO FSAMPLE\n\nＰＣサンプル工房フォーラム        FSAMPLE\n") + c.menu +
            log.substr(room2, room3 - room2) + unnamed;
        const Comparison r = resumedAt(whole, whole.find(test::cp932(u8"＞MES 03")));
        EXPECT_EQ(r.resumed, r.scanned);
        const auto room = std::ranges::find_if(r.scanned, [](const NodeRow& n) {
            return n.kind == kKindRoomHeading && n.title.find("MES( 3)") != std::string::npos;
        });
        ASSERT_NE(room, r.scanned.end());
        // The rows hold their titles in UTF-8.
        const std::string name = reinterpret_cast<const char*>(u8" 3 雑談室");
        EXPECT_EQ(room->title.find(name) == std::string::npos, c.forgets) << room->title;
    }
}

const ResumePoint kSamplePoints[] = {
    // The last screen is read again: a memory of the login screen alone gives a full scan.
    {"after the login and the top menu", u8"＞GO FSAMPLE"},
    {"inside a room", u8"00044/00045"},
    {"after the first message of a room", u8"00119/00120"},
    {"in the library", u8"   2  96/04/01"},
    {"in mail", u8" 2 ＮＩＦＴＹ"},
    {"in a party", u8"004  ["},
    {"after the log-off", u8"ご利用ありがとう"},
};

// The user who logged in is known again: the nodes after the resume and the separators
// restored carry the ID a full scan gives them. The separator between a room heading and
// the room's first message, numbered apart from the room before, is restored too.
TEST(UnreadMemoryResume, AGrownSampleLogGivesTheListOfAFullScan) {
    expectTheListOfAFullScan(test::sampleLog(), kSamplePoints);
}

// Where the resumed list first leaves the scanned one.
std::string firstDifference(const Comparison& c) {
    auto [resumed, scanned] = std::ranges::mismatch(c.resumed, c.scanned);
    std::ostringstream out;
    out << "node " << resumed - c.resumed.begin() + 1 << " is ";
    if (resumed == c.resumed.end())
        out << "missing";
    else
        out << *resumed;
    out << ", a full scan gives ";
    if (scanned == c.scanned.end())
        out << "none";
    else
        out << *scanned;
    return out.str();
}

// Whatever line the log ended on when its memory was written, the lines after the restored
// list are recognised as a full scan recognises them: a message header cut after its first
// line, a command typed last, the names of a room or library list, a party's numbering going
// back.
TEST(UnreadMemoryResume, ALogGrownAfterAnyLineGivesTheListOfAFullScan) {
    const std::pair<const char*, std::string> logs[] = {
        {"sample.log", test::sampleLog()},
        {"forum_rooms.log", test::fixtureText("recognizer/forum_rooms.log")},
        {"party.log", test::fixtureText("recognizer/party.log")}};
    for (const auto& [name, whole] : logs) {
        int line = 0;
        for (std::size_t end = whole.find('\n'); end != std::string::npos;
             end = whole.find('\n', end + 1)) {
            ++line;
            Comparison c = resumedAt(whole, end + 1);
            EXPECT_TRUE(c.resumed == c.scanned)
                << name << " ended after line " << line << ": " << firstDifference(c);
        }
    }
}

// Generated logs of many visits, grown after a line picked at random: the list after the
// resume is that of a full scan, and so is the memory written from it, byte for byte.
TEST(UnreadMemoryResume, AGrownGeneratedLogGivesTheListAndMemoryOfAFullScan) {
    for (std::uint64_t seed = 1; seed <= 3; ++seed) {
        bench::LogGenerator generator(seed);
        std::string whole;
        while (whole.size() < 200000) whole += generator.nextVisit();
        std::mt19937 random(static_cast<unsigned>(seed));
        for (int split = 0; split < 4; ++split) {
            const std::size_t end = whole.find('\n', random() % whole.size());
            if (end == std::string::npos) continue;
            test::RecognizerHarness h;
            Session session(h);
            const std::string path = h.dir.write("generated.log", whole);
            const std::string memoryName(
                h.paths.fileName(memoryNamesFor(h.settings, h.paths, path)->memoryFileName));
            const int scannedLines = session.load(path);
            const std::vector<NodeRow> scanned = session.rows();
            session.writeMemory();
            const std::string scannedMemory = h.dir.read(memoryName);
            ASSERT_FALSE(scannedMemory.empty());

            h.settings.Tagmode = 1;
            h.dir.write("generated.log", whole.substr(0, end + 1));
            session.load(path);
            session.writeMemory();
            h.dir.write("generated.log", whole);
            const int offered = session.load(path);
            SCOPED_TRACE("seed " + std::to_string(seed) + ", grown after byte " +
                         std::to_string(end + 1));
            EXPECT_EQ(session.rows(), scanned);
            EXPECT_LT(offered, scannedLines);  // the list came from the memory
            session.writeMemory();
            EXPECT_EQ(h.dir.read(memoryName), scannedMemory);
        }
    }
}

// Every field of a node, with its parent and section as positions in the list.
struct FullRow {
    NodeRow row;
    int fileIndex;
    std::int32_t startOffset;
    std::int32_t endOffset;
    int depth;
    std::string savedTitle;
    int parent;
    int section;

    friend bool operator==(const FullRow&, const FullRow&) = default;
    friend std::ostream& operator<<(std::ostream& out, const FullRow& n) {
        return out << n.row << " file " << n.fileIndex << " @" << n.startOffset << "-"
                   << n.endOffset << " depth " << n.depth << " saved \"" << n.savedTitle
                   << "\" parent " << n.parent << " section " << n.section;
    }
};

struct FullList {
    std::vector<FullRow> rows;
    std::int32_t itemCount;
    std::int32_t taggedCount;
    friend bool operator==(const FullList&, const FullList&) = default;
};

FullList fullListOf(const LogDocument& doc) {
    std::map<const TitleNode*, int> position{{nullptr, -1}};
    for (const TitleNode* n = doc.firstNode; n; n = n->next)
        position.emplace(n, static_cast<int>(position.size()) - 1);
    FullList list{{}, doc.itemCount, doc.taggedCount};
    for (const TitleNode* n = doc.firstNode; n; n = n->next)
        list.rows.push_back({test::rowOf(*n), n->fileIndex, n->startOffset, n->endOffset, n->depth,
                             toUtf8(n->savedTitle), position.at(n->parent),
                             position.at(n->section)});
    return list;
}

// The marks a person sets, on the first half of each file's nodes: those a scan of the grown
// log makes again in the same order, so that merging finds each its own recorded line.
// Deletion marks are not kept by the memory: they go on either way.
void markFirstHalves(LogDocument& doc) {
    for (int file = 1; file <= doc.fileCount; ++file) {
        std::vector<TitleNode*> nodes;
        for (TitleNode* n = doc.firstNode; n; n = n->next)
            if (n->fileIndex == file && n->kind != kKindSeparator) nodes.push_back(n);
        for (std::size_t i = 0; i < nodes.size() / 2; ++i) {
            if (i % 3 == 1) nodes[i]->flags |= NodeFlag::Read;
            if (i % 7 == 2 && !(nodes[i]->flags & NodeFlag::Tagged)) {
                nodes[i]->flags |= NodeFlag::Tagged;
                ++doc.taggedCount;
            }
            if (i % 5 == 3) nodes[i]->flags |= NodeFlag::Deleted;
        }
    }
}

// The memory with its resume line no longer matching the log: loading it scans the log in
// full and merges the recorded marks into the new nodes.
std::string withStaleResume(std::string memory) {
    std::size_t resumeEnd = memory.find('\n', memory.find('\n') + 1);
    return memory.insert(resumeEnd, "?");
}

struct Logs {
    std::vector<std::string> names;
    std::vector<std::string> old;    // as they were when the memory was written
    std::vector<std::string> grown;  // as they are now
};

// The list and the memory files after reopening the grown logs from their memory, and after
// a full load of them with the recorded marks merged.
struct Reopening {
    FullList reopened;
    FullList merged;
    std::vector<std::string> reopenedMemory;
    std::vector<std::string> mergedMemory;
};

Reopening reopenAndMerge(const Logs& logs) {
    test::RecognizerHarness h;
    h.settings.Tagmode = 1;
    Session session(h);
    std::vector<std::string> paths;
    std::vector<std::string> memoryNames;
    for (std::size_t i = 0; i < logs.names.size(); ++i) {
        paths.push_back(h.dir.write(logs.names[i], logs.old[i]));
        memoryNames.emplace_back(
            h.paths.fileName(memoryNamesFor(h.settings, h.paths, paths.back())->memoryFileName));
    }
    session.load(paths);
    markFirstHalves(*session.doc);
    session.writeEveryMemory();
    std::vector<std::string> memories;
    for (std::size_t i = 0; i < logs.names.size(); ++i) {
        memories.push_back(h.dir.read(memoryNames[i]));
        h.dir.write(logs.names[i], logs.grown[i]);
    }
    auto loadAndClose = [&](FullList& list, std::vector<std::string>& written) {
        session.load(paths);
        list = fullListOf(*session.doc);
        session.writeEveryMemory();
        for (const std::string& name : memoryNames) written.push_back(h.dir.read(name));
    };
    Reopening r;
    loadAndClose(r.reopened, r.reopenedMemory);
    for (std::size_t i = 0; i < logs.names.size(); ++i)
        h.dir.write(memoryNames[i],
                    logs.old[i] == logs.grown[i] ? memories[i] : withStaleResume(memories[i]));
    loadAndClose(r.merged, r.mergedMemory);
    return r;
}

void expectTheSame(const Reopening& r) {
    ASSERT_EQ(r.reopened.rows.size(), r.merged.rows.size());
    for (std::size_t i = 0; i < r.reopened.rows.size(); ++i)
        ASSERT_EQ(r.reopened.rows[i], r.merged.rows[i]) << "node " << i + 1;
    EXPECT_EQ(r.reopened.itemCount, r.merged.itemCount);
    EXPECT_EQ(r.reopened.taggedCount, r.merged.taggedCount);
    EXPECT_EQ(r.reopenedMemory, r.mergedMemory);
}

std::string generatedLog(std::uint64_t seed, std::size_t size) {
    bench::LogGenerator generator(seed);
    std::string log;
    while (log.size() < size) log += generator.nextVisit();
    return log;
}

// Where a log grown after a line picked at random ended when its memory was written.
std::vector<std::size_t> splitsOf(const std::string& whole, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<std::size_t> splits;
    for (int split = 0; split < 3; ++split)
        if (std::size_t end = whole.find('\n', random() % whole.size()); end != std::string::npos)
            splits.push_back(end + 1);
    return splits;
}

// Generated logs reopened from their memory: every field of every node and the memory written
// afterwards are those of a full load with the person's marks merged.
TEST(UnreadMemoryResume, AReopenedLogIsAFullLoadWithTheMarksMerged) {
    for (unsigned seed = 1; seed <= 3; ++seed) {
        const std::string whole = generatedLog(seed, 150000);
        for (std::size_t split : splitsOf(whole, seed)) {
            SCOPED_TRACE("seed " + std::to_string(seed) + ", grown after byte " +
                         std::to_string(split));
            expectTheSame(reopenAndMerge({{"grown.log"}, {whole.substr(0, split)}, {whole}}));
        }
    }
}

// Random lines among a log's own: command echoes that make forum headings without a forum
// menu, lists and menus in odd places. The scan after the resume knows the names the lists
// showed since the last menu, as a full load does.
TEST(UnreadMemoryResume, ALogWithRandomLinesIsRestoredAsAFullLoadWithTheMarksMerged) {
    for (unsigned seed = 1; seed <= 4; ++seed) {
        const std::string whole = bench::withRandomLines(generatedLog(seed, 150000), seed);
        for (std::size_t split : splitsOf(whole, seed)) {
            SCOPED_TRACE("seed " + std::to_string(seed) + ", grown after byte " +
                         std::to_string(split));
            expectTheSame(reopenAndMerge({{"grown.log"}, {whole.substr(0, split)}, {whole}}));
        }
    }
}

// A long log's memory is read a piece at a time, its lines falling across the pieces' ends:
// the reopen and the merge still find every node line whole.
TEST(UnreadMemoryResume, ALongLogIsReopenedAsAFullLoadWithTheMarksMerged) {
    const std::string whole = generatedLog(7, 2000000);
    for (std::size_t split : splitsOf(whole, 7)) {
        SCOPED_TRACE("grown after byte " + std::to_string(split));
        const Reopening r = reopenAndMerge({{"long.log"}, {whole.substr(0, split)}, {whole}});
        ASSERT_GT(r.reopenedMemory.front().size(), std::size_t{2} << 16);
        expectTheSame(r);
    }
}

// In a document of two logs the second one's numbers follow on from the first's, and its
// nodes find their parents among its own, whether restored or merged.
TEST(UnreadMemoryResume, TheSecondLogOfADocumentIsReopenedAsAFullLoadWithTheMarksMerged) {
    const std::string first = generatedLog(4, 60000);
    const std::string second = generatedLog(5, 100000);
    const std::size_t end = second.find('\n', second.size() / 2);
    ASSERT_NE(end, std::string::npos);
    Reopening r = reopenAndMerge(
        {{"first.log", "second.log"}, {first, second.substr(0, end + 1)}, {first, second}});
    expectTheSame(r);
}

// The last item is read again after the resume, its nodes dropped and made anew: a count
// of tagged nodes that forgot the dropped ones would count them twice.
TEST(UnreadMemoryResume, AReopenedLogCountsEachTaggedNodeOnce) {
    const std::string whole = generatedLog(6, 100000);
    for (std::size_t split : splitsOf(whole, 6)) {
        test::RecognizerHarness h;
        h.settings.Tagmode = 1;
        Session session(h);
        const std::string path = h.dir.write("tagged.log", whole.substr(0, split));
        session.load(path);
        for (TitleNode* n = session.doc->firstNode; n; n = n->next) n->flags |= NodeFlag::Tagged;
        session.writeMemory();
        h.dir.write("tagged.log", whole);
        session.load(path);
        int tagged = 0;
        for (const TitleNode* n = session.doc->firstNode; n; n = n->next)
            tagged += (n->flags & NodeFlag::Tagged) ? 1 : 0;
        EXPECT_GT(tagged, 0);
        EXPECT_EQ(session.doc->taggedCount, tagged) << "grown after byte " << split;
    }
}

TEST(UnreadMemoryResume, RestoredSeparatorsLookLikeTheRecognizers) {
    EXPECT_EQ(toUtf8(separatorTitle()), toUtf8(itemTitle(kKindSeparator)));
}

}  // namespace
}  // namespace kelm
