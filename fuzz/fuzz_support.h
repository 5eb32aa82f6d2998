/*
 * The window factory takes over each opened document and wraps it in a window, which it keeps
 * while handing out a plain pointer. Calling place() on that window walks the node list and reads
 * every text. The user interface refuses each question and drops each message, so no input can
 * wait for a person.
 */
#pragma once
// What the load-loop fuzz targets share: a user interface that answers nothing and windows
// that read back the text of every node before they are destroyed.

#include <memory>
#include <string_view>

#include "document/item_text.h"
#include "document/log_document.h"
#include "document/log_window.h"
#include "document/settings.h"
#include "platform/user_interface.h"

namespace kelm::fuzz {

class SilentUserInterface final : public UserInterface {
public:
    bool confirm(std::string_view) override { return false; }
    void error(std::string_view) override {}
    void openProgress(std::string_view) override {}
    int advanceProgress(std::int32_t, std::int32_t) override { return 0; }
};

class ReadingWindows final : public LogWindowFactory {
public:
    class Window final : public LogWindow {
    public:
        Window(std::unique_ptr<LogDocument> doc, const Settings& settings)
            : m_doc(std::move(doc)), m_settings(settings) {}
        LogDocument& document() override { return *m_doc; }
        void show() override {}
        void place() override {
            // The texts are discarded; the reading itself is the point, as it runs the item reader
            // over whatever offsets the loader stored.
            for (const TitleNode* n = m_doc->firstNode; n; n = n->next)
                readItemText(*m_doc, n, true, m_settings);
        }
        // Frees the document but not the window, so document() and place() must not be called
        // afterwards.
        void destroy() override { m_doc.reset(); }

    private:
        std::unique_ptr<LogDocument> m_doc;
        const Settings& m_settings;
    };

    explicit ReadingWindows(const Settings& settings) : m_settings(settings) {}

    LogWindow* createWindow(std::unique_ptr<LogDocument> doc, std::string_view, bool) override {
        // Replaces the previous window, so a pointer from an earlier call is no longer valid.
        m_window = std::make_unique<Window>(std::move(doc), m_settings);
        return m_window.get();
    }

private:
    const Settings& m_settings;
    std::unique_ptr<Window> m_window;
};

}  // namespace kelm::fuzz
