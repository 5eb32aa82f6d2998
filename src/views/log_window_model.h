#pragma once
// One log window without its widgets: the three panes' models over one document and what
// the panes ask of their window (focus, loading the content, the parent-title line, the
// automatic display), the layout of the panes, the border move and the Edit, Jump and
// Display commands.

#include "views/auto_display.h"
#include "views/border_move.h"
#include "views/content_view.h"
#include "views/title_view.h"
#include "views/window_layout.h"

namespace kelm {

struct LogDocument;
struct Settings;
struct TitleNode;
struct ViewContext;
class FindDialogs;
class HeadingDialog;
class OutputCommands;
class PaneHost;
class PostCommands;
class SearchHistoryStore;
class WindowHost;

// The dialogs the window's commands open, and the search history the search dialogs keep.
struct ViewDialogs {
    FindDialogs& find;
    SearchHistoryStore& searchHistory;
    HeadingDialog& heading;
    OutputCommands* output = nullptr;  // copy and cut; without it they do nothing
    PostCommands* posts = nullptr;     // 発言 and the clipboard copies, likewise
};

// The view a new log window starts with, from the settings (layout, parent-title line, blank
// column, jump mode); the opener calls it before the window is first laid out.
void initialiseViewState(ViewState& view, const Settings& settings);

// What the window does after a command (levels 0-4).
struct Refresh {
    int level = 0;
    bool menus = false;    // the menus' check marks and greyed states
    bool forward = false;  // the direction in which level 1 brings the new current item
};

// What the frame's own commands ask of a log window afterwards.
inline constexpr Refresh kRepaintTitles{3};
inline constexpr Refresh kRelayoutAndMenus{4, true};

class LogWindowModel {
public:
    LogWindowModel(LogDocument& doc, ViewContext& context, WindowHost& host, PaneHost& titleHost,
                   PaneHost& contentHost, const ViewDialogs& dialogs);
    // The dialogs are the program's: an output layer given to them later reaches open windows.
    LogWindowModel(LogDocument&, ViewContext&, WindowHost&, PaneHost&, PaneHost&,
                   const ViewDialogs&&) = delete;

    LogDocument& document() { return m_doc; }
    ViewContext& context() { return m_context; }
    const ViewDialogs& dialogs() const { return m_dialogs; }
    WindowHost& host() { return m_host; }
    TitleView& title() { return m_title; }
    ContentView& content() { return m_content; }
    BorderMove& border() { return m_border; }
    AutoDisplay& autoDisplay() { return m_autoDisplay; }

    // The client area in pixels, from the window system. Ignored while an unattended organize
    // run uses the document.
    void setClientSize(int width, int height);
    int clientWidth() const { return m_width; }
    int clientHeight() const { return m_height; }
    // Places the borders and the panes again, tells the screens their sizes and, unless the
    // border is being moved, gives the focus to the active screen.
    void relayout();
    // A log just loaded goes into the comment tree when StartMode (or -C / -c) asks for it, and
    // into its content screen when Display's tens digit does.
    void arrangeAtOpen();
    const PaneGeometry& panes() const { return m_panes; }

    // 0 the title screen, 1 the content screen.
    void setActivePane(int pane);
    // The front end's focus-in of a screen, and of the log window itself.
    void paneFocused(int pane);
    void windowFocused();
    // A key for the log window itself (it takes the keys while the border moves); false when
    // the key gets the default handling.
    bool keyDown(int virtualKey);

    // Loads the current item's text when the content screen shows another one.
    void loadCurrentIntoContent();
    void stopAutoDisplay();
    void pauseOrResumeAutoDisplay();
    // Repaints the parent-title line when the current item, its parent or its marks changed.
    void refreshParentLine();
    // Forces the next refresh to repaint.
    void invalidateParentLine();

    // An Edit, Jump or Display command (2001-4016); false when the log window does not handle
    // the code and it gets the default handling.
    bool command(int code);
    // oldCurrent is the current item when the command began.
    void refresh(const Refresh& refresh, TitleNode* oldCurrent);

private:
    LogDocument& m_doc;
    ViewContext& m_context;
    WindowHost& m_host;
    PaneHost& m_titleHost;
    const ViewDialogs& m_dialogs;
    TitleView m_title;
    ContentView m_content;
    BorderMove m_border;
    AutoDisplay m_autoDisplay;
    int m_width = 0;
    int m_height = 0;
    PaneGeometry m_panes;
};

}  // namespace kelm
