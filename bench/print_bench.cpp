// Printing 1 000 pages: the layout alone, and the layout drawn into a PDF file with Qt.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <string>

#include "bench_support.h"
#include "document/settings.h"
#include "gui/qt_printer.h"
#include "output/print_file.h"
#include "output/print_header.h"
#include "output/print_layout.h"
#include "platform/posix_file_system.h"
#include "platform/posix_temporary_files.h"
#include "text/encoding.h"

namespace kelm {
namespace {

constexpr int kPages = 1000;
// The 60 lines between form feeds stay below the 66 line heights that layOut's bottom of 3300 and
// lineHeight of 50 give.
constexpr int kLinesPerPage = 60;

// Message-like lines, half of them with full-width text, a page to each form feed.
std::string pagesOfText() {
    const std::string wide = sjis(u8"全角の文字が続く本文の行です。");
    std::string text;
    for (int page = 0; page < kPages; ++page) {
        for (int line = 0; line < kLinesPerPage; ++line) {
            // Even lines carry a tab and their number behind 72 letters, so the text mixes tabs,
            // single-byte lines and double-byte lines.
            text += line % 2 == 0 ? std::string(72, 'a') + "\t" + std::to_string(line) : wide;
            text += "\r\n";
        }
        text += "\f";
    }
    return text;
}

void layOut(benchmark::State& state) {
    const std::string text = pagesOfText();
    PageGeometry geometry;
    geometry.bottom = 3300;
    geometry.lineHeight = 50;
    geometry.columns = 96;
    const PageHeader header =
        printHeader(7, {1996, 4, 1, 21, 30, 0, 1}, "/logs/a.log", PosixPathRules{});
    for (auto _ : state) benchmark::DoNotOptimize(layOutPages(text, geometry, header));
    // Items are pages here, so the items-per-second figure reads as pages per second. The text and
    // header are built before the loop and stay out of the timing.
    state.SetItemsProcessed(state.iterations() * kPages);
}
BENCHMARK(layOut)->Unit(benchmark::kMillisecond);

void printToPdf(benchmark::State& state) {
    // QApplication keeps a reference to argc and the argv pointers for its whole life, so they are
    // static. The name is a writable array because argv takes char*.
    static int argc = 1;
    static char name[] = "print_bench";
    static char* argv[] = {name, nullptr};
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // The platform variable has to be set before this constructor, which picks the platform
    // plugin. The final 0 in setenv lets a value already in the environment win.
    QApplication application(argc, argv);
    bench::QuietUserInterface ui;
    PosixFileSystem files;
    PosixPathRules paths;
    PosixClock clock;
    const Platform platform{ui, files, paths, clock};
    Settings settings;
    // The same page setting that layOut hands to printHeader.
    settings.Prtpage = 7;
    PosixTemporaryFiles temporary;
    const std::string textPath = temporary.createFile().value();
    const std::string pdfPath = temporary.createFile().value();
    files.openWriter(textPath, WriteMode::Create)->write(pagesOfText());
    QtPrinter printer(nullptr, settings, clock);
    // The printer gets its PDF path before the loop, so choosing the target is not timed.
    printer.printTo(pdfPath);
    for (auto _ : state) printFile(platform, printer, settings, textPath, "/logs/a.log");
    state.SetItemsProcessed(state.iterations() * kPages);
}
// One pass already prints all 1 000 pages, so the count is fixed instead of letting the library
// repeat until its minimum time is reached.
BENCHMARK(printToPdf)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace kelm

BENCHMARK_MAIN();
