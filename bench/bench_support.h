#pragma once
// What the benchmarks that open logs share: a user interface that answers nothing and a window
// that holds the one document of a run.

#include <memory>
#include <string_view>

#include "document/log_document.h"
#include "document/log_window.h"
#include "platform/user_interface.h"

namespace kelm::bench {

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

}  // namespace kelm::bench
