// Reopening a log from its unread memory after a terminal appended to it, against loading the
// same log in full: the memory should spare almost all of the scan.

#include <benchmark/benchmark.h>
#include <sys/mman.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "bench_support.h"
#include "document/log_document.h"
#include "document/title_node.h"
#include "log_generator.h"
#include "views/reading_state.h"

namespace kelm::bench {
namespace {

// The unread memory on (full form) or off.
void setMemory(LogOpener& opener, bool memory) {
    opener.settings.Tagmode = memory ? 1 : 0;
    opener.settings.Tagmode2 = 0;
}

std::string tempName(const char* what) {
    return benchTempPath("resume-bench", what);
}

// A 64 MB log whose memory was written at its close, then grown by 1 MB: made once.
const std::string& grownLog() {
    struct Files {
        std::string log = tempName(".LOG");
        std::string memory = tempName(".ZEB");
        ~Files() {
            std::remove(log.c_str());
            std::remove(memory.c_str());
        }
    };
    static Files files;
    static bool made = [] {
        if (!writeGeneratedLog(files.log, std::size_t{64} << 20)) return false;
        LogOpener opener;
        setMemory(opener, true);
        OpenResult result = opener.open(files.log);
        if (!result.window) return false;
        saveReadingState(result.window->document(), opener.settings, false);
        result.window->destroy();
        std::string more = tempName("-more.log");
        if (!writeGeneratedLog(more, std::size_t{1} << 20, 2)) return false;
        std::ifstream in(more, std::ios::binary);
        std::ofstream(files.log, std::ios::binary | std::ios::app) << in.rdbuf();
        std::remove(more.c_str());
        return true;
    }();
    static const std::string none;
    return made ? files.log : none;
}

void reopen(benchmark::State& state, bool memory) {
    const std::string& path = grownLog();
    if (path.empty()) {
        state.SkipWithError("cannot make the grown log");
        return;
    }
    LogOpener opener;
    setMemory(opener, memory);
    std::int64_t nodes = 0;
    for (auto _ : state) {
        OpenResult result = opener.open(path);
        if (!result.window) {
            state.SkipWithError("the log did not open");
            return;
        }
        nodes = result.window->document().itemCount;
        result.window->destroy();
    }
    state.counters["nodes"] = static_cast<double>(nodes);
}

void BM_ReopenFromMemory(benchmark::State& state) {
    reopen(state, true);
}
void BM_FullLoad(benchmark::State& state) {
    reopen(state, false);
}

// The nodes of the grown log's list, separators and all.
std::size_t listedNodes() {
    LogOpener opener;
    setMemory(opener, true);
    OpenResult result = opener.open(grownLog());
    if (!result.window) return 0;
    std::size_t nodes = 0;
    for (const TitleNode* n = result.window->document().firstNode; n; n = n->next) ++nodes;
    result.window->destroy();
    return nodes;
}

// What a reopen cannot do without: the restored nodes written once, into memory fresh from
// the system as a new process gets it (range 0), or into memory written before, as the
// reopens of one process find it (range 1).
void BM_WriteNodeStorage(benchmark::State& state) {
    static const std::size_t nodes = grownLog().empty() ? 0 : listedNodes();
    if (nodes == 0) {
        state.SkipWithError("cannot make the grown log");
        return;
    }
    const std::size_t bytes = nodes * sizeof(TitleNode);
    const bool fresh = state.range(0) == 0;
    auto map = [bytes] {
        void* storage =
            mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        return storage == MAP_FAILED ? nullptr : storage;
    };
    void* written = fresh ? nullptr : map();
    for (auto _ : state) {
        void* storage = fresh ? map() : written;
        if (!storage) {
            state.SkipWithError("no memory");
            return;
        }
        std::memset(storage, 1, bytes);
        benchmark::DoNotOptimize(storage);
        if (fresh) munmap(storage, bytes);
    }
    if (written) munmap(written, bytes);
    state.counters["nodes"] = static_cast<double>(nodes);
    state.counters["MB"] = static_cast<double>(bytes) / (1 << 20);
}

BENCHMARK(BM_ReopenFromMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteNodeStorage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelm::bench

BENCHMARK_MAIN();
