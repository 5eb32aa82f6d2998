/*
 * Edits a ScriptEntries object of the caller through a list and a column of buttons. Each handler
 * reads the selected row, changes m_entries directly and calls fill(), which rebuilds the list and
 * the label from it, so the widgets hold nothing of their own but the selection. A list row and
 * the index handed to m_entries are the same number, and the handlers depend on that. The cancel
 * button only rejects the dialog: it does not take back edits already made to m_entries.
 */
#include "gui/script_registration_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "gui/dialog_parts.h"
#include "gui/qt_text.h"
#include "shell/help_index.h"
#include "text/native_names.h"

namespace kelm {

namespace {

QPushButton* button(const QString& text, const char* name, QWidget* parent) {
    return named(new QPushButton(text, parent), name);
}

}  // namespace

// The entries and the user interface are held by reference and must outlive the dialog.
ScriptRegistrationDialog::ScriptRegistrationDialog(ScriptEntries& entries, UserInterface& ui,
                                                   ScriptChooser choose, const HelpRequest& help,
                                                   QWidget* parent)
    : QDialog(parent),
      m_entries(entries),
      m_ui(ui),
      m_choose(std::move(choose)),
      m_current(named(new QLabel(this), "current")),
      m_list(named(new QListWidget(this), "entries")) {
    setObjectName(QStringLiteral("LOGXSet"));
    setWindowTitle(QStringLiteral("スクリプトの登録"));
    m_list->setMinimumWidth(m_list->fontMetrics().averageCharWidth() * 56);

    auto* setCurrent = button(QStringLiteral("現在有効なｽｸﾘﾌﾟﾄとして設定(&S)"), "setCurrent", this);
    auto* removeButton = button(QStringLiteral("登録の削除(&D)"), "remove", this);
    auto* changeButton = button(QStringLiteral("変更(&C)..."), "change", this);
    auto* addButton = button(QStringLiteral("追加(&A)..."), "add", this);
    auto* ok = button(QStringLiteral("設定"), "ok", this);
    auto* cancel = button(QStringLiteral("ｷｬﾝｾﾙ"), "cancel", this);
    auto* helpButton = button(QStringLiteral("ﾍﾙﾌﾟ(&H)"), "help", this);
    ok->setDefault(true);

    auto* listColumn = labelled(QStringLiteral("組み込まれているスクリプト"),
                                new QLabel(QStringLiteral("ﾓｰﾄﾞ：   ｽｸﾘﾌﾟﾄﾌｧｲﾙ名"), this), 0);
    listColumn->addWidget(m_list, 1);
    auto* listButtons = new QVBoxLayout;
    for (QPushButton* each : {setCurrent, removeButton, changeButton, addButton})
        listButtons->addWidget(each);
    listButtons->addStretch();
    auto* middle = new QHBoxLayout;
    middle->addLayout(listColumn, 1);
    middle->addLayout(listButtons);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(helpButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(labelled(QStringLiteral("現在有効なスクリプト"), m_current, 0));
    layout->addLayout(middle, 1);
    layout->addLayout(buttons);

    connect(setCurrent, &QPushButton::clicked, this, &ScriptRegistrationDialog::makeCurrent);
    // The first press of a double click has already made that row the current one, so the slot can
    // do without the item and read the row from the list.
    connect(m_list, &QListWidget::itemDoubleClicked, this, &ScriptRegistrationDialog::makeCurrent);
    connect(removeButton, &QPushButton::clicked, this, &ScriptRegistrationDialog::remove);
    connect(changeButton, &QPushButton::clicked, this, &ScriptRegistrationDialog::change);
    connect(addButton, &QPushButton::clicked, this, &ScriptRegistrationDialog::add);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(helpButton, &QPushButton::clicked, this, helpAt(help, kHelpScripts));
    fill(0);
}

// legibleName() is applied to the shown text only; the entries themselves stay as they are.
void ScriptRegistrationDialog::fill(int selectRow) {
    m_current->setText(toQString(legibleName(m_entries.current())));
    m_list->clear();
    for (const std::string& row : m_entries.rows()) m_list->addItem(toQString(legibleName(row)));
    // The row is clamped for the case that the list got shorter: after removing row 3 of four,
    // min(3, 2) selects the new last row. An empty list gives -1, which selects nothing.
    m_list->setCurrentRow(std::min(selectRow, m_list->count() - 1));
}

// Gives -1 when no row is selected. Callers must test for that before the cast to std::size_t,
// which would turn it into a huge index.
int ScriptRegistrationDialog::selectedRow() const {
    return m_list->currentRow();
}

void ScriptRegistrationDialog::makeCurrent() {
    const int row = selectedRow();
    if (row < 0) return;
    m_entries.makeCurrent(static_cast<std::size_t>(row));
    fill(row);
}

void ScriptRegistrationDialog::remove() {
    const int row = selectedRow();
    // The row that stands for no script can be neither removed nor changed. makeCurrent() has no
    // such test, so it can still be chosen there.
    if (row < 0 || m_entries.isNoneRow(static_cast<std::size_t>(row))) return;
    // The list is rebuilt only when the removal is reported as done; otherwise the view and its
    // selection stay put.
    if (m_entries.remove(static_cast<std::size_t>(row), m_ui)) fill(row);
}

void ScriptRegistrationDialog::change() {
    const int row = selectedRow();
    if (row < 0 || m_entries.isNoneRow(static_cast<std::size_t>(row))) return;
    const std::string proposal(
        registeredScriptPath(m_entries.entries()[static_cast<std::size_t>(row)]));
    // An empty optional means the choice was cancelled, and the entry keeps its old text.
    if (std::optional<std::string> text = m_choose(proposal)) {
        m_entries.replace(static_cast<std::size_t>(row), std::move(*text));
        fill(row);
    }
}

void ScriptRegistrationDialog::add() {
    // The empty proposal tells the chooser that this is a new entry.
    if (std::optional<std::string> text = m_choose({})) {
        m_entries.add(std::move(*text));
        fill(0);
    }
}

}  // namespace kelm
