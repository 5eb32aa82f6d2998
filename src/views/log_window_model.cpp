/*
 * Coordinates one log window: it turns sizes, focus events and refresh requests into calls on the
 * title and content models and on the window host. A size goes through relayout, which works out
 * the borders and pane rectangles, passes them to the models, then to the host, and outside a
 * border move activates the active pane again. Background colours depend on two recolour flags in
 * ViewState, set by setActivePane and used up by paneFocused.
 */
#include "views/log_window_model.h"

#include "document/log_document.h"
#include "document/settings.h"
#include "views/comment_tree.h"
#include "views/pane_host.h"
#include "views/parent_title_line.h"
#include "views/view_context.h"
#include "views/window_host.h"

namespace kelm {

void initialiseViewState(ViewState& view, const Settings& settings) {
    view.layout = splitDisplay(settings.Display).layout;
    view.shownPane = 0;
    view.parentLineOn = settings.Oyatitle;
    view.blankColumnOn = settings.DispSpace;
    view.jumpMode = settings.JumpMode;
}

LogWindowModel::LogWindowModel(LogDocument& doc, ViewContext& context, WindowHost& host,
                               PaneHost& titleHost, PaneHost& contentHost,
                               const ViewDialogs& dialogs)
    : m_doc(doc),
      m_context(context),
      m_host(host),
      m_titleHost(titleHost),
      m_dialogs(dialogs),
      m_title(*this, titleHost),
      m_content(*this, contentHost),
      m_border(*this),
      m_autoDisplay(*this) {}

void LogWindowModel::setClientSize(int width, int height) {
    if (m_doc.batchMode != 0) return;
    m_width = width;
    m_height = height;
    relayout();
}

void LogWindowModel::arrangeAtOpen() {
    const Settings& settings = m_context.settings;
    if (splitStartMode(settings.StartMode).treeStart) {
        if (TitleNode* item = enterCommentTree(m_doc, settings, m_context.environment.treeGlyphs,
                                               TreeEntry::Open))
            m_doc.view.current = item;
    }
    // 内容画面で起動: the log opens as Enter on its title screen leaves it.
    if (splitDisplay(settings.Display).startInContent) {
        ViewState& view = m_doc.view;
        if (view.layout == kLayoutSwitch) {
            view.shownPane = kContentPane;
            loadCurrentIntoContent();
        }
        // Only recorded here; the next relayout outside a border move hands it to setActivePane,
        // which moves the focus.
        view.activePane = kContentPane;
    }
}

void LogWindowModel::relayout() {
    ViewState& view = m_doc.view;
    // A border being moved stays with the pointer until it is dropped.
    if (view.splitterDrag == 0) {
        placeBorders(view, m_context.settings, m_context.fonts, m_width, m_height);
    }
    m_panes = layOutPanes(view, m_context.fonts, m_width, m_height);
    // The whole rectangles first: placing the panes then gives each screen the part its
    // scroll bars leave, as it will show.
    m_title.setSize(m_panes.title.width, m_panes.title.height);
    m_content.setSize(m_panes.content.width, m_panes.content.height);
    m_host.placePanes(m_panes);
    m_host.setBorderCursor(borderCursorFor(view.layout));
    // During a border move the log window keeps the focus itself.
    if (view.splitterDrag == 0) setActivePane(view.activePane);
    m_host.repaintWindow();
}

// Both recolour flags are set before focusPane, because paneFocused paints the active background
// only while the pane's flag is set. Outside the switch layout the other pane gets its inactive
// background here, and its flag stays set until it is focused in turn.
void LogWindowModel::setActivePane(int pane) {
    ViewState& view = m_doc.view;
    view.titleRecolour = true;
    view.contentRecolour = true;
    if (view.layout == kLayoutSwitch) {
        view.shownPane = static_cast<std::int16_t>(pane);
        m_host.showPanes(pane == kTitlePane, pane == kContentPane);
        m_host.focusPane(pane);
    } else {
        m_host.showPanes(true, true);
        m_host.focusPane(pane);
        m_host.setPaneBackground(pane == kTitlePane ? kContentPane : kTitlePane, false);
    }
    view.activePane = static_cast<std::int16_t>(pane);
    m_host.refreshBars();
}

// Paints once per setActivePane: the flag is cleared afterwards, so a further focus-in changes
// nothing.
void LogWindowModel::paneFocused(int pane) {
    ViewState& view = m_doc.view;
    bool& recolour = pane == kTitlePane ? view.titleRecolour : view.contentRecolour;
    if (!recolour) return;
    m_host.setPaneBackground(pane, true);
    recolour = false;
}

void LogWindowModel::windowFocused() {
    if (m_doc.view.splitterDrag == 0) m_host.focusPane(m_doc.view.activePane);
}

bool LogWindowModel::keyDown(int virtualKey) {
    return m_border.keyDown(virtualKey);
}

void LogWindowModel::loadCurrentIntoContent() {
    m_content.load();
}

void LogWindowModel::stopAutoDisplay() {
    m_autoDisplay.stop();
}

void LogWindowModel::pauseOrResumeAutoDisplay() {
    m_autoDisplay.pauseOrResume();
}

void LogWindowModel::refreshParentLine() {
    if (parentTitleLineNeedsRepaint(m_doc)) m_host.repaintParentLine();
}

void LogWindowModel::invalidateParentLine() {
    forgetParentTitleLine(m_doc);
}

// Levels build on each other from 2 up: 2 loads the content, 3 also repaints the titles, and 4
// lays the window out again between those two steps. Level 1 instead moves the title screen from
// the old item to the new one.
void LogWindowModel::refresh(const Refresh& refresh, TitleNode* oldCurrent) {
    ViewState& view = m_doc.view;
    if (refresh.menus) m_host.refreshMenus();
    if (refresh.level == 1 && view.current != nullptr) {
        view.previous = oldCurrent;
        // seqNo counts from 1 and rows from 0, so seqNo 5 is row 4; -1 stands for no old item.
        const int oldRow = oldCurrent != nullptr ? oldCurrent->seqNo - 1 : -1;
        m_title.showCurrent(oldRow, refresh.forward);
    }
    if (refresh.level >= 2) loadCurrentIntoContent();
    if (refresh.level >= 4) relayout();
    if (refresh.level >= 3) m_titleHost.repaintAll();
    // With the content in front in the switch layout, levels 0 and 1 load it too, or the former
    // item's text would stay on screen.
    if (refresh.level <= 1 && view.layout == kLayoutSwitch && view.shownPane == kContentPane) {
        loadCurrentIntoContent();
    }
    refreshParentLine();
}

}  // namespace kelm
