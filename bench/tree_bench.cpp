// The comment tree on and off over a generated log of some 65 000 forum messages in 200 rooms,
// each room visited three times, with threads, and the first messages of each later visit
// captured again. For comparison: loading the same log, and the tree made by the plain list
// walks (every heading scanning the rest of the list, every reply searching its room).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench_support.h"
#include "document/load_loop.h"
#include "document/loader_state.h"
#include "document/log_document.h"
#include "document/settings.h"
#include "log_lines.h"
#include "platform/posix_file_system.h"
#include "recognizer/builtin_recognizer.h"
#include "reference_arrangement.h"
#include "text/encoding.h"
#include "text/sjis.h"
#include "views/comment_tree.h"
#include "views/renumber.h"
#include "views/restore_normal.h"

namespace kelm {
namespace {

using bench::emit;
using bench::format;
using bench::put;

constexpr int kForums = 20;
constexpr int kRoomsPerForum = 10;
constexpr int kVisits = 3;
// The recaptured messages count towards the 107, so 600 visits give 64 200 messages and leave some
// room for other nodes. Raise any of these constants only with that limit in mind.
constexpr int kMessagesPerVisit = 107;  // 600 visits: just under the 65 500 nodes of a document
constexpr int kRecaptured = 2;

class Random {
public:
    // Gives a number from 0 to n - 1; n must not be 0, as it is the divisor. The low bits of such
    // a generator repeat after short periods, so the result comes from the upper 31 bits.
    unsigned below(unsigned n) {
        m_state = m_state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<unsigned>((m_state >> 33) % n);
    }

private:
    // The fixed seed makes every run generate the same log, which keeps timings comparable between
    // runs.
    std::uint64_t m_state = 7;
};

struct Room {
    unsigned next = 1;  // the first number of the next visit
};

// Appends one message: two heading lines, six body lines and an empty line. A commentTo of 0 means
// the message answers nothing, which drops both the Re: and the comment reference.
void message(std::string& out, Random& random, int roomNo, unsigned number, unsigned commentTo) {
    std::string first =
        format("%05u/%05u ", number, 9999u) + format("XYZ%05u", random.below(99999));
    // The number pair with its space takes 12 bytes and the id 8, so the heading is 20 bytes long
    // and column 22 is still free.
    put(first, 22, sjis(u8"山田　太郎"));
    put(first, 42, commentTo ? "Re:" + sjis(u8"質問です") : sjis(u8"質問です"));
    emit(out, cutToBytes(first, 79));
    std::string second = format("(%02d)  96/04/01 21:%02u", roomNo, random.below(60));
    if (commentTo) put(second, 35, format("%05u", commentTo) + sjis(u8"へのコメント"));
    emit(out, second);
    for (int line = 0; line < 6; ++line)
        emit(out, sjis(u8"設定を見直してみてください。よろしくお願いします。"));
    emit(out, "");
}

// Visits are the outer loop, so a room's three visits lie far apart in the log, with every other
// room between them. A tree therefore has to bring together messages that are not neighbours in
// the list.
std::string generatedLog() {
    Random random;
    std::vector<Room> rooms(kForums * kRoomsPerForum);
    std::string out;
    for (int visit = 0; visit < kVisits; ++visit) {
        for (int f = 0; f < kForums; ++f) {
            const std::string name = format("FTREE%02d", f);
            emit(out, sjis(u8"＞GO ") + name);
            std::string title = sjis(u8"ツリーフォーラム");
            put(title, 34, name);
            emit(out, title);
            emit(out, sjis(u8"1:お知らせ  2:会議室  3:データライブラリ  4:掲示板  E:終了"));
            for (int r = 1; r <= kRoomsPerForum; ++r) {
                // Room numbers start at 1 while the vector starts at 0: forum 3, room 2 is element
                // 3 * 10 + 2 - 1 = 31.
                Room& room = rooms[static_cast<std::size_t>(f * kRoomsPerForum + r - 1)];
                emit(out, format("%s %02d", sjis(u8"＞MES").c_str(), r));
                emit(out, format("- %s  MES(%2d):", name.c_str(), r) + sjis(u8"質問室"));
                // A later visit steps back by the recaptured count. The first visit writes 1 to
                // 107 and sets next to 108; the second writes 106 to 212, again 107 messages, of
                // which 106 and 107 are repeats.
                const unsigned first = visit == 0 ? 1 : room.next - kRecaptured;
                for (unsigned n = first;
                     n < room.next + kMessagesPerVisit - (visit ? kRecaptured : 0); ++n) {
                    // About six in ten messages answer a random earlier number of the same room.
                    // The n > 1 test must come first, since below(0) would divide by zero. A
                    // recaptured message draws again, so its copy can name another parent or none.
                    const unsigned commentTo =
                        n > 1 && random.below(10) < 6 ? 1 + random.below(n - 1) : 0;
                    message(out, random, r, n, commentTo);
                }
                // Only the new numbers advance the room: 107 after the first visit and 105 after
                // each later one, so next goes 1, 108, 213, 318.
                room.next += kMessagesPerVisit - (visit ? kRecaptured : 0);
            }
        }
    }
    return out;
}

// Members are constructed in declaration order, so platform must stay below the four objects it is
// built from.
struct Machine {
    PosixFileSystem files;
    PosixPathRules paths;
    bench::QuietUserInterface ui;
    PosixClock clock;
    Platform platform{ui, files, paths, clock};
    Settings settings;
    RecognizerTables tables;
};

// The log is generated on the first call and reused by every later load. The static File removes
// it when the program ends.
const std::string& logPath() {
    struct File {
        File() {
            // Named for the process: two runs at once must not share the log.
            path = bench::benchTempPath("tree-bench", ".log");
            const std::string bytes = generatedLog();
            std::FILE* f = std::fopen(path.c_str(), "wb");
            // A log cut short would still load and give wrong figures, so a failed open or short
            // write ends the run.
            if (f == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size())
                std::abort();
            std::fclose(f);
        }
        ~File() { std::remove(path.c_str()); }
        std::string path;
    };
    static File file;
    return file.path;
}

// Builds a fresh document over the one log file and runs the whole load loop on it. The loader
// state and the recognizer live only for this call; the document goes to the caller.
std::unique_ptr<LogDocument> load(Machine& m) {
    auto doc = std::make_unique<LogDocument>(m.platform);
    const std::string& path = logPath();
    // The extra byte copies the terminating zero; filePath must have room for the path and that
    // zero.
    std::memcpy(doc->filePath, path.c_str(), path.size() + 1);
    doc->currentFile = doc->nextFile = doc->fileCount = 1;
    doc->spareNode = doc->nodePool.take();
    if (doc->reader.open(path) != 0) std::abort();
    LoaderState loader;
    BuiltinRecognizer recognizer(*doc, loader, m.settings, m.tables);
    loadLog(*doc, loader, recognizer, m.settings);
    // Mode 6 is the normal list, the state the tree benchmarks start from; the tree itself is mode
    // 1.
    doc->displayMode = 6;
    doc->view.current = doc->firstNode;
    return doc;
}

// Walks the whole list, so callers keep it out of the timed part. The counters are assigned, not
// added, so calling it once per iteration leaves the last document's figures.
void count(benchmark::State& state, const LogDocument& doc) {
    int messages = 0;
    for (const TitleNode* n = doc.firstNode; n != nullptr; n = n->next)
        messages += n->kind == kKindForumMessage;
    state.counters["nodes"] = static_cast<double>(doc.itemCount);
    state.counters["messages"] = messages;
}

// The machine is declared first because load uses it to initialise doc, and so it is also
// destroyed after doc.
struct Loaded {
    Machine machine;
    std::unique_ptr<LogDocument> doc = load(machine);
};

// The tree benchmarks share this document, so each iteration has to leave it in normal mode for
// whichever benchmark runs next.
Loaded& loaded() {
    static Loaded log;
    return log;
}

const TreeGlyphs& glyphs() {
    static const TreeGlyphs g = builtInTreeGlyphs();
    return g;
}

void BM_LoadLog(benchmark::State& state) {
    Machine machine;
    for (auto _ : state) {
        auto doc = load(machine);
        benchmark::DoNotOptimize(doc->itemCount);
        // Counting the nodes and freeing the document are kept out of the load time.
        state.PauseTiming();
        count(state, *doc);
        doc.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadLog)->Unit(benchmark::kMillisecond)->UseRealTime();

// enterCommentTree works as a toggle: the timed call puts the tree on and the untimed second call
// takes it off, so every iteration starts from the normal list.
void BM_CommentTreeOn(benchmark::State& state) {
    Loaded& log = loaded();
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            enterCommentTree(*log.doc, log.machine.settings, glyphs(), TreeEntry::Menu));
        state.PauseTiming();
        if (log.doc->displayMode != 1) state.SkipWithError("the tree was not entered");
        enterCommentTree(*log.doc, log.machine.settings, glyphs(), TreeEntry::Menu);
        state.ResumeTiming();
    }
    count(state, *log.doc);
}
BENCHMARK(BM_CommentTreeOn)->Unit(benchmark::kMillisecond)->UseRealTime();

// The mirror of BM_CommentTreeOn: entering the tree is untimed and the second call, which leaves
// it, is measured.
void BM_CommentTreeOff(benchmark::State& state) {
    Loaded& log = loaded();
    for (auto _ : state) {
        state.PauseTiming();
        enterCommentTree(*log.doc, log.machine.settings, glyphs(), TreeEntry::Menu);
        state.ResumeTiming();
        benchmark::DoNotOptimize(
            enterCommentTree(*log.doc, log.machine.settings, glyphs(), TreeEntry::Menu));
    }
    count(state, *log.doc);
}
BENCHMARK(BM_CommentTreeOff)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same tree made by walking the list as the arrangement is described, for comparison.
void BM_CommentTreeOnByListWalks(benchmark::State& state) {
    Loaded& log = loaded();
    for (auto _ : state) {
        test::referenceCommentTree(*log.doc, log.machine.settings, glyphs());
        // Only the arranging is timed. Renumbering and setting mode 1 put the document into the
        // tree state that restoreNormal then undoes, ready for the next pass.
        state.PauseTiming();
        renumber(*log.doc, RenumberScope::ArrangedOnly);
        log.doc->displayMode = 1;
        restoreNormal(*log.doc, log.machine.settings, RestoreOrder::Regrouped);
        state.ResumeTiming();
    }
    count(state, *log.doc);
}
// Three passes are fixed because the repeated scans make each one slow on a log of this size.
BENCHMARK(BM_CommentTreeOnByListWalks)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
}  // namespace kelm

BENCHMARK_MAIN();
