/*
 * Lets the user pick a heading from a HeadingList and keeps the sort switch in the settings
 * profile. The dialog holds no answer of its own: row changes and the sort box go straight into
 * the list, and the rows are refilled from it. QtHeadingDialog wraps one run, loading OyaSort
 * before the dialog is built and storing it afterwards, so the list has its order before the first
 * fill.
 */
#include "gui/heading_dialog.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "gui/dialog_parts.h"
#include "gui/qt_text.h"
#include "shell/help_index.h"
#include "shell/settings_io.h"
#include "views/heading_list.h"

namespace kelm {

HeadingSelectDialog::HeadingSelectDialog(HeadingList& list, HelpRequest help, QWidget* parent)
    : QDialog(parent),
      m_list(list),
      m_entries(new QListWidget(this)),
      m_sort(new QCheckBox(QStringLiteral("ソート(&S)"), this)) {
    setObjectName(QStringLiteral("OyaTitleSelect"));
    setWindowTitle(QStringLiteral("親ﾀｲﾄﾙへの移動"));
    m_entries->setObjectName(QStringLiteral("headings"));
    m_entries->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_entries->setMinimumWidth(m_entries->fontMetrics().averageCharWidth() * 60);
    m_sort->setObjectName(QStringLiteral("sort"));
    m_sort->setChecked(list.sortByTitle());

    auto* label = new QLabel(QStringLiteral("親ﾀｲﾄﾙ選択(&O):"), this);
    label->setBuddy(m_entries);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    auto* cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    auto* helpButton = new QPushButton(QStringLiteral("ﾍﾙﾌﾟ(&H)"), this);
    ok->setObjectName(QStringLiteral("ok"));
    cancel->setObjectName(QStringLiteral("cancel"));
    helpButton->setObjectName(QStringLiteral("help"));
    ok->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_sort);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(helpButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_entries, 1);
    layout->addLayout(buttons);
    // Filled before the connections below and with the sort box already set, so building the
    // dialog neither selects in the list nor switches its order.
    fill();

    connect(m_entries, &QListWidget::currentRowChanged, this,
            [this](int row) { m_list.select(row); });
    connect(m_entries, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    connect(m_sort, &QCheckBox::toggled, this, [this](bool on) {
        m_list.setSortByTitle(on);
        fill();
    });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(helpButton, &QPushButton::clicked, this, helpAt(std::move(help), kHelpHeadingSelect));
}

// Rests on result(), so it is 0 until the dialog has been accepted, though m_list may already hold
// the row last moved to.
std::int32_t HeadingSelectDialog::choice() const {
    return result() == QDialog::Accepted ? m_list.choice() : 0;
}

void HeadingSelectDialog::fill() {
    // Refilling must not count as clicks on the rows it passes through.
    const QSignalBlocker blocker(m_entries);
    m_entries->clear();
    for (const HeadingEntry& entry : m_list.entries()) m_entries->addItem(toQString(entry.title));
    // Read back from the list, since a new sort order can put the selected heading on another row.
    m_entries->setCurrentRow(m_list.selectedRow());
}

QtHeadingDialog::QtHeadingDialog(QWidget* parent, Settings& settings, SettingsProfile& profile,
                                 HelpRequest help)
    : m_parent(parent), m_settings(settings), m_profile(profile), m_help(std::move(help)) {}

std::int32_t QtHeadingDialog::chooseHeading(HeadingList& list) {
    // Loaded again on each call, so a sort switch changed in a cancelled run does not carry over
    // to the next.
    readHeadingSort(m_profile, m_settings);
    list.setSortByTitle(m_settings.OyaSort != 0);
    HeadingSelectDialog dialog(list, m_help, m_parent);
    dialog.exec();
    // Any nonzero OyaSort opens sorted, but only 0 or 1 is stored: if it holds 2, OK with the box
    // still on finds 1 != 2 and writes 1.
    const std::int16_t sort = list.sortByTitle() ? 1 : 0;
    if (dialog.result() == QDialog::Accepted && sort != m_settings.OyaSort) {
        m_settings.OyaSort = sort;
        writeHeadingSort(m_profile, m_settings);
    }
    return dialog.choice();
}

}  // namespace kelm
