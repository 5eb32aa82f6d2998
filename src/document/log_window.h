#pragma once
// The window a log is shown in, as opening a log needs it. The front end implements both
// interfaces; the core creates, shows and destroys windows only through them.

#include <memory>
#include <string_view>

namespace kelm {

struct LogDocument;

class LogWindow {
public:
    virtual ~LogWindow() = default;

    // The document the window owns.
    virtual LogDocument& document() = 0;
    // Shows a window that was created hidden for organising.
    virtual void show() = 0;
    // The list is loaded and its current and top nodes are chosen: size the window and
    // paint it.
    virtual void place() = 0;
    // Closes the window and frees its document; the window is gone afterwards.
    virtual void destroy() = 0;
};

class LogWindowFactory {
public:
    virtual ~LogWindowFactory() = default;

    // A window that owns doc, with the caption title (CP932), hidden while a log is only
    // organised; null when no window can be made.
    virtual LogWindow* createWindow(std::unique_ptr<LogDocument> doc, std::string_view title,
                                    bool hidden) = 0;
};

}  // namespace kelm
