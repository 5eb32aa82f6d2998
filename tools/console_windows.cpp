/*
 * Keeps a list of windows that own their documents; createWindow hands back a plain pointer, valid
 * until destroy or the end of the factory.
 */
#include "console_windows.h"

#include <algorithm>

namespace kelm {

class ConsoleWindows::Window final : public LogWindow {
public:
    Window(ConsoleWindows& owner, std::unique_ptr<LogDocument> doc)
        : m_owner(owner), m_doc(std::move(doc)) {}

    LogDocument& document() override { return *m_doc; }
    void show() override {}
    void place() override {}
    void destroy() override {
        // Erasing the entry deletes this window and its document, so neither may be used
        // afterwards.
        std::erase_if(m_owner.m_windows, [this](const auto& w) { return w.get() == this; });
    }

private:
    ConsoleWindows& m_owner;
    std::unique_ptr<LogDocument> m_doc;
};

// Defaulted here because unique_ptr needs the complete Window to delete it.
ConsoleWindows::ConsoleWindows() = default;
ConsoleWindows::~ConsoleWindows() = default;

LogWindow* ConsoleWindows::createWindow(std::unique_ptr<LogDocument> doc, std::string_view, bool) {
    m_windows.push_back(std::make_unique<Window>(*this, std::move(doc)));
    return m_windows.back().get();
}

}  // namespace kelm
