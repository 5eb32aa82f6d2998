#pragma once
// "OyaTitleSelect" (親ﾀｲﾄﾙへの移動): the listed headings to jump to, in list order or by title.

#include <QDialog>
#include <cstdint>

#include "gui/help_request.h"
#include "views/heading_dialog.h"

class QCheckBox;
class QListWidget;

namespace kelm {

class HeadingSelectDialog : public QDialog {
    Q_OBJECT
public:
    // The dialog works on list directly: its selection and sort switch are the answer.
    HeadingSelectDialog(HeadingList& list, HelpRequest help, QWidget* parent = nullptr);
    // The chosen position + 1; 0 when cancelled.
    std::int32_t choice() const;

private:
    void fill();

    HeadingList& m_list;
    QListWidget* m_entries;
    QCheckBox* m_sort;
};

class QtHeadingDialog final : public HeadingDialog {
public:
    QtHeadingDialog(QWidget* parent, HelpRequest help);
    std::int32_t chooseHeading(HeadingList& list) override;

private:
    QWidget* m_parent;
    HelpRequest m_help;
};

}  // namespace kelm
