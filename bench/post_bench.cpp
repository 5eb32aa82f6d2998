// 発言 of every forum message of a generated 8 MB log into one draft, quoted line by line,
// against 複写 of the same selection into a file in the same run: the quotation's share of the
// work is the ratio of the two.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench_support.h"
#include "document/environment_tables.h"
#include "document/log_document.h"
#include "log_generator.h"
#include "output/item_output.h"
#include "output/post.h"
#include "platform/posix_launcher.h"
#include "platform/posix_temporary_files.h"
#include "text/sjis.h"
#include "views/view_context.h"

namespace kelm::bench {
namespace {

constexpr std::size_t kLogBytes = std::size_t{8} << 20;

// Answers every dialog with the one file of the run, to be overwritten.
class FixedDestination final : public OutputDialogs, public PostDialogs {
public:
    explicit FixedDestination(const std::string& path) : m_path(path) {}
    DestinationAnswer chooseDestination(const DestinationRequest&) override {
        return {true, m_path, true, false, false};
    }
    PostAnswer choosePostFile(const PostRequest& request) override {
        // Keeps the caller's options apart from the two set here. With append off, each iteration
        // replaces the draft instead of making it longer.
        PostOptions options = request.options;
        options.append = false;
        options.startMode = 2;
        return {true, m_path, options};
    }

private:
    // A reference, because the object is made before OpenedLog's constructor body fills in the
    // path; a copy taken then would still be empty. The string must outlive this object.
    const std::string& m_path;
};

class NoClipboard final : public Clipboard {
public:
    void setText(std::string_view) override {}
};

// The generated log opened once for every run, its messages selected anew before each.
struct OpenedLog {
    // When the log cannot be written or opened, window stays null, and both benchmarks test for
    // that before they use anything else here.
    OpenedLog() {
        const std::string base = benchTempPath("post-bench", "");
        logPath = base + ".log";
        outPath = base + ".txt";
        if (!writeGeneratedLog(logPath, kLogBytes)) return;
        window = opener.open(logPath).window;
        PostTemplate& entry = environment.posts[0][0];
        entry.number = kKindForumMessage;
        copyBounded(entry.header, sizeof entry.header, "== $c");
        copyBounded(entry.footer, sizeof entry.footer, "--");
        copyBounded(entry.message, sizeof entry.message, "> ");
        copyBounded(environment.copy.header, sizeof environment.copy.header, "== $U$c");
    }
    // Runs before the members are destroyed, so the opener that owns the window still exists when
    // its document is freed.
    ~OpenedLog() {
        if (window != nullptr) window->destroy();
        std::remove(logPath.c_str());
        std::remove(outPath.c_str());
    }

    // The number of messages selected.
    std::int64_t selectMessages() {
        // Needs an open window. The count starts again from zero while flags already set stay set,
        // so repeated calls return the same number. Nodes of other kinds keep their flags, so the
        // count is exact only while none of them is selected.
        LogDocument& doc = window->document();
        doc.selectedCount = 0;
        for (TitleNode* n = doc.firstNode; n != nullptr; n = n->next) {
            if (n->kind != kKindForumMessage) continue;
            n->flags |= NodeFlag::Selected;
            ++doc.selectedCount;
        }
        return doc.selectedCount;
    }

    std::string logPath;
    std::string outPath;
    LogOpener opener;
    // Not owned: the window belongs to the opener's HeldWindows, and another open through that
    // opener would replace it.
    LogWindow* window = nullptr;
    EnvironmentTables environment;
    // Declared after outPath, and so destroyed before the string it refers to.
    FixedDestination destination{outPath};
    PosixLauncher launcher;
    NoClipboard clipboard;
    NoTextPrinter printer;
    PosixTemporaryFiles temporaryFiles;
};

// Made at the first call and kept until the program ends, so both benchmarks work on the same
// document. They call it before their loops, which keeps generating and loading out of the
// timings.
OpenedLog& openedLog() {
    static OpenedLog log;
    return log;
}

void BM_PostAllMessages(benchmark::State& state) {
    OpenedLog& log = openedLog();
    if (log.window == nullptr) return state.SkipWithError("the generated log did not open");
    Posts posts({log.opener.settings, log.environment, log.destination, log.launcher, log.clipboard,
                 log.temporaryFiles});
    TextSelection noMarks;
    // Adds up over all iterations, as the library expects for a rate: 3 iterations over 5000
    // messages report 15000 items.
    std::int64_t items = 0;
    for (auto _ : state) {
        // Selecting is part of the timed work here and in BM_CopyAllMessages alike, so it weighs
        // on both sides of the comparison.
        items += log.selectMessages();
        // The whole selection goes into one draft, so any result other than 1 ends the run with an
        // error.
        if (posts.post(log.window->document(), noMarks) != 1)
            return state.SkipWithError("no post written");
    }
    state.SetItemsProcessed(items);
}

void BM_CopyAllMessages(benchmark::State& state) {
    OpenedLog& log = openedLog();
    if (log.window == nullptr) return state.SkipWithError("the generated log did not open");
    // Uses the same settings, tables and destination file as the posts, which keeps the two
    // timings comparable.
    ItemOutput output({log.opener.settings, log.environment, log.destination, log.launcher,
                       log.printer, log.temporaryFiles});
    std::int64_t items = 0;
    for (auto _ : state) {
        items += log.selectMessages();
        if (output.copyItems(log.window->document(), false) == 0)
            return state.SkipWithError("nothing copied");
    }
    state.SetItemsProcessed(items);
}

BENCHMARK(BM_PostAllMessages)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyAllMessages)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelm::bench

BENCHMARK_MAIN();
