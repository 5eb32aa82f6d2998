/*
 * Edits a copy of the speed bar's slots by pairing the selected slot row with an icon row. Row
 * numbers carry the meaning: a slot's row is its index in m_slots, and an icon's row is the number
 * stored there. The buttons and double clicks all end in setSelected, and the caller takes the
 * result from iconSlots().
 */
#include "gui/icon_set_dialog.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/dialog_parts.h"
#include "gui/qt_text.h"
#include "shell/help_index.h"
#include "shell/speed_icons.h"
#include "text/encoding.h"

namespace kelm {

IconSetDialog::IconSetDialog(const IconSlots& icons, HelpRequest help, QWidget* parent)
    : QDialog(parent),
      m_slots(icons),
      m_slotList(named(new QListWidget(this), "slots")),
      m_icons(named(new QListWidget(this), "icons")) {
    setObjectName(QStringLiteral("IconSet"));
    setWindowTitle(QStringLiteral("スピードアイコンの設定"));
    for (std::size_t slot = 0; slot < kIconSlots; ++slot)
        m_slotList->addItem(toQString(iconSlotText(slot, m_slots[slot])));
    for (const SpeedIcon& icon : kSpeedIconTable) m_icons->addItem(fromUtf8Text(icon.name));
    auto* change = named(new QPushButton(QStringLiteral("変更"), this), "change");
    auto* remove = named(new QPushButton(QStringLiteral("削除"), this), "remove");
    // The row is read at the click, not here; with no icon selected it is -1, which setSelected
    // turns away.
    auto chosen = [this] { setSelected(static_cast<std::int16_t>(m_icons->currentRow())); };
    connect(change, &QPushButton::clicked, this, chosen);
    connect(m_slotList, &QListWidget::itemDoubleClicked, this, chosen);
    connect(m_icons, &QListWidget::itemDoubleClicked, this, chosen);
    // Stores the same 0 as choosing the first icon row.
    connect(remove, &QPushButton::clicked, this, [this] { setSelected(0); });

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(change);
    buttons->addWidget(remove);
    buttons->addStretch();
    addButtons(buttons, dialogButtons(this, helpAt(std::move(help), kHelpIconSet)));
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(labelled(QStringLiteral("アイコン設定項目"), m_slotList), 1);
    layout->addLayout(labelled(QStringLiteral("アイコン選択"), m_icons), 1);
    layout->addLayout(buttons);
}

void IconSetDialog::setSelected(std::int16_t icon) {
    const int slot = m_slotList->currentRow();
    if (slot < 0 || icon < 0) return;
    // With slot row 3 and icon row 5, m_slots[3] becomes 5. Only that row's text is redone, so the
    // selection stays.
    m_slots[static_cast<std::size_t>(slot)] = icon;
    m_slotList->item(slot)->setText(toQString(iconSlotText(static_cast<std::size_t>(slot), icon)));
}

}  // namespace kelm
