// Opening a generated log as the program does: the path checks, the reader, the built-in
// recognizer over every line and the end node. Reports the bytes loaded per second.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench_support.h"
#include "document/log_document.h"
#include "log_generator.h"

namespace kelm::bench {
namespace {

// One generated log per size, made once and removed when the program ends.
const std::string& generatedLog(std::size_t megabytes) {
    struct Logs {
        std::map<std::size_t, std::string> paths;
        ~Logs() {
            for (const auto& [size, path] : paths) std::remove(path.c_str());
        }
    };
    static Logs logs;
    std::string& path = logs.paths[megabytes];
    if (path.empty()) {
        path = benchTempPath("load-bench", "-" + std::to_string(megabytes) + "M.log");
        if (!writeGeneratedLog(path, megabytes << 20)) path.clear();
    }
    return path;
}

void BM_OpenAndLoad(benchmark::State& state) {
    const std::string& path = generatedLog(static_cast<std::size_t>(state.range(0)));
    if (path.empty()) {
        state.SkipWithError("cannot write the generated log");
        return;
    }
    LogOpener opener;
    std::int64_t bytes = 0;
    std::int64_t nodes = 0;
    for (auto _ : state) {
        OpenResult result = opener.open(path);
        if (!result.window) {
            state.SkipWithError("the generated log did not open");
            return;
        }
        const LogDocument& doc = result.window->document();
        bytes += doc.lastNode->startOffset;
        nodes = doc.itemCount;
        result.window->destroy();
    }
    state.SetBytesProcessed(bytes);
    state.counters["nodes"] = static_cast<double>(nodes);
}

BENCHMARK(BM_OpenAndLoad)->Arg(8)->Arg(64)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelm::bench

BENCHMARK_MAIN();
