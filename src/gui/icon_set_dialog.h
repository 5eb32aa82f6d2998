#pragma once
// The icon dialog "IconSet" (スピードアイコンの設定): the speed bar's 26 slots and the icons to
// put in them, on a copy of the slots.

#include <QDialog>

#include "gui/help_request.h"
#include "shell/icon_slots.h"

class QListWidget;

namespace kelm {

class IconSetDialog : public QDialog {
    Q_OBJECT
public:
    IconSetDialog(const IconSlots& icons, HelpRequest help, QWidget* parent = nullptr);

    const IconSlots& iconSlots() const { return m_slots; }

private:
    void setSelected(std::int16_t icon);

    IconSlots m_slots;
    QListWidget* m_slotList;
    QListWidget* m_icons;
};

}  // namespace kelm
