/*
 * Runs two modal dialogs, one to pick a command from a list and one to edit a command line, and
 * gives their outcome as plain values. QtUserCommandDialogs builds a dialog on the stack, runs
 * exec() and then reads its choice or line. Both dialogs answer from result(), so the getters are
 * meant to be read after exec() has returned. buttonRow wires OK and cancel to accept() and
 * reject() for both.
 */
#include "gui/user_command_dialogs.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/dialog_parts.h"
#include "gui/qt_text.h"
#include "output/user_command_messages.h"
#include "shell/help_index.h"

namespace kelm {

namespace {

constexpr int kListColumns = 72;
constexpr int kEditColumns = 64;

// OK and ｷｬﾝｾﾙ, and ﾍﾙﾌﾟ where the dialog has one.
QHBoxLayout* buttonRow(QDialog* dialog, QPushButton* ok, QPushButton* help) {
    // The buttons are children of the dialog, which deletes them; the row itself has no parent
    // until the caller adds it to the dialog's layout.
    auto* cancel = named(new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), dialog), "cancel");
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    if (help != nullptr) row->addWidget(help);
    return row;
}

}  // namespace

UserCommandListDialog::UserCommandListDialog(const std::vector<std::string>& lines,
                                             HelpRequest help, QWidget* parent)
    : QDialog(parent), m_commands(named(new QListWidget(this), "commands")) {
    setObjectName(QStringLiteral("UserCmdDlg"));
    setWindowTitle(fromUtf8Text(kUserCommandListCaption));
    m_commands->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_commands->setMinimumWidth(m_commands->fontMetrics().averageCharWidth() * (kListColumns + 4));
    for (const std::string& line : lines) m_commands->addItem(toQString(line));
    // Preselects the first line so that OK gives an answer at once. An empty list has no row to
    // select: currentRow() stays -1 and choice() gives nothing.
    m_commands->setCurrentRow(0);

    auto* ok = named(new QPushButton(QStringLiteral("OK"), this), "ok");
    auto* helpButton = named(new QPushButton(QStringLiteral("ﾍﾙﾌﾟ(&H)"), this), "help");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_commands, 1);
    layout->addLayout(buttonRow(this, ok, helpButton));
    // A double click accepts just as OK does; its first click has already made the item current,
    // which is what choice() reads.
    connect(m_commands, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    connect(helpButton, &QPushButton::clicked, this, helpAt(std::move(help), kHelpUserCommand));
}

// The row is also the index into the lines given to the constructor, since they were added in
// order.
std::optional<int> UserCommandListDialog::choice() const {
    const int row = m_commands->currentRow();
    if (result() != QDialog::Accepted || row < 0) return std::nullopt;
    return row;
}

CommandEditDialog::CommandEditDialog(std::string_view line, QWidget* parent)
    : QDialog(parent),
      m_command(named(new QLineEdit(toQString(line), this), "command")),
      m_ok(named(new QPushButton(QStringLiteral("OK"), this), "ok")) {
    setObjectName(QStringLiteral("CmdDlg"));
    setWindowTitle(fromUtf8Text(kCommandEditCaption));
    m_command->setMinimumWidth(m_command->fontMetrics().averageCharWidth() * kEditColumns);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(labelled(fromUtf8Text(kCommandEditLabel), m_command, 0));
    layout->addLayout(buttonRow(this, m_ok, nullptr));
    // Set once by hand, as textChanged reports only later changes: the starting text went in
    // before the connection was made.
    m_ok->setEnabled(!m_command->text().isEmpty());
    connect(m_command, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_ok->setEnabled(!text.isEmpty()); });
}

// OK is disabled while the field is empty, which keeps the empty string free to mean cancelled.
std::string CommandEditDialog::line() const {
    return result() == QDialog::Accepted ? fromQString(m_command->text()) : std::string();
}

std::optional<int> QtUserCommandDialogs::chooseCommand(const std::vector<std::string>& lines) {
    // m_help is copied into each dialog, so the list can be opened again with the same help.
    UserCommandListDialog dialog(lines, m_help, m_parent);
    dialog.exec();
    return dialog.choice();
}

std::string QtUserCommandDialogs::editCommand(std::string_view line) {
    CommandEditDialog dialog(line, m_parent);
    dialog.exec();
    return dialog.line();
}

}  // namespace kelm
