/*
 * Builds the options of a log selection dialog from a SelectionChoices, and take() writes their
 * state back into one. The constructor decides which controls exist, and the pointers of the
 * others stay null; take() goes by these nulls to know which members it may write. m_kind serves
 * both purposes, so m_readOnly being set or not tells how its checked id is to be read.
 */
#include "gui/selection_options.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>

#include "gui/dialog_parts.h"

namespace kelm {

namespace {

// Each button's id is its index, so the stored number and the checked id are the same: a sort
// order of 2 checks "sort2", and checkedId() gives 2 back. A number outside the texts checks no
// button, and checkedId() is then -1.
QGroupBox* choiceBox(const QString& title, const QStringList& texts, const char* prefix,
                     QButtonGroup* group, int checked, QWidget* parent) {
    auto* box = new QGroupBox(title, parent);
    auto* column = new QVBoxLayout(box);
    for (int i = 0; i < texts.size(); ++i) {
        auto* button = new QRadioButton(texts[i], box);
        button->setObjectName(QString::fromLatin1(prefix) + QString::number(i));
        button->setChecked(i == checked);
        group->addButton(button, i);
        column->addWidget(button);
    }
    return box;
}

}  // namespace

SelectionOptions::SelectionOptions(SelectionPurpose purpose, const SelectionChoices& choices,
                                   bool withSort, QWidget* parent)
    : QWidget(parent), m_kind(new QButtonGroup(this)) {
    // Beside the lists they run down; under the system's dialog, across.
    auto* layout =
        new QBoxLayout(withSort ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (withSort) {
        m_sort = new QButtonGroup(this);
        layout->addWidget(choiceBox(QStringLiteral("ｿｰﾄ"),
                                    {QStringLiteral("日付順(&1)"), QStringLiteral("日付逆順(&2)"),
                                     QStringLiteral("名前順(&3)"), QStringLiteral("名前逆順(&4)"),
                                     QStringLiteral("ｿｰﾄなし(&5)")},
                                    "sort", m_sort, choices.sortOrder, this));
        m_today = named(new QCheckBox(QStringLiteral("本日のみ(&T)"), this), "todayOnly");
        m_today->setChecked(choices.todayOnly);
        layout->addWidget(m_today);
        // These are connected after the initial states are set, so construction does not ask for a
        // new listing. idClicked() also comes for a click on the button already checked.
        connect(m_sort, &QButtonGroup::idClicked, this, &SelectionOptions::listingChanged);
        connect(m_today, &QCheckBox::toggled, this, &SelectionOptions::listingChanged);
    }
    if (purpose == SelectionPurpose::Open) {
        layout->addWidget(choiceBox(QStringLiteral("一括処理"),
                                    {QStringLiteral("しない(&A)"), QStringLiteral("する(&B)")},
                                    "oneDocument", m_kind, choices.oneDocument ? 1 : 0, this));
        // Under the system's dialog the same flag reads 上書き禁止.
        m_readOnly = named(new QCheckBox(withSort ? QStringLiteral("書き換え禁止(&R)")
                                                  : QStringLiteral("上書き禁止(&R)"),
                                         this),
                           "readOnly");
        m_readOnly->setChecked(choices.readOnly);
        layout->addWidget(m_readOnly);
    } else {
        layout->addWidget(choiceBox(QStringLiteral("処理ﾓｰﾄﾞ"),
                                    {QStringLiteral("大分類(&A)"), QStringLiteral("詳細分類(&B)")},
                                    "organize", m_kind, choices.organizeKind, this));
    }
    layout->addStretch();
}

void SelectionOptions::take(SelectionChoices& choices) const {
    // Without the sort controls, sortOrder and todayOnly keep the values the caller passed in.
    if (m_sort != nullptr) {
        choices.sortOrder = m_sort->checkedId();
        choices.todayOnly = m_today->isChecked();
    }
    if (m_readOnly != nullptr) {
        choices.oneDocument = m_kind->checkedId() == 1;
        choices.readOnly = m_readOnly->isChecked();
    } else {
        choices.organizeKind = m_kind->checkedId();
    }
}

}  // namespace kelm
