#pragma once
// "OyaTitleSelect" (親ﾀｲﾄﾙへの移動): the listed headings to jump to, in list order or by title.

#include <QDialog>
#include <cstdint>

#include "document/settings.h"
#include "gui/help_request.h"
#include "shell/settings_profile.h"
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
    // The sort switch opens as OyaSort stands in profile, and a change is written back on OK.
    QtHeadingDialog(QWidget* parent, Settings& settings, SettingsProfile& profile,
                    HelpRequest help);
    std::int32_t chooseHeading(HeadingList& list) override;

private:
    QWidget* m_parent;
    Settings& m_settings;
    SettingsProfile& m_profile;
    HelpRequest m_help;
};

}  // namespace kelm
