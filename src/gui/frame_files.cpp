// Choosing files from the frame: the logs to open or organize (読み込み, 一括整理), the
// environment file (環境ファイルの登録) and the registered scripts (スクリプトの登録), each
// in the style FileDlgMode asks for.

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "gui/frame_window.h"
#include "gui/log_selection_dialog.h"
#include "gui/named_file_dialog.h"
#include "gui/qt_text.h"
#include "gui/script_registration_dialog.h"
#include "gui/selection_options.h"
#include "gui/system_file_dialog.h"
#include "shell/editor_launch.h"
#include "shell/environment_file.h"
#include "shell/help_index.h"
#include "shell/messages.h"
#include "shell/program_files.h"
#include "shell/registration_names.h"
#include "shell/script_entries.h"
#include "shell/settings_io.h"
#include "text/encoding.h"
#include "text/native_names.h"
#include "text/sjis.h"

namespace kelm {

namespace {

// The FileDlgMode value that selects the system's file dialog; the other values lead to the
// program's own dialogs.
constexpr int kSystemStyle = 1;

// Only 2 gives the single list. Every other value that reaches this function gives the Lists form,
// so an unexpected setting still yields a usable dialog.
FileListPanel::Form ownForm(int FileDlgMode) {
    return FileDlgMode == 2 ? FileListPanel::Form::OneList : FileListPanel::Form::Lists;
}

// The wildcard as the system's dialog takes its patterns: separated by blanks.
QString filterPatterns(std::string_view wildcard) {
    // A wildcard that patternsOf() splits into *.log and *.txt comes out as "*.log *.txt", which
    // goes between the brackets of a filter text.
    QStringList patterns;
    for (std::string_view part : patternsOf(wildcard)) patterns << toQString(part);
    return patterns.join(QLatin1Char(' '));
}

}  // namespace

// m_history is kept oldest first, and this returns a reversed copy: a, b, c becomes c, b, a.
// Changing the result does not touch the history.
std::vector<std::string> FrameWindow::historyNewestFirst() const {
    return {m_history.rbegin(), m_history.rend()};
}

// Runs the system's dialog for either purpose and puts the result into selection. False means that
// the dialog was cancelled or that the selection did not accept the paths; the caller then opens
// nothing.
bool FrameWindow::chooseInSystemDialog(FileSelection& selection) {
    const bool open = selection.purpose() == SelectionPurpose::Open;
    SystemFileDialogSetup setup;
    setup.name = open ? "FileOpen3Dlg" : "FileOpen4Dlg";
    setup.title =
        open ? QStringLiteral("ログファイルの読み込み") : QStringLiteral("ログファイルの一括整理");
    setup.filters = {QStringLiteral("ﾕｰｻﾞ指定ﾌｧｲﾙ (%1)").arg(filterPatterns(selection.wildcard())),
                     QStringLiteral("ﾛｸﾞﾌｧｲﾙ (*.LOG)"), QStringLiteral("すべてのﾌｧｲﾙ (*.*)")};
    setup.directory = selection.startField();
    setup.multiple = true;
    for (const std::string& path : historyNewestFirst())
        setup.history << toQString(legibleName(path));
    setup.help = helpRequest();
    setup.helpKeyword = sjis(open ? kHelpOpenLogs : kHelpBatchLogs);
    SystemFileDialog dialog(setup, this);
    // Created without a parent and handed to the dialog below. It is read again after exec(),
    // which works because the dialog stays in scope until the function returns.
    auto* options = new SelectionOptions(selection.purpose(), selection.choices(), false, nullptr);
    dialog.addControls(options);
    if (dialog.exec() != QDialog::Accepted) return false;
    // The options are handed over only after acceptance, and before the selection judges the
    // paths.
    options->take(selection.choices());
    return selection.acceptPaths(dialog.chosenPaths()) == FileSelection::Outcome::Chosen;
}

// 読み込み and 一括整理: every chosen log is offered for hand-over and otherwise opened here.
void FrameWindow::chooseLogFiles(SelectionPurpose purpose) {
    // Both dialog styles fill this one object, so the code that opens the logs need not know which
    // of them ran.
    FileSelection selection(purpose, m_program.settings, m_platform);
    bool chosen = false;
    if (m_program.settings.FileDlgMode == kSystemStyle) {
        chosen = chooseInSystemDialog(selection);
    } else {
        LogSelectionDialog dialog(selection, m_platform, ownForm(m_program.settings.FileDlgMode),
                                  historyNewestFirst(), helpRequest(), this);
        chosen = dialog.exec() == QDialog::Accepted;
    }
    if (!chosen) return;
    if (purpose == SelectionPurpose::Open) {
        openFiles(selection.chosen(), selection.choices().oneDocument, 0, handOverFor(0));
    } else {
        // The branch above passes 0 for plain opening, so the kind is moved up by one to stay
        // distinct from it: kind 0 becomes mode 1, kind 1 becomes mode 2.
        const int organizeMode = selection.choices().organizeKind + 1;
        openFiles(selection.chosen(), false, organizeMode, handOverFor(organizeMode));
    }
}

namespace {

// ｽｸﾘﾌﾟﾄﾓｰﾄﾞ: 切替 (0) or 追加 (1); it always starts at 切替.
QButtonGroup* scriptModeButtons(QBoxLayout& layout, QWidget* parent) {
    // The group draws nothing; it ties each button to a number. The visible frame is the box
    // below, and the parent owns both.
    auto* group = new QButtonGroup(parent);
    auto* box = new QGroupBox(QStringLiteral("ｽｸﾘﾌﾟﾄﾓｰﾄﾞ"), parent);
    auto* column = new QVBoxLayout(box);
    const QString texts[] = {QStringLiteral("切替(&K)"), QStringLiteral("追加(&T)")};
    for (int i = 0; i < 2; ++i) {
        auto* button = new QRadioButton(texts[i], box);
        button->setObjectName(QStringLiteral("mode%1").arg(i));
        button->setChecked(i == 0);
        // The loop index is the button's id, and scriptModeOf() relies on it: 0 for 切替, 1 for 追加.
        group->addButton(button, i);
        column->addWidget(button);
    }
    layout.addWidget(box);
    return group;
}

// checkedId() is -1 when no button is checked, which counts as Switch.
ScriptMode scriptModeOf(const QButtonGroup& group) {
    return group.checkedId() == 1 ? ScriptMode::Add : ScriptMode::Switch;
}

}  // namespace

// ﾌｧｲﾙ編集, 版数変更 and ﾌｧｲﾙ作成 act on the name the dialog shows; none on an empty one.
void FrameWindow::addEnvironmentButtons(QBoxLayout& layout, QWidget* parent,
                                        const std::function<std::string()>& namedPath,
                                        const std::function<void()>& created) {
    // Worked out once for this dialog; the 版数変更 and ﾌｧｲﾙ作成 handlers each keep a copy, since they
    // run after this function has returned.
    const std::string master = masterTemplateIn(m_program.programFiles);
    auto* edit = new QPushButton(QStringLiteral("ﾌｧｲﾙ編集(&E)"), parent);
    auto* convert = new QPushButton(QStringLiteral("版数変更(&V)"), parent);
    auto* create = new QPushButton(QStringLiteral("ﾌｧｲﾙ作成(&M)"), parent);
    edit->setObjectName(QStringLiteral("edit"));
    convert->setObjectName(QStringLiteral("convert"));
    create->setObjectName(QStringLiteral("create"));
    for (QPushButton* button : {edit, convert, create}) {
        // In a QDialog push buttons are auto-default, so Enter could press one of these instead of
        // confirming the dialog.
        button->setAutoDefault(false);
        layout.addWidget(button);
    }
    // parent is the context of the connection and must be the dialog that namedPath refers to: the
    // handler then goes away together with what it reads.
    connect(edit, &QPushButton::clicked, parent, [this, namedPath] {
        // Asked at each click, so the name is the one shown now and not the one from when the
        // buttons were made.
        const std::string path = namedPath();
        if (path.empty()) return;
        std::optional<FileStatus> status = m_platform.files.status(path);
        // A missing file and one that is not a regular file, such as a directory, get the same
        // message, which names the file without its directory.
        if (status && status->isRegular)
            runEditorOn(path, m_program.settings.Editor, m_launcher);
        else
            m_platform.ui.error(
                formatMessage(sjis(kMsgFileNotFound), m_platform.paths.fileName(path)));
    });
    connect(convert, &QPushButton::clicked, parent, [this, namedPath, master] {
        const std::string path = namedPath();
        if (!path.empty())
            convertEnvironmentFile(master, path, m_platform.files, m_platform.ui, m_platform.paths);
    });
    connect(create, &QPushButton::clicked, parent, [this, namedPath, master, created] {
        const std::string path = namedPath();
        if (path.empty()) return;
        createEnvironmentFile(master, path, m_platform.files, m_platform.ui);
        // Called after every attempt, whether or not a file came of it; the program's own dialog
        // refills its lists here.
        created();
    });
}

// Returns the path to register, or nullopt after a cancel or an empty name. The three file buttons
// work while the dialog is open and do not themselves choose a file.
std::optional<std::string> FrameWindow::environmentFileChoice() {
    const Settings& settings = m_program.settings;
    if (settings.FileDlgMode == kSystemStyle) {
        SystemFileDialogSetup setup;
        setup.name = "CFGSet2";
        setup.title = QStringLiteral("環境ファイルの登録");
        setup.filters = {QStringLiteral("環境ﾌｧｲﾙ (*.CFG)"), QStringLiteral("すべてのﾌｧｲﾙ (*.*)")};
        setup.defaultSuffix = QStringLiteral("CFG");
        setup.directory = std::string(m_platform.paths.directory(settings.CFGfile));
        setup.fileName = std::string(m_platform.paths.fileName(settings.CFGfile));
        setup.help = helpRequest();
        setup.helpKeyword = sjis(kHelpEnvironmentFile);
        SystemFileDialog dialog(setup, this);
        auto* buttons = new QWidget;
        auto* row = new QHBoxLayout(buttons);
        // The last callback is empty: with the system's dialog nothing is refreshed after a file
        // has been created.
        addEnvironmentButtons(
            *row, &dialog,
            [&dialog] {
                const std::vector<std::string> paths = dialog.chosenPaths();
                // Only the first path counts, and the empty string tells the buttons to do
                // nothing.
                return paths.empty() ? std::string() : paths.front();
            },
            [] {});
        dialog.addControls(buttons);
        if (dialog.exec() != QDialog::Accepted || dialog.chosenPaths().empty()) return std::nullopt;
        return m_platform.paths.makeAbsolute(dialog.chosenPaths().front(), kSettingPathBytes - 1);
    }
    // Filled by the check callback while the dialog runs, so it has to be declared before the
    // dialog and outlive it.
    std::optional<std::string> chosen;
    NamedFileSetup setup;
    setup.name = settings.FileDlgMode == 2 ? "CFGSetX" : "CFGSet";
    setup.title = QStringLiteral("環境ファイルの登録");
    setup.wildcard = "*.cfg";
    setup.proposal = settings.CFGfile;
    setup.help = helpRequest();
    setup.helpKeyword = sjis(kHelpEnvironmentFile);
    // An empty name closes the dialog and changes nothing.
    setup.check = [this, &chosen](const std::string& path) {
        // chosen holds nothing at this point, because a name refused earlier left nullopt in it.
        // The accepted dialog therefore returns nullopt as a cancel does.
        if (path.empty()) return true;
        // A name that yields no path makes the check fail, and chosen is then empty again.
        chosen = environmentFileName(path, m_platform);
        return chosen.has_value();
    };
    // setup is moved from here on; the check travels with it and still writes to the local chosen.
    NamedFileDialog dialog(std::move(setup), m_platform, ownForm(settings.FileDlgMode), this);
    addEnvironmentButtons(
        dialog.controls(), &dialog, [&dialog] { return dialog.namedPath(); },
        [&dialog] { dialog.refill(); });
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return chosen;
}

// 環境ファイルの登録: the file named is loaded and named in the profile.
void FrameWindow::registerEnvironment() {
    // Without a path the settings, the environment and the profile all stay as they are.
    if (std::optional<std::string> path = environmentFileChoice())
        registerEnvironmentFile(*path, m_program.settings, m_program.environment, m_program.profile,
                                m_platform);
}

// Returns the text of a list entry, which scriptEntryText() forms from the path and the selected
// mode, not the bare path. nullopt means that no script was chosen.
std::optional<std::string> FrameWindow::chooseScriptFile(const std::string& proposal) {
    const Settings& settings = m_program.settings;
    if (settings.FileDlgMode == kSystemStyle) {
        SystemFileDialogSetup setup;
        setup.name = "LOGSet2";
        setup.title = QStringLiteral("スクリプトファイルの選択");
        setup.filters = {QStringLiteral("ｽｸﾘﾌﾟﾄﾌｧｲﾙ (*.SCP)"),
                         QStringLiteral("すべてのﾌｧｲﾙ (*.*)")};
        setup.defaultSuffix = QStringLiteral("SCP");
        setup.directory = std::string(m_platform.paths.directory(proposal));
        setup.fileName = std::string(m_platform.paths.fileName(proposal));
        setup.help = helpRequest();
        setup.helpKeyword = sjis(kHelpScriptFileSystem);
        SystemFileDialog dialog(setup, this);
        auto* controls = new QWidget;
        auto* row = new QHBoxLayout(controls);
        QButtonGroup* mode = scriptModeButtons(*row, controls);
        dialog.addControls(controls);
        // A name that is refused is chosen again.
        while (dialog.exec() == QDialog::Accepted && !dialog.chosenPaths().empty()) {
            // After a refusal the same dialog object runs again, with the mode buttons it already
            // has. A cancel, or an acceptance without any path, ends the loop.
            if (std::optional<std::string> text =
                    scriptEntryText(dialog.chosenPaths().front(), scriptModeOf(*mode), m_platform))
                return text;
        }
        return std::nullopt;
    }
    std::optional<std::string> chosen;
    // Null until the dialog exists, since the buttons go into the dialog's own layout. The check
    // captures this pointer by reference and so sees the later assignment, but it must not run
    // before that.
    QButtonGroup* mode = nullptr;
    NamedFileSetup setup;
    setup.name = settings.FileDlgMode == 2 ? "LOGSetX" : "LOGSet";
    setup.title = QStringLiteral("スクリプトファイルの選択");
    setup.wildcard = "*.scp";
    setup.proposal = proposal;
    setup.help = helpRequest();
    setup.helpKeyword = sjis(kHelpScriptFile);
    setup.check = [this, &chosen, &mode](const std::string& path) {
        // Each attempt overwrites chosen, so after a refused name and then a good one it holds the
        // entry for the good one.
        chosen = scriptEntryText(path, scriptModeOf(*mode), m_platform);
        return chosen.has_value();
    };
    NamedFileDialog dialog(std::move(setup), m_platform, ownForm(settings.FileDlgMode), this);
    // Has to come before exec(), because the check dereferences mode.
    mode = scriptModeButtons(dialog.controls(), &dialog);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return chosen;
}

// スクリプトの登録: 設定 saves the list, puts the choice into force and names its service in
// the caption.
void FrameWindow::registerScripts() {
    std::vector<std::string> texts;
    // The loop variable is a non-const reference into the temporary list, which lives as long as
    // the loop, so its texts can be moved out.
    for (RegisteredScript& script : readRegisteredScripts(m_program.profile))
        texts.push_back(std::move(script.text));
    // The dialog edits this local list.
    ScriptEntries entries(std::move(texts), m_program.script);
    ScriptRegistrationDialog dialog(
        entries, m_platform.ui,
        [this](const std::string& proposal) { return chooseScriptFile(proposal); }, helpRequest(),
        this);
    // A cancel drops the edited list; the profile and the script in force are not touched.
    if (dialog.exec() != QDialog::Accepted) return;
    ScriptContext context{m_platform, m_program.profile, m_program.settings, m_program.environment};
    confirmScriptRegistration(entries.entries(), entries.current(), context, m_program.script);
    // Has to follow the confirmation, because the title is made from m_program.script, which the
    // call above receives along with the new choice.
    setWindowTitle(toQString(frameTitle(m_program.script)));
}

}  // namespace kelm
