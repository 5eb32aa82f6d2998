// Opens arbitrary bytes as a log, as one file or as a list of two, through the whole load
// loop and the built-in recognizer, then reads back the text of every node it made.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "document/item_text.h"
#include "document/loader_state.h"
#include "document/log_document.h"
#include "document/log_window.h"
#include "document/open_log.h"
#include "document/settings.h"
#include "fuzz_support.h"
#include "platform/instances.h"
#include "platform/posix_file_system.h"
#include "recognizer/builtin_recognizer.h"

namespace {

using kelm::fuzz::ReadingWindows;
using kelm::fuzz::SilentUserInterface;

// The process id keeps fuzzers running side by side off each other's files, and the number tells
// the two files of a list apart. An empty TMPDIR counts as unset.
std::string tempPath(int file) {
    const char* tmp = std::getenv("TMPDIR");
    return std::string(tmp && *tmp ? tmp : "/tmp") + "/kelm-load-fuzz-" +
           std::to_string(::getpid()) + "-" + std::to_string(file) + ".log";
}

void write(const std::string& path, std::string_view bytes) {
    // Every input reuses the same paths, so truncating keeps the tail of a longer earlier input
    // out. The stream closes on return, before the log is opened.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Without a first byte there are no settings to read, and size - 1 below would wrap round.
    if (size == 0) return 0;
    kelm::Settings settings;
    // The first byte picks the settings and the rest is the log. For example, 0x96 gives TitleMode
    // 2, SepaMode 1, MesTitleMode 1 and two files; bits 5 and 6 are not read.
    settings.TitleMode = static_cast<std::int16_t>(data[0] & 3);
    settings.SepaMode = static_cast<std::int16_t>((data[0] >> 2) & 3);
    settings.MesTitleMode = static_cast<std::int16_t>((data[0] >> 4) & 1);
    bool twoFiles = data[0] & 0x80;
    std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

    std::vector<std::string> paths = {tempPath(1)};
    if (twoFiles) {
        paths.push_back(tempPath(2));
        // The cut ignores line and character borders: 7 bytes become 3 and 4, and a single byte
        // leaves the first file empty.
        write(paths[0], bytes.substr(0, bytes.size() / 2));
        write(paths[1], bytes.substr(bytes.size() / 2));
    } else {
        write(paths[0], bytes);
    }

    kelm::PosixFileSystem files;
    kelm::PosixPathRules rules;
    kelm::PosixClock clock;
    SilentUserInterface ui;
    kelm::Platform platform{ui, files, rules, clock};
    kelm::RecognizerTables tables;
    kelm::SingleInstance instances;
    ReadingWindows windows(settings);
    // The recognizer factory captures settings and tables by reference, so both must outlive the
    // opening.
    kelm::OpenContext context{platform, instances, windows, settings,
                              [&](kelm::LogDocument& doc, kelm::LoaderState& loader) {
                                  return std::make_unique<kelm::BuiltinRecognizer>(
                                      doc, loader, settings, tables);
                              }};
    kelm::OpenResult result =
        twoFiles ? kelm::openListDocument(context, paths) : kelm::openLog(context, paths[0]);
    // The window pointer is null when nothing was opened. The windows object still owns the
    // window, so it is destroyed but not deleted here.
    if (result.window) result.window->destroy();
    for (const std::string& path : paths) std::remove(path.c_str());
    return 0;
}
