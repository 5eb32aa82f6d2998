#pragma once
// One log window without its widgets: the three panes' models over one document and what
// the panes ask of their window (focus, loading the content, the parent-title line, the
// automatic display).

#include "views/content_view.h"
#include "views/title_view.h"

namespace kelm {

struct LogDocument;
struct ViewContext;
class PaneHost;
class WindowHost;

class LogWindowModel {
public:
    LogWindowModel(LogDocument& doc, ViewContext& context, WindowHost& host, PaneHost& titleHost,
                   PaneHost& contentHost);

    LogDocument& document() { return m_doc; }
    ViewContext& context() { return m_context; }
    WindowHost& host() { return m_host; }
    TitleView& title() { return m_title; }
    ContentView& content() { return m_content; }

    // 0 the title screen, 1 the content screen.
    void setActivePane(int pane);
    // Loads the current item's text when the content screen shows another one.
    void loadCurrentIntoContent();
    void stopAutoDisplay();
    void pauseOrResumeAutoDisplay();
    // Repaints the parent-title line when the current item, its parent or its marks changed.
    void refreshParentLine();
    // Forces the next refresh to repaint.
    void invalidateParentLine();

private:
    LogDocument& m_doc;
    ViewContext& m_context;
    WindowHost& m_host;
    TitleView m_title;
    ContentView m_content;
};

}  // namespace kelm
