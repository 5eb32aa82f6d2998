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
#include "platform/instances.h"
#include "platform/posix_file_system.h"
#include "recognizer/builtin_recognizer.h"

namespace {

class SilentUserInterface final : public kelm::UserInterface {
public:
    bool confirm(std::string_view) override { return false; }
    void error(std::string_view) override {}
    void openProgress(std::string_view) override {}
    int advanceProgress(std::int32_t, std::int32_t) override { return 0; }
};

// Reads the text of every node while the window still holds its document.
class ReadingWindows final : public kelm::LogWindowFactory {
public:
    class Window final : public kelm::LogWindow {
    public:
        Window(std::unique_ptr<kelm::LogDocument> doc, const kelm::Settings& settings)
            : m_doc(std::move(doc)), m_settings(settings) {}
        kelm::LogDocument& document() override { return *m_doc; }
        void show() override {}
        void place() override {
            for (const kelm::TitleNode* n = m_doc->firstNode; n; n = n->next)
                kelm::readItemText(*m_doc, n, true, m_settings);
        }
        void destroy() override { m_doc.reset(); }

    private:
        std::unique_ptr<kelm::LogDocument> m_doc;
        const kelm::Settings& m_settings;
    };

    explicit ReadingWindows(const kelm::Settings& settings) : m_settings(settings) {}

    kelm::LogWindow* createWindow(std::unique_ptr<kelm::LogDocument> doc, std::string_view,
                                  bool) override {
        m_window = std::make_unique<Window>(std::move(doc), m_settings);
        return m_window.get();
    }

private:
    const kelm::Settings& m_settings;
    std::unique_ptr<Window> m_window;
};

std::string tempPath(int file) {
    const char* tmp = std::getenv("TMPDIR");
    return std::string(tmp && *tmp ? tmp : "/tmp") + "/kelm-load-fuzz-" +
           std::to_string(::getpid()) + "-" + std::to_string(file) + ".log";
}

void write(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    kelm::Settings settings;
    settings.TitleMode = static_cast<std::int16_t>(data[0] & 3);
    settings.SepaMode = static_cast<std::int16_t>((data[0] >> 2) & 3);
    settings.MesTitleMode = static_cast<std::int16_t>((data[0] >> 4) & 1);
    bool twoFiles = data[0] & 0x80;
    std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

    std::vector<std::string> paths = {tempPath(1)};
    if (twoFiles) {
        paths.push_back(tempPath(2));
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
    kelm::OpenContext context{platform, instances, windows, settings,
                              [&](kelm::LogDocument& doc, kelm::LoaderState& loader) {
                                  return std::make_unique<kelm::BuiltinRecognizer>(
                                      doc, loader, settings, tables);
                              }};
    kelm::OpenResult result =
        twoFiles ? kelm::openListDocument(context, paths) : kelm::openLog(context, paths[0]);
    if (result.window) result.window->destroy();
    for (const std::string& path : paths) std::remove(path.c_str());
    return 0;
}
