// The text search over every item of a 64 MB generated log, loaded as the program loads it,
// against `LC_ALL=C grep -c` with the same pattern bytes over the same file.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench_support.h"
#include "document/item_text.h"
#include "document/load_loop.h"
#include "document/loader_state.h"
#include "document/log_document.h"
#include "document/settings.h"
#include "log_generator.h"
#include "platform/posix_file_system.h"
#include "recognizer/builtin_recognizer.h"
#include "text/encoding.h"
#include "views/find_jump.h"
#include "views/find_narrow.h"
#include "views/renumber.h"
#include "views/search_state.h"

namespace kelm {
namespace {

constexpr std::size_t kLogBytes = std::size_t{64} << 20;

// One document over the generated log, shared by every benchmark of the run.
struct LoadedLog {
    LoadedLog() {
        // Named for the process: two runs at once must not share the log.
        path = bench::benchTempPath("search-bench", ".log");
        if (!bench::writeGeneratedLog(path, kLogBytes)) std::abort();
        std::memcpy(doc.filePath, path.c_str(), path.size() + 1);
        doc.currentFile = doc.nextFile = doc.fileCount = 1;
        doc.spareNode = doc.nodePool.take();
        if (doc.reader.open(path) != 0) std::abort();
        LoaderState loader;
        BuiltinRecognizer recognizer(doc, loader, settings, tables);
        loadLog(doc, loader, recognizer, settings);
        doc.displayMode = 6;
    }
    ~LoadedLog() { std::remove(path.c_str()); }

    // Bytes of the log that lie in the items' text ranges.
    std::int64_t coveredBytes() const {
        std::int64_t bytes = 0;
        for (const TitleNode* n = doc.firstNode; n != nullptr; n = n->next)
            bytes += n->endOffset - n->startOffset;
        return bytes;
    }

    std::string path;
    PosixFileSystem files;
    PosixPathRules paths;
    bench::QuietUserInterface ui;
    PosixClock clock;
    Platform platform{ui, files, paths, clock};
    LogDocument doc{platform};
    Settings settings;
    RecognizerTables tables;
};

// The log in normal mode with every node listed, as after loading.
LoadedLog& loadedLog() {
    static LoadedLog log;
    renumber(log.doc, RenumberScope::All);
    log.doc.displayMode = 6;
    log.doc.view.current = log.doc.firstNode;
    return log;
}

// A word the generated log does not hold, so that every item is read to its end, and one it
// holds often. Neither has a byte that grep would read as a regular-expression operator.
const std::string& absentWord() {
    return sjis(u8"ガイドライン");
}
const std::string& frequentWord() {
    return sjis(u8"よろしく");
}

void reportBytes(benchmark::State& state, const LoadedLog& log) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * log.coveredBytes());
    state.counters["items"] = static_cast<double>(log.doc.itemCount);
}

// 次検索 from the first item with nothing to find: every title and text is searched.
void BM_FindJumpEveryItem(benchmark::State& state) {
    LoadedLog& log = loadedLog();
    SearchState search;
    search.setText(absentWord());
    for (auto _ : state)
        benchmark::DoNotOptimize(searchFrom(log.doc, search, log.settings, FindDirection::Next));
    reportBytes(state, log);
}
BENCHMARK(BM_FindJumpEveryItem)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same under a cut table, which sends every item through the item-text store.
void BM_FindJumpEveryItemCut(benchmark::State& state) {
    LoadedLog& log = loadedLog();
    log.doc.cutTable = {1, {"1" + sjis(u8"－会議室")}};
    SearchState search;
    search.setText(absentWord());
    for (auto _ : state)
        benchmark::DoNotOptimize(searchFrom(log.doc, search, log.settings, FindDirection::Next));
    log.doc.cutTable = {};
    reportBytes(state, log);
}
BENCHMARK(BM_FindJumpEveryItemCut)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor the item reader sets: every text read into the item-text store, nothing matched.
void BM_ReadEveryItem(benchmark::State& state) {
    LoadedLog& log = loadedLog();
    for (auto _ : state) {
        for (const TitleNode* n = log.doc.firstNode; n != nullptr; n = n->next)
            benchmark::DoNotOptimize(readItemText(log.doc, n, true, log.settings));
    }
    reportBytes(state, log);
}
BENCHMARK(BM_ReadEveryItem)->Unit(benchmark::kMillisecond)->UseRealTime();

// AND narrowing with a word in many items: every text read and counted, then the renumbering.
void BM_NarrowAndEveryItem(benchmark::State& state) {
    LoadedLog& log = loadedLog();
    SearchState search;
    search.setText(frequentWord());
    for (auto _ : state) {
        state.PauseTiming();
        loadedLog();
        state.ResumeTiming();
        benchmark::DoNotOptimize(narrowList(log.doc, search, log.settings));
    }
    reportBytes(state, log);
}
BENCHMARK(BM_NarrowAndEveryItem)->Unit(benchmark::kMillisecond)->UseRealTime();

// Runs LC_ALL=C grep -c word path without a shell and returns the count, or -1. The count
// goes to a file: with its output on /dev/null grep would stop at the first match.
long grepCount(const std::string& word, const std::string& path) {
    const std::string countPath = path + ".count";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, countPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const char* searchPath = std::getenv("PATH");
    std::string locale = "LC_ALL=C";
    std::string pathVariable = std::string("PATH=") + (searchPath ? searchPath : "/usr/bin:/bin");
    char* env[] = {locale.data(), pathVariable.data(), nullptr};
    std::string grep = "grep", count = "-c", pattern = word, file = path;
    char* argv[] = {grep.data(), count.data(), pattern.data(), file.data(), nullptr};
    pid_t pid = 0;
    int spawned = posix_spawnp(&pid, "grep", &actions, nullptr, argv, env);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) > 1)
        return -1;
    long lines = -1;
    if (std::FILE* out = std::fopen(countPath.c_str(), "r")) {
        if (std::fscanf(out, "%ld", &lines) != 1) lines = -1;
        std::fclose(out);
    }
    std::remove(countPath.c_str());
    return lines;
}

// The reference: grep counting the lines with the same bytes in the same file.
void BM_GrepCount(benchmark::State& state, const std::string* word) {
    LoadedLog& log = loadedLog();
    long lines = 0;
    for (auto _ : state) {
        lines = grepCount(*word, log.path);
        if (lines < 0) state.SkipWithError("grep failed");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(kLogBytes));
    state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK_CAPTURE(BM_GrepCount, absent, &absentWord())
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_GrepCount, frequent, &frequentWord())
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The matching alone, over the cleaned line pairs that the text search sees.
void BM_MatchLine(benchmark::State& state) {
    const std::string line =
        sjis(u8"　本日はフォーラムの会議室で新しいガイドについて話しましょう。") +
        sjis(u8"ｶﾞｲﾄﾞの件は別の会議室で扱います。よろしく。");
    SearchPattern pattern(absentWord(), MatchOptions{});
    for (auto _ : state) benchmark::DoNotOptimize(pattern.count(line, line.size() / 2));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(line.size() / 2));
}
BENCHMARK(BM_MatchLine);

}  // namespace
}  // namespace kelm

BENCHMARK_MAIN();
