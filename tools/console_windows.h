#pragma once
// Log windows without a screen: each holds its document until the tool is done with it.

#include <memory>
#include <vector>

#include "document/log_document.h"
#include "document/log_window.h"

namespace kelm {

class ConsoleWindows final : public LogWindowFactory {
public:
    ConsoleWindows();
    ~ConsoleWindows() override;

    LogWindow* createWindow(std::unique_ptr<LogDocument> doc, std::string_view title,
                            bool hidden) override;

private:
    class Window;
    std::vector<std::unique_ptr<Window>> m_windows;
};

}  // namespace kelm
