// 複写 of every item of a 64 MB generated log to one file, with a header before each item,
// against loading the same log: the copy should cost no more than about the load.
// Run with --benchmark_repetitions=5 and compare the medians.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench_support.h"
#include "document/environment_tables.h"
#include "log_generator.h"
#include "output/item_output.h"
#include "platform/posix_launcher.h"
#include "platform/posix_temporary_files.h"
#include "text/sjis.h"
#include "views/marks.h"

namespace kelm::bench {
namespace {

constexpr std::size_t kLogBytes = std::size_t{64} << 20;

std::string tempName(const char* what) {
    return benchTempPath("output-bench", what);
}

// The log and the copy's file, removed when the program ends.
struct Files {
    std::string log = tempName(".log");
    std::string copy = tempName("-copy.txt");
    bool written = writeGeneratedLog(log, kLogBytes);
    ~Files() {
        std::remove(log.c_str());
        std::remove(copy.c_str());
    }
};

const Files& files() {
    static Files made;
    return made;
}

// OK with the copy's file, with headers and no command.
class FixedDestination final : public OutputDialogs {
public:
    DestinationAnswer chooseDestination(const DestinationRequest&) override {
        return {true, files().copy, true, false, true};
    }
};

void load(benchmark::State& state) {
    if (!files().written) {
        state.SkipWithError("cannot write the generated log");
        return;
    }
    LogOpener opener;
    for (auto _ : state) {
        OpenResult result = opener.open(files().log);
        if (!result.window) {
            state.SkipWithError("the generated log did not open");
            return;
        }
        result.window->destroy();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kLogBytes));
}
BENCHMARK(load)->Unit(benchmark::kMillisecond);

void copyAll(benchmark::State& state) {
    if (!files().written) {
        state.SkipWithError("cannot write the generated log");
        return;
    }
    LogOpener opener;
    OpenResult result = opener.open(files().log);
    if (!result.window) {
        state.SkipWithError("the generated log did not open");
        return;
    }
    LogDocument& doc = result.window->document();
    EnvironmentTables environment;
    copyBounded(environment.copy.header, sizeof environment.copy.header,
                sjis(u8"$U■ $c $t $i ($y/$T/$D $H:$M)"));
    FixedDestination destination;
    PosixLauncher launcher;
    NoTextPrinter printer;
    PosixTemporaryFiles temporary;
    ItemOutputServices services{opener.settings, environment, destination,
                                launcher,        printer,     temporary};
    OutputChoices choices;
    std::int32_t items = 0;
    for (auto _ : state) {
        // Each copy makes its file anew; taking the last one away is not part of it.
        state.PauseTiming();
        std::remove(files().copy.c_str());
        selectAll(doc);
        state.ResumeTiming();
        items = doc.selectedCount;
        if (copyOrCutItems(doc, false, services, choices) != 1) {
            state.SkipWithError("the copy wrote nothing");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kLogBytes));
    state.counters["items"] = static_cast<double>(items);
    result.window->destroy();
}
BENCHMARK(copyAll)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelm::bench

BENCHMARK_MAIN();
