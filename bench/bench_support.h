#pragma once
// What the benchmarks that open logs share: a user interface that answers nothing, a window
// that holds the one document of a run, and the real platform that opens a log as the program
// does.

#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "document/loader_state.h"
#include "document/log_document.h"
#include "document/log_window.h"
#include "document/open_log.h"
#include "document/settings.h"
#include "output/text_printer.h"
#include "platform/clock.h"
#include "platform/instances.h"
#include "platform/path_rules.h"
#include "platform/posix_file_system.h"
#include "platform/user_interface.h"
#include "recognizer/builtin_recognizer.h"

namespace kelm::bench {

// A file of this run in $TMPDIR (else /tmp): "kelm-" bench "-" the process ID, then what.
inline std::string benchTempPath(std::string_view bench, std::string_view what) {
    const char* tmp = std::getenv("TMPDIR");
    return std::string(tmp && *tmp ? tmp : "/tmp") + "/kelm-" + std::string(bench) + "-" +
           std::to_string(::getpid()) + std::string(what);
}

// A printer that is never there.
class NoTextPrinter final : public TextPrinter {
public:
    bool printTextFile(std::string_view, std::string_view) override { return false; }
};

class QuietUserInterface final : public UserInterface {
public:
    bool confirm(std::string_view) override { return false; }
    void error(std::string_view) override {}
    void openProgress(std::string_view) override {}
    int advanceProgress(std::int32_t, std::int32_t) override { return 0; }
};

// Keeps the one window of the run, so that its document can be looked at and then freed.
class HeldWindows final : public LogWindowFactory {
public:
    class Window final : public LogWindow {
    public:
        explicit Window(std::unique_ptr<LogDocument> doc) : m_doc(std::move(doc)) {}
        LogDocument& document() override { return *m_doc; }
        void show() override {}
        void place() override {}
        void destroy() override { m_doc.reset(); }

    private:
        std::unique_ptr<LogDocument> m_doc;
    };

    LogWindow* createWindow(std::unique_ptr<LogDocument> doc, std::string_view, bool) override {
        m_window = std::make_unique<Window>(std::move(doc));
        return m_window.get();
    }

private:
    std::unique_ptr<Window> m_window;
};

// The files, paths and clock of this system with the built-in recognizer; each open replaces
// the window of the one before.
struct LogOpener {
    LogOpener() = default;
    LogOpener(const LogOpener&) = delete;
    LogOpener& operator=(const LogOpener&) = delete;

    OpenResult open(const std::string& path) {
        OpenContext context{
            platform, instances, windows, settings, [this](LogDocument& doc, LoaderState& loader) {
                return std::make_unique<BuiltinRecognizer>(doc, loader, settings, tables);
            }};
        return openLog(context, path);
    }

    PosixFileSystem files;
    PosixPathRules paths;
    PosixClock clock;
    QuietUserInterface ui;
    Platform platform{ui, files, paths, clock};
    Settings settings;
    RecognizerTables tables;
    SingleInstance instances;
    HeldWindows windows;
};

}  // namespace kelm::bench
