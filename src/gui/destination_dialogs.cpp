/*
 * Asks for the destination of a copy, cut or title output. chooseDestination sends style 1 to the
 * save dialog and every other style to DestinationDialog. Both paths build their option boxes with
 * addOptions and turn them into an answer with answerOf, so the two give the same fields. A
 * cancelled dialog gives a default-constructed answer instead.
 */
#include "gui/destination_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/dialog_parts.h"
#include "gui/file_list_panel.h"
#include "gui/qt_text.h"
#include "gui/system_file_dialog.h"
#include "output/messages.h"
#include "output/output_services.h"
#include "shell/help_index.h"
#include "text/encoding.h"
#include "text/sjis.h"

namespace kelm {

namespace {

bool forTitles(const DestinationRequest& request) {
    return request.operation == OutputOperation::Titles;
}

// The text serves both as the command in the caption and as the help keyword, so a change here
// affects both.
std::u8string_view commandName(OutputOperation operation) {
    switch (operation) {
        case OutputOperation::Copy:
            return kHelpCopy;
        case OutputOperation::Cut:
            return kHelpCut;
        case OutputOperation::Titles:
            break;
    }
    return kHelpTitleOutput;
}

QString caption(const DestinationRequest& request) {
    return toQString(
        formatMessage(sjis(kDestinationCaption), sjis(commandName(request.operation))));
}

// A style other than 1 or 2 takes the name of style 0, in step with the constructor, which gives
// the two-list form to whatever is not style 2.
const char* dialogName(const DestinationRequest& request) {
    const bool titles = forTitles(request);
    switch (request.style) {
        case 1:
            return titles ? "Titleout2Dlg" : "Copy2Dlg";
        case 2:
            return titles ? "TitleoutXdlg" : "CopyXdlg";
        default:
            return titles ? "TitleoutSet" : "CopySet";
    }
}

QCheckBox* optionBox(const char* name, const QString& text, bool checked, QWidget* parent) {
    auto* box = named(new QCheckBox(text, parent), name);
    box->setChecked(checked);
    return box;
}

// The boxes the operation has, in a row.
DestinationOptions addOptions(const DestinationRequest& request, QHBoxLayout& row,
                              QWidget* parent) {
    // For title output the first two pointers stay null, and answerOf depends on that to tell that
    // the boxes are absent.
    DestinationOptions options;
    if (!forTitles(request)) {
        options.headerAndFooter = optionBox("headerAndFooter", QStringLiteral("ﾍｯﾀﾞ･ﾌｯﾀを付加"),
                                            request.headerAndFooter, parent);
        options.runCommand =
            optionBox("runCommand", QStringLiteral("ｺﾏﾝﾄﾞ起動する"), request.runCommand, parent);
        row.addWidget(options.headerAndFooter);
        row.addWidget(options.runCommand);
    }
    options.append = optionBox("append", QStringLiteral("追加書き込み"), request.append, parent);
    row.addWidget(options.append);
    return options;
}

// An answer with OK: the boxes as they stand, and for title output the two it has not got as
// they came.
DestinationAnswer answerOf(const DestinationRequest& request, const DestinationOptions& options,
                           std::string name) {
    DestinationAnswer answer;
    answer.ok = true;
    answer.name = std::move(name);
    answer.headerAndFooter =
        options.headerAndFooter ? options.headerAndFooter->isChecked() : request.headerAndFooter;
    answer.runCommand = options.runCommand ? options.runCommand->isChecked() : request.runCommand;
    // append needs no null test, since addOptions makes this box for each operation.
    answer.append = options.append->isChecked();
    return answer;
}

QPushButton* helpButton(const DestinationRequest& request, HelpRequest help, QWidget* parent) {
    auto* button = named(new QPushButton(QStringLiteral("ﾍﾙﾌﾟ(&H)"), parent), "help");
    // Push buttons in a QDialog are auto-default, so without this Return would open the help while
    // this button has the focus, instead of pressing OK.
    button->setAutoDefault(false);
    QObject::connect(button, &QPushButton::clicked, parent,
                     helpAt(std::move(help), commandName(request.operation)));
    return button;
}

// The suffix comes without its dot: "log" gives "*.log".
std::string wildcardOf(const DestinationRequest& request) {
    return "*." + request.suffix;
}

}  // namespace

DestinationDialog::DestinationDialog(const DestinationRequest& request, FileSystem& files,
                                     const PathRules& paths, HelpRequest help, QWidget* parent)
    : QDialog(parent),
      m_request(request),
      m_panel(new FileListPanel(
          files, paths,
          request.style == 2 ? FileListPanel::Form::OneList : FileListPanel::Form::Lists,
          FileListPanel::Selection::Single, this)) {
    setObjectName(QString::fromLatin1(dialogName(request)));
    setWindowTitle(caption(request));
    // Setting the wildcard does not list anything by itself, so it comes before open() at the end,
    // which fills the panel.
    m_panel->listing().setWildcard(wildcardOf(request));

    auto* options = new QHBoxLayout;
    m_options = addOptions(request, *options, this);
    options->addStretch();
    auto* ok = named(new QPushButton(QStringLiteral("OK"), this), "ok");
    auto* cancel = named(new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this), "cancel");
    ok->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    // help is moved from here and must not be used further down.
    buttons->addWidget(helpButton(request, std::move(help), this));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_panel, 1);
    layout->addLayout(options);
    layout->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, &DestinationDialog::tryAccept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Activating a file takes the same path as OK, including the checks in tryAccept.
    connect(m_panel, &FileListPanel::fileActivated, this, &DestinationDialog::tryAccept);
    // The proposal fills the name field and decides which directory is listed first.
    m_panel->open(request.proposal);
    m_panel->nameField()->setFocus();
}

// A pattern or a directory is listed instead, and an empty name is no answer.
void DestinationDialog::tryAccept() {
    std::string name = m_panel->nameText();
    // The printer's name skips the directory and pattern checks and is returned as it stands, not
    // made into an absolute path.
    if (name != kPrinterName) {
        // A selected directory row goes before the text of the name field. Either test may relist
        // the panel, and the return then keeps the dialog open for another choice. This also keeps
        // name valid below: it was read before the tests, and they leave the field alone when the
        // code goes on.
        if (m_panel->enterSelectedDirectory() || !m_panel->nameNamesFile()) return;
        name = m_panel->pathOf(name);
    }
    // The answer must be stored before accept(), because the caller reads it once exec() has
    // ended.
    m_answer = answerOf(m_request, m_options, std::move(name));
    accept();
}

// Runs the save dialog with the same option boxes in an added row. The boxes are children of
// controls, so they are read while the dialog is still in scope.
DestinationAnswer chooseWithSaveDialog(const DestinationRequest& request, const PathRules& paths,
                                       HelpRequest help, QWidget* parent) {
    SystemFileDialogSetup setup = saveSetup(paths, request.proposal, request.suffix);
    setup.name = dialogName(request);
    setup.title = caption(request);
    setup.help = std::move(help);
    setup.helpKeyword = sjis(commandName(request.operation));
    SystemFileDialog dialog(setup, parent);
    auto* controls = new QWidget;
    auto* row = new QHBoxLayout(controls);
    const DestinationOptions options = addOptions(request, *row, controls);
    row->addStretch();
    dialog.addControls(controls);

    // The test for an empty list also guards front() at the end.
    if (dialog.exec() != QDialog::Accepted || dialog.chosenPaths().empty()) return {};
    // The printer's name is taken as typed, before the dialog made a file of it.
    auto* nameEdit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    // If no field of that name is found, the chosen path is used. The printer's name must match
    // the typed text exactly.
    if (nameEdit != nullptr && fromQString(nameEdit->text()) == kPrinterName)
        return answerOf(request, options, std::string(kPrinterName));
    return answerOf(request, options, dialog.chosenPaths().front());
}

// files and paths are held by reference and must outlive this object. The help request is a copy,
// handed anew to each dialog.
QtOutputDialogs::QtOutputDialogs(QWidget* parent, FileSystem& files, const PathRules& paths,
                                 HelpRequest help)
    : m_parent(parent), m_files(files), m_paths(paths), m_help(std::move(help)) {}

DestinationAnswer QtOutputDialogs::chooseDestination(const DestinationRequest& request) {
    if (request.style == 1) return chooseWithSaveDialog(request, m_paths, m_help, m_parent);
    DestinationDialog dialog(request, m_files, m_paths, m_help, m_parent);
    // The result of exec() is not needed: tryAccept sets the answer just before accepting, and a
    // cancelled dialog leaves it at its default.
    dialog.exec();
    return dialog.answer();
}

}  // namespace kelm
