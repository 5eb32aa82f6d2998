/*
 * Builds the two modal search dialogs from shared helpers for the text box, its label row and the
 * check boxes, and turns what the user left in them into a FindAnswer. Each dialog fills its
 * controls from the FindRequest and keeps the request's options in m_options, so that options
 * without a control pass through unchanged. QtFindDialogs runs exec() first and calls answer()
 * afterwards, because answer() tests the dialog's result code before it reads the widgets.
 */
#include "gui/find_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "gui/dialog_parts.h"
#include "gui/qt_text.h"
#include "shell/help_index.h"

namespace kelm {

namespace {

// Combo box 101: the edit field with the history, newest first, below it.
QComboBox* makeTextBox(const FindRequest& request, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QStringLiteral("text"));
    box->setEditable(true);
    // Enter in the edit field must not add the typed text to the list, which shows request.history
    // alone.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMinimumContentsLength(30);
    for (const std::string& entry : request.history) box->addItem(toQString(entry));
    // Set after the entries: the first item added to an empty combo box becomes current and fills
    // the edit field. With history b, a and request text c the field would otherwise show b.
    box->setEditText(toQString(request.text));
    // Typing then replaces the proposed text at once.
    box->lineEdit()->selectAll();
    return box;
}

QCheckBox* makeCheckBox(const QString& text, const char* name, bool checked, QWidget* parent) {
    auto* box = named(new QCheckBox(text, parent), name);
    box->setChecked(checked);
    return box;
}

QHBoxLayout* textRow(QComboBox* box, QWidget* parent) {
    auto* label = new QLabel(QStringLiteral("文字列(&N):"), parent);
    // The buddy lets Alt+N on the label move the focus into the combo box.
    label->setBuddy(box);
    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(box, 1);
    return row;
}

}  // namespace

// The controls come into being in member order and the buttons after them, which is also the tab
// order Qt gives them.
FindJumpDialog::FindJumpDialog(const FindRequest& request, HelpRequest help, QWidget* parent)
    : QDialog(parent),
      m_text(makeTextBox(request, this)),
      m_width(makeCheckBox(QStringLiteral("全角と半角を区別する(&I)"), "distinguishWidth",
                           request.options.distinguishWidth, this)),
      m_case(makeCheckBox(QStringLiteral("大･小文字/平仮名･片仮名を区別する(&C)"),
                          "distinguishCase", request.options.distinguishCase, this)),
      m_titlesOnly(makeCheckBox(QStringLiteral("タイトル文字列のみ検索する(&T)"), "titlesOnly",
                                request.options.titlesOnly, this)),
      m_options(request.options) {
    setObjectName(QStringLiteral("FindDlg"));
    setWindowTitle(QStringLiteral("検索ジャンプ"));

    auto* previous = named(new QPushButton(QStringLiteral("前を検索(&B)"), this), "previous");
    auto* next = named(new QPushButton(QStringLiteral("次を検索(&F)"), this), "next");
    auto* cancel = named(new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this), "cancel");
    auto* helpButton = named(new QPushButton(QStringLiteral("ﾍﾙﾌﾟ(&H)"), this), "help");
    // Enter in the text field searches forward; while another push button has the focus, Enter
    // presses that one instead.
    next->setDefault(true);

    auto* options = new QVBoxLayout;
    options->addLayout(textRow(m_text, this));
    options->addWidget(m_width);
    options->addWidget(m_case);
    options->addWidget(m_titlesOnly);
    options->addStretch();
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(previous);
    buttons->addWidget(next);
    buttons->addWidget(cancel);
    buttons->addWidget(helpButton);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(options, 1);
    layout->addLayout(buttons);

    connect(previous, &QPushButton::clicked, this, [this] { finish(FindButton::Previous); });
    connect(next, &QPushButton::clicked, this, [this] { finish(FindButton::Next); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(helpButton, &QPushButton::clicked, this, helpAt(std::move(help), kHelpFindJump));
}

// Stores the pressed button before accept() ends exec(), since answer() reports m_button for an
// accepted dialog.
void FindJumpDialog::finish(FindButton button) {
    m_button = button;
    accept();
}

FindAnswer FindJumpDialog::answer() const {
    // Cancel, Escape and closing the window all end here: the text is empty and the options are
    // those of the request, whatever the check boxes show by now.
    if (result() != QDialog::Accepted) return {FindButton::Cancel, {}, m_options};
    // Starting from the request's options keeps narrowType, which this dialog has no control for.
    SearchOptions options = m_options;
    options.distinguishWidth = m_width->isChecked();
    options.distinguishCase = m_case->isChecked();
    options.titlesOnly = m_titlesOnly->isChecked();
    return {m_button, fromQString(m_text->currentText()), options};
}

FindNarrowDialog::FindNarrowDialog(const FindRequest& request, HelpRequest help, QWidget* parent)
    : QDialog(parent),
      m_text(makeTextBox(request, this)),
      m_width(makeCheckBox(QStringLiteral("全角と半角を区別する(&I)"), "distinguishWidth",
                           request.options.distinguishWidth, this)),
      m_case(makeCheckBox(QStringLiteral("大･小文字/平仮名･片仮名を区別する(&C)"),
                          "distinguishCase", request.options.distinguishCase, this)),
      m_and(new QRadioButton(QStringLiteral("AND"), this)),
      m_or(new QRadioButton(QStringLiteral("OR"), this)),
      m_content(new QRadioButton(QStringLiteral("内容"), this)),
      m_options(request.options) {
    setObjectName(QStringLiteral("FindXDlg"));
    setWindowTitle(QStringLiteral("検索絞り込み"));
    m_and->setObjectName(QStringLiteral("and"));
    m_or->setObjectName(QStringLiteral("or"));
    m_content->setObjectName(QStringLiteral("content"));
    switch (request.options.narrowType) {
        case NarrowType::And:
            m_and->setChecked(true);
            break;
        case NarrowType::Or:
            m_or->setChecked(true);
            break;
        case NarrowType::Content:
            m_content->setChecked(true);
            break;
    }

    auto* type = new QGroupBox(QStringLiteral("検索タイプ(&T)"), this);
    // The radio buttons were created as children of the dialog and move into the group box as the
    // row takes them. They stay siblings, so checking one still unchecks the others.
    auto* typeRow = new QHBoxLayout(type);
    typeRow->addWidget(m_and);
    typeRow->addWidget(m_or);
    typeRow->addWidget(m_content);

    auto* options = new QVBoxLayout;
    options->addLayout(textRow(m_text, this));
    options->addWidget(m_width);
    options->addWidget(m_case);
    options->addWidget(type);
    options->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(options, 1);
    layout->addLayout(sideButtons(this, helpAt(std::move(help), kHelpFindNarrow)));
}

FindAnswer FindNarrowDialog::answer() const {
    if (result() != QDialog::Accepted) return {FindButton::Cancel, {}, m_options};
    SearchOptions options = m_options;
    options.distinguishWidth = m_width->isChecked();
    options.distinguishCase = m_case->isChecked();
    // And is also the result if no button is checked. With 内容 checked, the test of m_or fails, the
    // test of m_content holds and the type is Content.
    options.narrowType = m_or->isChecked()        ? NarrowType::Or
                         : m_content->isChecked() ? NarrowType::Content
                                                  : NarrowType::And;
    return {FindButton::Ok, fromQString(m_text->currentText()), options};
}

QtFindDialogs::QtFindDialogs(QWidget* parent, HelpRequest help)
    : m_parent(parent), m_help(std::move(help)) {}

FindAnswer QtFindDialogs::runFindDialog(const FindRequest& request) {
    // m_help is copied into the constructor's by-value parameter, so the move inside the dialog
    // leaves the member intact for the next call.
    FindJumpDialog dialog(request, m_help, m_parent);
    dialog.exec();
    return dialog.answer();
}

FindAnswer QtFindDialogs::runFindNarrowDialog(const FindRequest& request) {
    FindNarrowDialog dialog(request, m_help, m_parent);
    dialog.exec();
    return dialog.answer();
}

}  // namespace kelm
