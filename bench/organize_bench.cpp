// ログ整理(詳細分類) of a generated log into one file per room, beside loading the same log:
// each iteration loads the log as the program opens it and then organizes it into a fresh
// directory. Reports both times and their ratio (organizing over loading).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "bench_support.h"
#include "log_generator.h"
#include "output/log_organizer.h"
#include "text/sjis.h"

namespace kelm::bench {
namespace {

// A lower limit: the log ends with a whole visit and so comes out slightly larger.
constexpr std::size_t kLogBytes = std::size_t{64} << 20;

std::string temporaryPath(std::string_view what) {
    return benchTempPath("organize-bench", "-" + std::string(what));
}

// Nobody can be asked during a run, so each question is answered with Stop.
class NoFailures final : public FailedOutputDialog {
public:
    FailedOutputAnswer askAfterFailure(std::string_view) override {
        return {FailedOutputChoice::Stop, {}};
    }
};

// kind is the index into the table and is not checked, so it must lie within it.
void setEntry(OrganizeTable& table, int kind, std::string_view name) {
    table[static_cast<std::size_t>(kind)].defined = true;
    copyBounded(table[static_cast<std::size_t>(kind)].fileName, kOrganizeNameBytes + 1, name);
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The log is written once, before the timed loop. Each iteration times loading and organizing
// separately, but hands only the organizing time to the library.
void BM_LoadThenOrganizeDetailed(benchmark::State& state) {
    const std::string log = temporaryPath("64M.log");
    const std::string out = temporaryPath("out");
    if (!writeGeneratedLog(log, kLogBytes)) {
        state.SkipWithError("cannot write the generated log");
        return;
    }
    LogOpener opener;
    EnvironmentTables environment;
    setEntry(environment.detailedOrganize, 0, "$F/OTHER.LOG");
    setEntry(environment.detailedOrganize, kKindForumMessage, "$F/MES$M.LOG");
    setEntry(environment.detailedOrganize, kKindLibraryEntry, "$F/LIB$M.LOG");
    setEntry(environment.detailedOrganize, kKindMailEntry, "MAIL.LOG");
    NoFailures failures;
    double loading = 0;
    double organizing = 0;
    std::size_t outputFiles = 0;
    for (auto _ : state) {
        // Clears the files of the iteration before, outside both timed stretches, so that each run
        // starts without them.
        std::filesystem::remove_all(out);
        auto start = std::chrono::steady_clock::now();
        OpenResult opened = opener.open(log);
        loading += secondsSince(start);
        if (!opened.window) {
            state.SkipWithError("the generated log did not open");
            // Leaves the loop rather than the function, so that the temporary files are still
            // removed below.
            break;
        }
        LogOrganizer organizer({opener.settings, environment, failures});
        start = std::chrono::steady_clock::now();
        const bool clean =
            organizer.organizeBatch(opened.window->document(), kOrganizeDetailed, out);
        organizing += secondsSince(start);
        state.SetIterationTime(secondsSince(start));
        // Replaced each time, not summed: the counter shows the files of the last iteration.
        outputFiles = organizer.filedFiles().size();
        // Frees the document, so nothing may use it after this line; the next open loads a new
        // one.
        opened.window->destroy();
        if (!clean) {
            state.SkipWithError("organizing did not finish cleanly");
            break;
        }
    }
    std::filesystem::remove_all(out);
    std::remove(log.c_str());
    // Holds the sum over the run, which kAvgIterations divides by the iterations: 3 seconds over
    // 10 iterations become 3000 / 10 = 300 ms.
    state.counters["load_ms"] =
        benchmark::Counter(loading * 1000, benchmark::Counter::kAvgIterations);
    state.counters["organize_ms"] =
        benchmark::Counter(organizing * 1000, benchmark::Counter::kAvgIterations);
    // Taken from the two sums, so 2 seconds of organizing beside 4 of loading give 0.5. The test
    // avoids dividing by zero when no load was timed.
    state.counters["ratio"] = loading > 0 ? organizing / loading : 0;
    state.counters["files"] = static_cast<double>(outputFiles);
}

// UseManualTime makes the library go by SetIterationTime; otherwise the load and the clearing of
// the directory would count too.
BENCHMARK(BM_LoadThenOrganizeDetailed)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelm::bench

BENCHMARK_MAIN();
