#pragma once
// The frame window: the multiple-document area with one sub-window per open log, the menu
// bar, and the frame's own commands (opening, reloading and closing logs, the window
// commands, the file history, dropped files).

#include <QMainWindow>
#include <memory>
#include <vector>

#include "document/log_window.h"
#include "document/open_log.h"
#include "gui/err_file_dialog.h"
#include "gui/find_dialogs.h"
#include "gui/heading_dialog.h"
#include "gui/help_request.h"
#include "gui/help_window.h"
#include "gui/local_instances.h"
#include "gui/log_window_widget.h"
#include "gui/pane_fonts.h"
#include "gui/qt_launcher.h"
#include "output/log_organizer.h"
#include "output/user_command_line.h"
#include "platform/instances.h"
#include "platform/posix_temporary_files.h"
#include "shell/closing_profile.h"
#include "shell/file_selection.h"
#include "shell/instance_requests.h"
#include "shell/key_shift_state.h"
#include "shell/key_translation.h"
#include "shell/mouse_command.h"
#include "shell/program_start.h"
#include "shell/search_history.h"
#include "shell/window_arrangement.h"
#include "views/search_state.h"
#include "views/view_context.h"

class QBoxLayout;
class QMdiArea;
class QMdiSubWindow;

namespace kelm {

class FrameBars;
class FrameMenus;
class FramePosts;
class FrameOutput;
class QtPrinter;
class InstanceServer;
class StatusLineWidget;

class FrameWindow final : public QMainWindow,
                          public LogWindowFactory,
                          private LogWindowOwner,
                          private InstanceHost {
    Q_OBJECT
public:
    // platform.ui is the interface the core asks its questions through.
    FrameWindow(ProgramState& program, Platform& platform);
    ~FrameWindow() override;

    // Opens the files the command line named, as it asked; false when a batch run is done and
    // the program is to end.
    bool openStartFiles();
    // A menu command, or one of the frame's internal numbers; code is the command code of the
    // key, button or bar that asked for it (0 for the menu).
    void runCommand(int command, int code = 0);
    // The menus' states; with key names, the item texts are rebuilt first.
    void refreshMenus(bool withKeyNames);

    // The log windows in the order they were opened.
    const std::vector<LogWindowWidget*>& logWindows() const { return m_windows; }
    LogWindowWidget* activeLogWindow() const;
    QMdiArea& mdiArea() const { return *m_mdi; }
    FrameMenus& menus() const { return *m_menus; }
    StatusLineWidget& statusLine() const { return *m_statusLine; }
    FrameBars& bars() const { return *m_bars; }
    QtHelp& help() { return m_help; }

    LogWindow* createWindow(std::unique_ptr<LogDocument> doc, std::string_view title,
                            bool hidden) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void postCommand(int command, int code) override;
    void refreshMenus() override { refreshMenus(false); }
    void repaintStatusLine() override;
    void windowGoing(LogWindowWidget& window) override;

    std::int16_t publishedScript() const override { return m_program.script.number; }
    bool showsPath(std::string_view path) const override;
    void openLog(std::string_view path, bool organize) override;
    void reloadFileHistory() override;
    void switchScript(std::string_view entryText) override;
    void putEntryInForce(std::string_view entryText);
    // What the dialogs' ﾍﾙﾌﾟ buttons call: the help window at the keyword.
    HelpRequest helpRequest();

    std::optional<ActiveLogState> activeLogState() const;
    bool greyed(int command) const;
    KeyContext keyContext() const;
    OpenContext openContext();
    CloseRequest closeRequest(const LogWindowWidget& window) const;
    // Opens files here, each offered for hand-over first unless handOver is empty; one
    // result per file tried here.
    std::vector<OpenResult> openFiles(const ChosenFiles& files, bool oneDocument, int organizeMode,
                                      const HandOver& handOver);
    HandOver handOverFor(int organizeMode);
    void openHistoryEntry(std::size_t newestFirst);
    bool closeLogWindow(LogWindowWidget& window);
    bool closeAllLogs();
    void reloadActive();
    void showPrintSettings();
    void printActive();
    // Copy, cut and title output (frame_output.cpp).
    std::unique_ptr<FrameOutput> makeOutput();
    void writeTitlesOfActive();
    // Log organizing (frame_organize.cpp).
    OrganizeServices organizeServices();
    void organizeActive(int command);
    std::vector<QMdiSubWindow*> arrangedWindows() const;
    void arrange(const std::vector<QMdiSubWindow*>& windows, const std::vector<WindowRect>& rects);
    void cascade();
    void tile(bool horizontally);
    void arrangeIcons();
    void activateWindowNumber(std::size_t number);
    void loadFileHistory();
    void applyPlacement();
    void listenToInstances();

    // 発言 and the clipboard copies (frame_posts.cpp).
    void setUpPosts();
    // Choosing files (frame_files.cpp).
    std::vector<std::string> historyNewestFirst() const;
    void chooseLogFiles(SelectionPurpose purpose);
    bool chooseInSystemDialog(FileSelection& selection);
    void addEnvironmentButtons(QBoxLayout& layout, QWidget* parent,
                               const std::function<std::string()>& namedPath,
                               const std::function<void()>& created);
    std::optional<std::string> environmentFileChoice();
    void registerEnvironment();
    std::optional<std::string> chooseScriptFile(const std::string& proposal);
    void registerScripts();

    // The user commands (frame_user_commands.cpp).
    void runUserCommand(int code);
    CommandProposals commandProposals() const;

    // The settings dialogs (frame_settings.cpp).
    void environmentSettings();
    void operationSettings();
    void displaySettings();
    void colorSettings();
    void fontSettings();
    void keySettings();

    ProgramState& m_program;
    Platform& m_platform;
    std::string m_instanceDirectory;  // empty when this instance runs alone
    LocalInstances m_instances;
    ProfileClosing m_closing;
    OrganizeRequest m_organizing = OrganizeRequest::None;
    bool m_noHandOver = false;  // -n, until the first log was offered
    QtLauncher m_launcher{*this};

    // What every log window's panes share.
    KeyShiftState m_shift;
    BindingMouseTable m_mouseTable;
    SearchState m_search;
    MouseState m_mouse;
    TextSelection m_selection;
    ProfileSearchHistory m_searchHistory;
    PaneFontSet m_fonts;
    QtHelp m_help{this};
    QtFindDialogs m_findDialogs;
    QtHeadingDialog m_headingDialog;
    ViewContext m_viewContext;
    ViewDialogs m_dialogs;

    QMdiArea* m_mdi = nullptr;
    FrameMenus* m_menus = nullptr;
    StatusLineWidget* m_statusLine = nullptr;
    std::vector<LogWindowWidget*> m_windows;
    std::vector<std::string> m_history;  // oldest first
    std::unique_ptr<FrameBars> m_bars;
    // Made at the first use and kept with what the printer setup chose.
    std::unique_ptr<QtPrinter> m_printer;
    PosixTemporaryFiles m_temporary;
    std::unique_ptr<FramePosts> m_posts;
    QtFailedOutputDialog m_failedOutput{this};
    QtPrinter& printer();
    // The screen the binding dialog showed when it was last closed.
    int m_keySetScreen = kTitlePane;
    InstanceServer* m_instanceServer = nullptr;
    // Made before the first log window, which reaches it through m_dialogs.
    std::unique_ptr<FrameOutput> m_output;
};

}  // namespace kelm
