/*
 * Joins the log windows, menus, keys, bars and settings of the main window and routes commands
 * between them. Menu items call runCommand() directly, bound keys reach it through the event
 * queue, and it hands the work to a window's model or a method of the frame. Opened logs become
 * windows in createWindow() and are listed in m_windows until windowGoing() takes them out.
 * Closing has two steps: the close procedure, which may refuse, and then destroy(). Requests from
 * other instances are queued, and refreshMenus() brings menus and bars back in step with the
 * active log.
 */
#include "gui/frame_window.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdio>

#include "document/display_mode.h"
#include "gui/about_box.h"
#include "gui/frame_bars.h"
#include "gui/frame_keys.h"
#include "gui/frame_menus.h"
#include "gui/frame_output.h"
#include "gui/frame_posts.h"
#include "gui/instance_server.h"
#include "gui/program_icon.h"
#include "gui/qt_printer.h"
#include "gui/qt_text.h"
#include "gui/status_line_widget.h"
#include "platform/instance_directory.h"
#include "shell/active_script.h"
#include "shell/dropped_files.h"
#include "shell/file_history.h"
#include "shell/frame_commands.h"
#include "shell/log_hand_over.h"
#include "shell/main_menu.h"
#include "shell/reload.h"
#include "shell/settings_io.h"
#include "text/encoding.h"
#include "text/sjis.h"
#include "views/window_commands.h"

namespace kelm {

namespace {

// Null for a null argument and for a sub-window that holds some other widget, so callers need one
// test for both.
LogWindowWidget* logWindowOf(QMdiSubWindow* subWindow) {
    return subWindow == nullptr ? nullptr : qobject_cast<LogWindowWidget*>(subWindow->widget());
}

// The path of a local file as the file system names it: bytes that are not UTF-8 stay
// percent-encoded in the URL, where toLocalFile() would lose them.
std::string nativePathOf(const QUrl& url) {
    // Decoding gives the raw bytes back: a path ending in "%83A.log" yields the single byte 0x83
    // followed by "A.log".
    return QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString();
}

QRect toQRect(const WindowRect& rect) {
    return {rect.left, rect.top, rect.width, rect.height};
}

// One title bar of a log window: the step between cascaded windows.
int titleBarStep(const QMdiSubWindow& subWindow) {
    QStyleOptionTitleBar option;
    option.initFrom(&subWindow);
    return subWindow.style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, &subWindow) +
           subWindow.style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, &subWindow);
}

// A peer has this long to deliver its request.
constexpr std::chrono::milliseconds kRequestLimit{5000};

// Without a private directory this instance neither listens nor asks: nothing reaches it
// through a place others could enter.
std::string privateInstanceDirectory() {
    std::string failure;
    if (std::optional<std::string> directory =
            openPrivateDirectory(instanceDirectoryPath(), failure))
        return *directory;
    // The failure is reported and an empty name returned, which listenToInstances() takes as the
    // sign not to listen.
    std::fprintf(stderr, "kelm: running alone: %s\n", failure.c_str());
    return {};
}

// A file whose status can't be read still goes into the list, with modification time 0; what
// becomes of it is decided when it is opened.
ChosenFiles chosenFile(const std::string& path, Platform& platform) {
    std::optional<FileStatus> status = platform.files.status(path);
    ChosenFiles files;
    files.insert({path, std::string(platform.paths.fileName(path)), status ? status->modified : 0},
                 ChosenFiles::kAsChosen);
    return files;
}

}  // namespace

FrameWindow::FrameWindow(ProgramState& program, Platform& platform)
    : m_program(program),
      m_platform(platform),
      m_instanceDirectory(privateInstanceDirectory()),
      m_instances(m_instanceDirectory, [this](std::string_view path) { return showsPath(path); }),
      m_closing(program.profile, program.settings, m_instances),
      m_organizing(program.commandLine.organizing),
      m_noHandOver(program.commandLine.noHandOver),
      m_mouseTable(program.bindings, m_shift, program.settings),
      m_searchHistory(program.profile),
      m_fonts(paneFonts(program.settings)),
      m_findDialogs(this, helpRequest()),
      m_headingDialog(this, program.settings, program.profile, helpRequest()),
      m_viewContext{program.settings,
                    program.environment,
                    m_search,
                    m_mouseTable,
                    m_mouse,
                    m_selection,
                    viewFonts(m_fonts, program.settings)},
      m_dialogs{m_findDialogs, m_searchHistory, m_headingDialog} {
    m_output = makeOutput();
    m_dialogs.output = m_output.get();
    setWindowTitle(toQString(frameTitle(program.script)));
    setWindowIcon(programIcon());
    setAcceptDrops(true);
    // The status line sits below the log windows' area.
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_mdi = new QMdiArea(central);
    m_statusLine = new StatusLineWidget(
        program.settings,
        [this]() -> LogWindowModel* {
            LogWindowWidget* active = activeLogWindow();
            return active != nullptr ? &active->model() : nullptr;
        },
        [this] { return m_shift.state(); }, central);
    column->addWidget(m_mdi, 1);
    column->addWidget(m_statusLine);
    m_statusLine->setVisible(program.settings.Status != 0);
    setCentralWidget(central);
    // The key names depend on the pane of the active log, so a change of window renews them too.
    connect(m_mdi, &QMdiArea::subWindowActivated, this, [this] {
        refreshMenus(true);
        m_statusLine->update();
    });
    // The history is read from the profile again whenever a menu opens, so entries written there
    // since the last reading appear. The reading must come before refreshMenus(), which fills the
    // menu from m_history.
    m_menus = new FrameMenus(
        *menuBar(), [this](int command) { runCommand(command); },
        [this] {
            loadFileHistory();
            refreshMenus(true);
        });
    auto* keys = new FrameKeys(
        program.bindings, program.settings, m_shift, [this] { return keyContext(); },
        [this](int command, int code) { postCommand(command, code); },
        [this](const KeyTranslation& translation) {
            if (translation.kind == KeyTranslation::Kind::Scroll)
                m_bars->postPaneScroll(translation.scroll);
            else
                m_bars->postPaneKey(translation.value);
        },
        this);
    // Keys are translated at the window, before the widget with the focus sees them.
    winId();
    windowHandle()->installEventFilter(keys);
    // The status line shows the shift state.
    windowHandle()->installEventFilter(this);
    m_bars = std::make_unique<FrameBars>(program.settings, program.environment, m_shift, *this,
                                         *column, *m_mdi);
    loadFileHistory();
    applyPlacement();
    refreshMenus(true);
    setUpPosts();
    // Comes last, so that a request can't arrive before the menus, bars and post commands exist.
    listenToInstances();
}

HelpRequest FrameWindow::helpRequest() {
    return [this](std::string_view keyword) { m_help.showKeyword(keyword); };
}

void FrameWindow::listenToInstances() {
    if (m_instanceDirectory.empty()) return;
    m_instanceServer = new InstanceServer(
        *this, m_platform, [this] { return readRegisteredScripts(m_program.profile); },
        kRequestLimit, this);
    m_instanceServer->listen(m_instanceDirectory);
}

// No request is answered from here on. The log windows go first, while what they share
// still exists; the area must not report the activations that follow to menus that are gone.
FrameWindow::~FrameWindow() {
    // Deleted by hand although it is a child of the frame: the base class would delete it after
    // this class's members, which its callbacks use, are gone.
    delete m_instanceServer;
    disconnect(m_mdi, nullptr, this, nullptr);
    // The list is a copy, so deleting windows does not disturb the loop.
    for (QMdiSubWindow* subWindow : m_mdi->subWindowList()) {
        subWindow->removeEventFilter(this);
        delete subWindow;
    }
}

void FrameWindow::applyPlacement() {
    const FrameGeometry geometry = kelm::frameGeometry(m_program.settings.Window);
    // A placement left to the system sets no geometry. Otherwise the geometry is set before the
    // state, so that it remains the size to which a maximised frame is restored.
    if (!geometry.systemPlaced)
        setGeometry(geometry.left, geometry.top, geometry.width, geometry.height);
    if (geometry.maximized) setWindowState(Qt::WindowMaximized);
    if (geometry.minimized) setWindowState(Qt::WindowMinimized);
}

// A start whose every log went to other instances has nothing left to do.
bool FrameWindow::openStartFiles() {
    const CommandLine& line = m_program.commandLine;
    const int organizeMode = static_cast<int>(line.organizeKind);
    const std::vector<OpenResult> results =
        openFiles(m_program.startFiles, line.oneDocument, organizeMode, handOverFor(organizeMode));
    // The request from the command line is part of each close made while the start files are
    // handled. Cleared here, it no longer affects logs that are closed later in the session.
    m_organizing = OrganizeRequest::None;
    // No results for a list that had files counts as all handed over. With no start files the
    // results are empty too, but then the frame stays unless the command line or settings end it.
    const bool allHandedOver = !m_program.startFiles.empty() && results.empty();
    return !allHandedOver && !endsAfterStartFiles(line, m_program.settings);
}

OpenContext FrameWindow::openContext() {
    return {m_platform,
            m_instances,
            *this,
            m_program.settings,
            [this](LogDocument& doc, LoaderState& loader) {
                return m_program.recognizerFor(doc, loader);
            },
            nullptr,
            m_program.script.mode,
            m_program.commandLine.ignoreMemory,
            m_program.environment.logOutputDir};
}

CloseRequest FrameWindow::closeRequest(const LogWindowWidget& window) const {
    CloseRequest request;
    request.organizing = m_organizing;
    request.fileOrderFirst = m_program.commandLine.fileOrderFirst;
    request.memoryOff = m_program.commandLine.memoryOff;
    request.windowState = window.windowState();
    return request;
}

std::vector<OpenResult> FrameWindow::openFiles(const ChosenFiles& files, bool oneDocument,
                                               int organizeMode, const HandOver& handOver) {
    if (files.empty()) return {};
    // Each open has its own, so that one requested meanwhile does not end a run under way.
    LogOrganizer organizer(organizeServices());
    OpenContext context = openContext();
    // Points to the local organizer, so this context must not be kept beyond the call.
    // openContext() builds a fresh one each time.
    context.organizer = &organizer;
    std::vector<OpenResult> results =
        openChosenFiles(context, files, oneDocument, organizeMode, handOver);
    refreshMenus(false);
    return results;
}

HandOver FrameWindow::handOverFor(int organizeMode) {
    return [this, organizeMode](std::string_view path) {
        // Everything in here is read per path, not when the function is made: scripts registered
        // meanwhile are seen, and a log opened earlier in the same run already counts in the test
        // of m_windows.
        const std::vector<RegisteredScript> scripts = readRegisteredScripts(m_program.profile);
        HandOverPlace place{
            m_instances,           m_launcher,
            m_platform.paths,      scripts,
            m_program.programPath, [this](std::string_view entry) { putEntryInForce(entry); }};
        const HandOverOffer offer{path, static_cast<OrganizeKind>(organizeMode),
                                  m_program.settings.ExecMode, !m_windows.empty(),
                                  m_program.script.number};
        return offerLog(offer, m_noHandOver, place);
    };
}

void FrameWindow::putEntryInForce(std::string_view entryText) {
    ScriptContext context{m_platform, m_program.profile, m_program.settings, m_program.environment};
    switchToEntry(entryText, context, m_program.script);
    // The title is derived from the script in force, so it follows the switch.
    setWindowTitle(toQString(frameTitle(m_program.script)));
}

LogWindow* FrameWindow::createWindow(std::unique_ptr<LogDocument> doc, std::string_view title,
                                     bool hidden) {
    auto* window = new LogWindowWidget(std::move(doc), m_viewContext, m_dialogs, m_fonts, *this);
    window->setWindowTitle(toQString(title));
    window->setWindowIcon(programIcon());
    QMdiSubWindow* subWindow = m_mdi->addSubWindow(window);
    // Lets eventFilter() catch the close box of this window.
    subWindow->installEventFilter(this);
    window->setSubWindow(subWindow);
    // Entered before the placement is worked out, which counts from 0: the first window gets index
    // 0, the third index 2. Hidden windows count as well.
    m_windows.push_back(window);
    const WindowPlacement& placement = m_program.settings.WindowMDI;
    // Placed here rather than by the area, which may put a window mostly outside itself.
    const QSize area = m_mdi->viewport()->size();
    subWindow->setGeometry(
        toQRect(newWindowRect(placement, static_cast<int>(m_windows.size()) - 1, area.width(),
                              area.height(), titleBarStep(*subWindow))));
    if (!hidden) {
        // Any state other than maximised, including minimised, is shown by a plain show().
        if (placement.state == kWindowMaximized)
            subWindow->showMaximized();
        else
            subWindow->show();
    }
    return window;
}

void FrameWindow::windowGoing(LogWindowWidget& window) {
    // Taken out at once, so that closeAllLogs() and showsPath() no longer meet the window. The
    // refresh waits for the event loop, when the window's destruction is no longer under way.
    std::erase(m_windows, &window);
    QTimer::singleShot(0, this, [this] {
        refreshMenus(false);
        m_statusLine->update();
    });
}

void FrameWindow::repaintStatusLine() {
    m_statusLine->update();
}

bool FrameWindow::showsPath(std::string_view path) const {
    return std::any_of(m_windows.begin(), m_windows.end(), [&](LogWindowWidget* window) {
        return m_platform.paths.same(window->document().filePath, path);
    });
}

LogWindowWidget* FrameWindow::activeLogWindow() const {
    // The current sub-window, unlike the active one, is still given while another application is
    // in front.
    return logWindowOf(m_mdi->currentSubWindow());
}

std::optional<ActiveLogState> FrameWindow::activeLogState() const {
    LogWindowWidget* active = activeLogWindow();
    if (active == nullptr) return std::nullopt;
    return active->menuState();
}

bool FrameWindow::greyed(int command) const {
    return menuItemState(command, activeLogState(), m_program.settings).greyed;
}

KeyContext FrameWindow::keyContext() const {
    KeyContext context;
    // Evaluated when the translation asks, so a key bound to a command is judged by the menu state
    // at that moment.
    context.menuEnabled = [this](int command) { return !greyed(command); };
    LogWindowWidget* active = activeLogWindow();
    if (active == nullptr) return context;
    const LogDocument& doc = active->document();
    context.screen = doc.view.activePane;
    // Set while the log runs in an automatic display mode or its splitter is being dragged.
    context.keysToWindow = isAutoDisplayMode(doc.displayMode) || doc.view.splitterDrag != 0;
    return context;
}

void FrameWindow::postCommand(int command, int code) {
    // Runs from the event loop, after the key event that caused it has been dealt with. A command
    // may open a dialog or destroy the very window that had the focus.
    QTimer::singleShot(0, this, [this, command, code] { runCommand(command, code); });
}

void FrameWindow::runCommand(int command, int code) {
    // A posted command may arrive for an item the menu shows greyed by now.
    if (greyed(command)) return;
    LogWindowWidget* active = activeLogWindow();
    // These two are tested before the window commands, so they stay with the frame whatever
    // isWindowCommand() says of them.
    if (command == kCmdOrganizeCoarse || command == kCmdOrganizeDetailed) {
        organizeActive(command);
    } else if (isWindowCommand(command)) {
        if (active != nullptr) active->model().command(command);
    } else if (command >= kFirstHistoryCommand &&
               command < kFirstHistoryCommand + static_cast<int>(kMaxHistoryMenuEntries)) {
        // The offset is the place in the menu, newest first: command 1101 gives 0 and 1103 gives
        // 2.
        openHistoryEntry(static_cast<std::size_t>(command - kFirstHistoryCommand));
    } else if (command >= kFirstWindowListCommand && command < kEndWindowListCommand) {
        activateWindowNumber(static_cast<std::size_t>(command - kFirstWindowListCommand));
    } else {
        switch (command) {
            case kCmdOpenLogs:
                chooseLogFiles(SelectionPurpose::Open);
                break;
            case kCmdBatchLogs:
                chooseLogFiles(SelectionPurpose::Batch);
                break;
            case kCmdReload:
                reloadActive();
                break;
            case kCmdPrintSettings:
                showPrintSettings();
                break;
            case kCmdPrint:
                printActive();
                break;
            case kCmdTitleOutput:
                writeTitlesOfActive();
                break;
            case kCmdUserCommand:
                // The one command that uses the code, which tells the user commands apart.
                runUserCommand(code);
                break;
            case kCmdCloseLog:
                // The close procedure comes first, and the window is destroyed when it has not
                // refused. From then on the pointer is dead; the refresh at the end looks up the
                // active window itself.
                if (active != nullptr && closeLogWindow(*active)) active->destroy();
                break;
            // Nothing of the log is written: neither the deletions nor the reading state.
            case kCmdDiscardLog:
                if (active != nullptr) active->destroy();
                break;
            case kCmdEndAll:
                // Goes through closeEvent(), so logs that refuse to close can still stop it.
                close();
                break;
            case kCmdCascade:
                cascade();
                break;
            case kCmdTile:
                // Shift is looked up when the command runs and chooses the direction of the tiles.
                tile(QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier));
                break;
            case kCmdArrangeIcons:
                arrangeIcons();
                break;
            case kCmdCloseAll:
                closeAllLogs();
                break;
            case kCmdNextWindow:
                m_mdi->activateNextSubWindow();
                break;
            case kCmdEnvironmentSettings:
                environmentSettings();
                break;
            case kCmdOperationSettings:
                operationSettings();
                break;
            case kCmdDisplaySettings:
                displaySettings();
                break;
            case kCmdColorSettings:
                colorSettings();
                break;
            case kCmdEnvironmentFile:
                registerEnvironment();
                break;
            case kCmdScriptFile:
                registerScripts();
                break;
            case kCmdKeySettings:
                keySettings();
                break;
            case kCmdFontSettings:
                fontSettings();
                break;
            case kCmdAbout:
                AboutBox(this).exec();
                break;
            case kCmdHelpContents:
                m_help.showContents();
                break;
            case kCmdHelpSearch:
                m_help.showKeyword({});
                break;
        }
    }
    refreshMenus(false);
}

void FrameWindow::refreshMenus(bool withKeyNames) {
    LogWindowWidget* active = activeLogWindow();
    if (withKeyNames) {
        // Without a log the names are those of the title pane's bindings.
        const int screen = active != nullptr ? active->document().view.activePane : kTitlePane;
        m_menus->setKeyNames(m_program.bindings, screen);
    }
    // History and window list are rebuilt before applyStates(), as their new items need their
    // enabled state from it.
    m_menus->setHistory(historyMenuTexts(m_history, m_program.settings, m_platform.paths));
    std::vector<QString> captions;
    int activeNumber = -1;
    for (QMdiSubWindow* subWindow : m_mdi->subWindowList()) {
        LogWindowWidget* window = logWindowOf(subWindow);
        // activateWindowNumber() must skip the same windows, or a menu entry would lead to the
        // wrong log. With A shown, B hidden and C shown, C has number 1 in both places.
        if (window == nullptr || !subWindow->isVisible()) continue;
        if (window == active) activeNumber = static_cast<int>(captions.size());
        captions.push_back(subWindow->windowTitle());
    }
    m_menus->setWindowList(captions, activeNumber);
    m_menus->applyStates(activeLogState(), m_program.settings);
    // The bars are made after the menus in the constructor; until then a refresh leaves them out.
    if (m_bars != nullptr) m_bars->refresh(activeLogState());
}

void FrameWindow::loadFileHistory() {
    m_history = readFileHistory(m_program.profile);
}

void FrameWindow::openHistoryEntry(std::size_t newestFirst) {
    if (newestFirst >= m_history.size()) return;
    // The history is stored oldest first: of three entries, 0 opens index 2 and 2 opens index 0.
    // The test above keeps the subtraction from going below zero.
    openFiles(chosenFile(m_history[m_history.size() - 1 - newestFirst], m_platform), false, 0,
              handOverFor(0));
}

// Queued, so that the sender has its answer before anything here may ask a question.
void FrameWindow::openLog(std::string_view path, bool organize) {
    // The path is copied, since the view may point to text that is gone when the queued call runs.
    // The empty hand-over means a log received this way is not offered to another instance again.
    // LogOutMode counts from 0 while 0 here means a plain open, so mode 0 is passed as 1.
    QTimer::singleShot(0, this, [this, path = std::string(path), organize] {
        openFiles(chosenFile(path, m_platform), false,
                  organize ? m_program.settings.LogOutMode + 1 : 0, {});
    });
}

void FrameWindow::reloadFileHistory() {
    QTimer::singleShot(0, this, [this] {
        loadFileHistory();
        refreshMenus(false);
    });
}

// The script is changed only where the registration could change it: with no log open.
void FrameWindow::switchScript(std::string_view entryText) {
    QTimer::singleShot(0, this, [this, entry = std::string(entryText)] {
        // Tested when the queued call runs, as a log may have been opened since the request.
        if (!m_windows.empty()) {
            std::fprintf(stderr, "kelm: no script switch while a log is open\n");
            return;
        }
        putEntryInForce(entry);
    });
}

bool FrameWindow::closeLogWindow(LogWindowWidget& window) {
    // Runs the close procedure alone; the caller has to destroy the window when this gives true.
    return closeLog(window.document(), m_program.settings, closeRequest(window), m_closing) !=
           CloseResult::Refused;
}

bool FrameWindow::closeAllLogs() {
    // Always takes the front window, so the loop advances only because destroying a window removes
    // it from m_windows. On a refusal the logs closed before it stay closed.
    while (!m_windows.empty()) {
        LogWindowWidget& window = *m_windows.front();
        if (!closeLogWindow(window)) return false;
        window.destroy();
    }
    return true;
}

void FrameWindow::reloadActive() {
    LogWindowWidget* active = activeLogWindow();
    if (active == nullptr) return;
    // Saved beforehand, because the reload replaces the window by a new one, which createWindow()
    // shows in the general placement.
    const std::int16_t state = active->windowState();
    ReloadResult result = reloadLog(*active, openContext(), closeRequest(*active), m_closing);
    if (result.outcome != ReloadResult::Outcome::Reopened || result.opened.window == nullptr)
        return;
    // The cast holds because createWindow() makes no other kind of window.
    auto* reopened = static_cast<LogWindowWidget*>(result.opened.window);
    if (state == kWindowMaximized) reopened->subWindow()->showMaximized();
    if (state == kWindowMinimized) reopened->subWindow()->showMinimized();
}

void FrameWindow::activateWindowNumber(std::size_t number) {
    std::size_t seen = 0;
    for (QMdiSubWindow* subWindow : m_mdi->subWindowList()) {
        if (logWindowOf(subWindow) == nullptr || !subWindow->isVisible()) continue;
        if (seen++ == number) {
            m_mdi->setActiveSubWindow(subWindow);
            return;
        }
    }
}

std::vector<QMdiSubWindow*> FrameWindow::arrangedWindows() const {
    std::vector<QMdiSubWindow*> shown;
    // Stacking order runs from back to front, the order in which arrange() raises the windows.
    // Hidden and minimised ones take no place in the arrangement.
    for (QMdiSubWindow* subWindow : m_mdi->subWindowList(QMdiArea::StackingOrder))
        if (subWindow->isVisible() && !subWindow->isMinimized()) shown.push_back(subWindow);
    return shown;
}

// Back to front, so that the active window stays in front. All are restored first: restoring
// one of several maximised windows activates it and changes the order.
void FrameWindow::arrange(const std::vector<QMdiSubWindow*>& windows,
                          const std::vector<WindowRect>& rects) {
    QMdiSubWindow* active = m_mdi->activeSubWindow();
    for (QMdiSubWindow* window : windows) window->showNormal();
    // Stops at the shorter of the two lists, so surplus windows keep their restored place.
    for (std::size_t i = 0; i < windows.size() && i < rects.size(); ++i) {
        windows[i]->setGeometry(toQRect(rects[i]));
        windows[i]->raise();
    }
    // Raising the windows can leave another one active, so the earlier one is set again.
    if (active != nullptr) m_mdi->setActiveSubWindow(active);
}

void FrameWindow::cascade() {
    const std::vector<QMdiSubWindow*> shown = arrangedWindows();
    // The title bar step is measured on the first window, so there has to be one.
    if (shown.empty()) return;
    const QSize area = m_mdi->viewport()->size();
    arrange(shown, cascadeRects(static_cast<int>(shown.size()), area.width(), area.height(),
                                titleBarStep(*shown.front())));
}

void FrameWindow::tile(bool horizontally) {
    const std::vector<QMdiSubWindow*> shown = arrangedWindows();
    const QSize area = m_mdi->viewport()->size();
    arrange(shown,
            tileRects(static_cast<int>(shown.size()), area.width(), area.height(), horizontally));
}

// Minimised log windows in a row along the bottom of the area.
void FrameWindow::arrangeIcons() {
    const QRect area = m_mdi->viewport()->rect();
    int x = 0;
    for (QMdiSubWindow* subWindow : m_mdi->subWindowList()) {
        if (!subWindow->isMinimized()) continue;
        // Sub-windows line up by their own widths: three of width 160 start at 0, 160 and 320.
        subWindow->move(x, area.height() - subWindow->height());
        x += subWindow->width();
    }
}

void FrameWindow::closeEvent(QCloseEvent* event) {
    // The editor of a post is still being waited for.
    if (m_launcher.waiting() || !closeAllLogs()) {
        event->ignore();
        return;
    }
    // The geometry of the restored frame, so a maximised or minimised frame is saved with the size
    // it goes back to; its state is stored separately.
    const QRect normal = normalGeometry();
    WindowPlacement placement;
    placement.left = static_cast<std::int16_t>(normal.left());
    placement.top = static_cast<std::int16_t>(normal.top());
    placement.width = static_cast<std::int16_t>(normal.width());
    placement.height = static_cast<std::int16_t>(normal.height());
    placement.state = isMinimized()   ? kWindowMinimized
                      : isMaximized() ? kWindowMaximized
                                      : kWindowNormal;
    m_program.settings.Window = placement;
    writeWindowPlacement(m_program.profile, "Window", placement);
    writeDialogOptions(m_program.profile, m_program.settings);
    event->accept();
}

void FrameWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void FrameWindow::dropEvent(QDropEvent* event) {
    std::vector<std::string> paths;
    // Links to anything but local files are passed over.
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile()) paths.push_back(nativePathOf(url));
    event->acceptProposedAction();
    openFiles(droppedFiles(paths, m_platform), false, 0, handOverFor(0));
}

void FrameWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    refreshMenus(true);
}

// The close box of a log window runs the close procedure, which may refuse. Keys at the
// frame's window only repaint the status line and go on.
bool FrameWindow::eventFilter(QObject* watched, QEvent* event) {
    // This filter sits both on the frame's native window and on the log sub-windows; returning
    // false lets the key go on.
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        m_statusLine->update();
        return false;
    }
    if (event->type() != QEvent::Close) return QMainWindow::eventFilter(watched, event);
    LogWindowWidget* window = logWindowOf(qobject_cast<QMdiSubWindow*>(watched));
    if (window == nullptr) return false;
    // The event is ignored and consumed, so Qt does not close the window itself. If the close
    // procedure refuses, the window stays as it is; otherwise destroy() removes it.
    event->ignore();
    if (closeLogWindow(*window)) window->destroy();
    return true;
}

}  // namespace kelm
