/*
 * Binds commands to keys and mouse actions for one screen and shift state at a time, on the
 * BindingEditor it owns. The widgets hold no bindings: the boxes and radio buttons set the
 * editor's screen and state, and the rows are then rewritten from its texts. Changing or removing
 * a binding goes through bindSelected, and the caller reads the outcome from editor().
 */
#include "gui/key_set_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "gui/dialog_parts.h"
#include "gui/qt_text.h"
#include "shell/command_table.h"
#include "shell/help_index.h"
#include "text/encoding.h"

namespace kelm {

KeySetDialog::KeySetDialog(const Settings& settings, int screen, HelpRequest help, QWidget* parent)
    : QDialog(parent),
      m_editor(settings, screen),
      m_rows(named(new QListWidget(this), "rows")),
      m_commands(named(new QListWidget(this), "commands")),
      m_shift(named(new QCheckBox(QStringLiteral("Shift"), this), "shift")),
      m_ctrl(named(new QCheckBox(QStringLiteral("Ctrl"), this), "ctrl")) {
    setObjectName(QStringLiteral("KeySet"));
    setWindowTitle(QStringLiteral("キー＆マウスの設定"));
    // Added in code order with none skipped, so the current row of m_commands is the command code.
    // Sorting or filtering this list would bind the wrong command.
    for (std::size_t code = 0; code < kCommandCodes; ++code)
        m_commands->addItem(toQString(commandName(static_cast<int>(code))));
    auto* ownDoubleClick =
        named(new QCheckBox(QStringLiteral("ﾏｳｽﾀﾞﾌﾞﾙｸﾘｯｸを独自制御する"), this), "DClick");
    ownDoubleClick->setChecked(m_editor.ownDoubleClick());
    auto* titleScreen = named(new QRadioButton(QStringLiteral("ﾀｲﾄﾙ画面"), this), "titleScreen");
    auto* contentScreen =
        named(new QRadioButton(QStringLiteral("内容画面"), this), "contentScreen");
    auto* screens = new QButtonGroup(this);
    // The pane constants serve as button ids, so idToggled hands showScreen its argument.
    screens->addButton(titleScreen, kTitlePane);
    screens->addButton(contentScreen, kContentPane);
    (m_editor.screen() == kContentPane ? contentScreen : titleScreen)->setChecked(true);
    auto* change = named(new QPushButton(QStringLiteral("変更"), this), "change");
    auto* remove = named(new QPushButton(QStringLiteral("削除"), this), "remove");

    connect(m_shift, &QCheckBox::toggled, this, [this](bool on) {
        m_editor.setShift(on);
        fillRows();
    });
    connect(m_ctrl, &QCheckBox::toggled, this, [this](bool on) {
        m_editor.setCtrl(on);
        fillRows();
    });
    connect(ownDoubleClick, &QCheckBox::toggled, this,
            [this](bool on) { m_editor.setOwnDoubleClick(on); });
    connect(screens, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        // idToggled comes twice per switch, once for the button going off; only the one going on
        // changes the screen.
        if (on) showScreen(id);
    });
    connect(change, &QPushButton::clicked, this,
            [this] { bindSelected(m_commands->currentRow()); });
    connect(m_rows, &QListWidget::itemDoubleClicked, this,
            [this] { bindSelected(m_commands->currentRow()); });
    connect(m_commands, &QListWidget::itemDoubleClicked, this,
            [this] { bindSelected(m_commands->currentRow()); });
    // Unbinding is binding to kCodeUnbound, which must therefore not be negative, or bindSelected
    // would drop it.
    connect(remove, &QPushButton::clicked, this, [this] { bindSelected(kCodeUnbound); });

    auto* side = new QVBoxLayout;
    side->addWidget(m_shift);
    side->addWidget(m_ctrl);
    side->addWidget(titleScreen);
    side->addWidget(contentScreen);
    side->addWidget(ownDoubleClick);
    side->addWidget(change);
    side->addWidget(remove);
    side->addStretch();
    addButtons(side, dialogButtons(this, helpAt(std::move(help), kHelpKeySet)));
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(labelled(QStringLiteral("キー＆マウス設定項目"), m_rows), 1);
    layout->addLayout(labelled(QStringLiteral("機能選択"), m_commands), 1);
    layout->addLayout(side);
    fillRows();
}

void KeySetDialog::fillRows() {
    // clear() loses the current row, so it is noted first. The number stays valid because each
    // fill adds kBindingRows rows.
    const int selected = m_rows->currentRow();
    m_rows->clear();
    for (std::size_t row = 0; row < kBindingRows; ++row)
        m_rows->addItem(toQString(m_editor.rowText(row)));
    if (selected >= 0) m_rows->setCurrentRow(selected);
}

// The boxes show the state the screen kept.
void KeySetDialog::showScreen(int screen) {
    // Comes first, because state() below has to be that of the new screen.
    m_editor.showScreen(screen);
    // Without the blockers each box that changes would call back into the editor and refill the
    // rows; the one fill at the end is enough.
    const QSignalBlocker shiftBlocker(m_shift);
    const QSignalBlocker ctrlBlocker(m_ctrl);
    m_shift->setChecked((m_editor.state() & kShiftShift) != 0);
    m_ctrl->setChecked((m_editor.state() & kShiftCtrl) != 0);
    fillRows();
}

void KeySetDialog::bindSelected(int code) {
    const int row = m_rows->currentRow();
    // -1 from either list means that nothing is selected there.
    if (row < 0 || code < 0) return;
    // When the editor turns the binding down, the row keeps its text.
    if (!m_editor.bind(static_cast<std::size_t>(row), code)) return;
    m_rows->item(row)->setText(toQString(m_editor.rowText(static_cast<std::size_t>(row))));
}

}  // namespace kelm
