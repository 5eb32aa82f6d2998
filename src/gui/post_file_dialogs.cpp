/*
 * Builds the dialogs that ask where a post is written, and returns the chosen path with the
 * options. choosePostFile picks the form by the request's style; both forms hold a PostOptionsBox,
 * which fills its controls from the request and reads them back in options(). When another type is
 * chosen, the request's propose callback supplies a new name, which goes to the file part, and the
 * rest of the proposal goes to the box. A cancelled dialog gives a default PostAnswer.
 */
#include "gui/post_file_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "gui/dialog_parts.h"
#include "gui/file_list_panel.h"
#include "gui/qt_text.h"
#include "gui/system_file_dialog.h"
#include "shell/help_index.h"

namespace kelm {

namespace {

constexpr std::u8string_view kCaption = u8"発言先ファイルの指定";
// The position in this array is the start mode's number, which both loops over m_startModes rely
// on.
constexpr std::u8string_view kStartModeLabels[] = {u8"非同期", u8"同期", u8"ｴﾃﾞｨﾀなし",
                                                   u8"同期(IME)"};

// Cancel and help are added by hand to carry their own labels. The accepted signal is left
// unconnected, because the dialog has to check the name before it closes.
QDialogButtonBox* okCancelHelp(QDialog* dialog, const HelpRequest& help) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    buttons->addButton(fromUtf8Text(u8"ｷｬﾝｾﾙ"), QDialogButtonBox::RejectRole);
    QPushButton* helpButton =
        buttons->addButton(fromUtf8Text(u8"ﾍﾙﾌﾟ(&H)"), QDialogButtonBox::HelpRole);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    QObject::connect(helpButton, &QPushButton::clicked, dialog, helpAt(help, kHelpPost));
    return buttons;
}

}  // namespace

PostOptionsBox::PostOptionsBox(const PostRequest& request, QWidget* parent)
    : QWidget(parent),
      m_type(named(new QComboBox, "postType")),
      m_append(named(new QCheckBox(fromUtf8Text(u8"追加書き込み")), "append")),
      m_startModes{},
      m_copyContent(named(new QCheckBox(fromUtf8Text(u8"内容出力する")), "copyContent")),
      m_quote(named(new QCheckBox(fromUtf8Text(u8"引用符出力する")), "quote")) {
    for (const std::string& name : request.typeNames) m_type->addItem(toQString(name));
    const PostOptions& o = request.options;
    // With three names a type of 7 selects index 2. With no names count() - 1 is -1, and the inner
    // max raises it to 0, since clamp needs an upper bound not below the lower one.
    m_type->setCurrentIndex(std::clamp(o.type, 0, std::max(m_type->count() - 1, 0)));
    m_append->setChecked(o.append);
    m_copyContent->setChecked(o.copyContent);
    m_quote->setChecked(o.quote);

    auto* modes = new QGroupBox(fromUtf8Text(u8"ｴﾃﾞｨﾀ起動"));
    auto* modeColumn = new QVBoxLayout(modes);
    for (int i = 0; i < 4; ++i) {
        const std::string name = "startMode" + std::to_string(i);
        m_startModes[i] = named(new QRadioButton(fromUtf8Text(kStartModeLabels[i])), name.c_str());
        // The clamp makes exactly one button start checked: a stored mode of 9 checks button 3, a
        // negative one button 0.
        m_startModes[i]->setChecked(i == std::clamp(o.startMode, 0, 3));
        modeColumn->addWidget(m_startModes[i]);
    }
    auto* boxes = new QVBoxLayout;
    boxes->addLayout(labelled(fromUtf8Text(u8"発言ﾀｲﾌﾟ"), m_type, 0));
    boxes->addWidget(m_append);
    boxes->addWidget(m_copyContent);
    boxes->addWidget(m_quote);
    boxes->addStretch();
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addLayout(boxes);
    row->addWidget(modes);
}

PostOptions PostOptionsBox::options() const {
    PostOptions o;
    // An empty combo box reports -1, which is handed back as type 0.
    o.type = std::max(m_type->currentIndex(), 0);
    o.append = m_append->isChecked();
    for (int i = 0; i < 4; ++i)
        if (m_startModes[i]->isChecked()) o.startMode = i;
    o.copyContent = m_copyContent->isChecked();
    o.quote = m_quote->isChecked();
    return o;
}

// The proposal is applied to a copy of the current options, and only the append box is set from
// the result. The type, start mode and other two boxes stay as the user left them.
void PostOptionsBox::apply(const PostProposal& proposal) {
    PostOptions o = options();
    applyProposal(proposal, o);
    m_append->setChecked(o.append);
}

PostFileDialog::PostFileDialog(const PostRequest& request, bool oneList, FileSystem& files,
                               const PathRules& paths, const HelpRequest& help, QWidget* parent)
    : QDialog(parent),
      m_request(request),
      m_panel(new FileListPanel(files, paths,
                                oneList ? FileListPanel::Form::OneList : FileListPanel::Form::Lists,
                                FileListPanel::Selection::Single)),
      m_options(new PostOptionsBox(request, this)) {
    setObjectName(oneList ? "HatugenXdlg" : "HatugenSet");
    setWindowTitle(fromUtf8Text(kCaption));
    m_panel->open(request.proposal.name);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_panel, 1);
    layout->addWidget(m_options);
    QDialogButtonBox* buttons = okCancelHelp(this, help);
    layout->addWidget(buttons);
    // OK and activating a file in the panel take the same path, so neither can close the dialog
    // without the name check.
    connect(buttons, &QDialogButtonBox::accepted, this, &PostFileDialog::tryAccept);
    connect(m_panel, &FileListPanel::fileActivated, this, &PostFileDialog::tryAccept);
    // Connected after the box has selected its first type, so that selection does not ask for a
    // second proposal.
    connect(m_options->typeBox(), &QComboBox::currentIndexChanged, this,
            &PostFileDialog::typeChosen);
    m_panel->nameField()->setFocus();
}

// Asks the request for a new proposal, so the request, held by reference, must outlive the dialog.
// A negative index means no type is selected, and a request may come without a propose callback;
// in both cases the name stays.
void PostFileDialog::typeChosen(int type) {
    if (type < 0 || !m_request.propose) return;
    const PostProposal proposal = m_request.propose(type);
    m_panel->open(proposal.name);
    m_options->apply(proposal);
}

// A pattern or a directory in the name field is listed instead.
void PostFileDialog::tryAccept() {
    if (m_panel->nameNamesFile()) accept();
}

PostAnswer PostFileDialog::answer() const {
    return {true, m_panel->pathOf(m_panel->nameText()), m_options->options()};
}

// Style 1 is the save dialog and style 2 the single list; any other value gets the separate lists.
PostAnswer QtPostDialogs::choosePostFile(const PostRequest& request) {
    if (request.style == 1) return saveDialog(request);
    PostFileDialog dialog(request, request.style == 2, m_files, m_paths, m_help, m_parent);
    if (dialog.exec() != QDialog::Accepted) return {};
    return dialog.answer();
}

// The system's save dialog in its Qt form, which takes the options below its own controls.
PostAnswer QtPostDialogs::saveDialog(const PostRequest& request) {
    SystemFileDialogSetup setup = saveSetup(m_paths, request.proposal.name, request.suffix);
    setup.name = "Hatugen2Dlg";
    setup.title = fromUtf8Text(kCaption);
    setup.help = m_help;
    setup.helpKeyword = sjis(kHelpPost);
    SystemFileDialog dialog(setup, m_parent);
    auto* options = new PostOptionsBox(request, &dialog);
    dialog.addControls(options);
    // The lambda holds request, dialog and options by reference. That works because exec() returns
    // before they go out of scope, and the connection ends with the dialog, its context object.
    QObject::connect(options->typeBox(), &QComboBox::currentIndexChanged, &dialog, [&](int type) {
        if (type < 0 || !request.propose) return;
        const PostProposal proposal = request.propose(type);
        dialog.showFile(std::string(m_paths.directory(proposal.name)),
                        std::string(m_paths.fileName(proposal.name)));
        options->apply(proposal);
    });
    // An accepted dialog without a path counts as cancelled, which also keeps front() from being
    // called on an empty list.
    if (dialog.exec() != QDialog::Accepted || dialog.chosenPaths().empty()) return {};
    return {true, dialog.chosenPaths().front(), options->options()};
}

}  // namespace kelm
