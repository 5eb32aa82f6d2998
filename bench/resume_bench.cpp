// Reopening a log from its unread memory after a terminal appended to it, against loading the
// same log in full: the memory should spare almost all of the scan.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "bench_support.h"
#include "document/log_document.h"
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

BENCHMARK(BM_ReopenFromMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullLoad)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelm::bench

BENCHMARK_MAIN();
