#include "gui/named_file_dialog.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

#include "gui/dialog_parts.h"
#include "gui/qt_text.h"
#include "text/native_names.h"

namespace kelm {

namespace {

constexpr int kNameLimit = 160;

}  // namespace

NamedFileDialog::NamedFileDialog(NamedFileSetup setup, FileSelection& selection, Platform& platform,
                                 SelectionStyle style, QWidget* parent)
    : QDialog(parent),
      m_setup(std::move(setup)),
      m_selection(selection),
      m_name(named(new QLineEdit(this), "name")),
      m_lists(new SelectionLists(selection, platform, style, false, this)),
      m_controls(new QVBoxLayout) {
    setObjectName(QString::fromLatin1(m_setup.name));
    setWindowTitle(m_setup.title);
    m_name->setMaxLength(kNameLimit);
    // Only the files of the dialog's kind, by name.
    m_selection.setWildcard(m_setup.wildcard);
    m_selection.choices().sortOrder = ChosenFiles::kNameAscending;
    m_selection.choices().todayOnly = false;

    auto* ok = named(new QPushButton(QStringLiteral("OK"), this), "ok");
    auto* cancel = named(new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this), "cancel");
    auto* helpButton = named(new QPushButton(QStringLiteral("ﾍﾙﾌﾟ(&H)"), this), "help");
    ok->setDefault(true);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(helpButton);
    buttons->addLayout(m_controls);
    buttons->addStretch();

    auto* left = labelled(QStringLiteral("ﾌｧｲﾙ名(&N):"), m_name, 0);
    left->addWidget(m_lists, 1);
    auto* row = new QHBoxLayout(this);
    row->addLayout(left, 1);
    row->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, &NamedFileDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(helpButton, &QPushButton::clicked, this, [this] { m_setup.help(m_setup.helpKeyword); });
    connect(m_name, &QLineEdit::textEdited, this, [this] { m_selection.typed(name()); });
    connect(m_lists, &SelectionLists::fileClicked, this,
            [this](std::size_t index) { setName(m_selection.files()[index].name); });
    connect(m_lists, &SelectionLists::fileActivated, this, &NamedFileDialog::accept);
    connect(m_lists, &SelectionLists::directoryClicked, this, [this](const DirectoryRow& row) {
        setName(m_selection.fieldForDirectory(row, name()));
    });
    connect(m_lists, &SelectionLists::directoryActivated, this,
            [this](const DirectoryRow& row) { list(m_selection.fieldForDirectory(row, name())); });
    // The proposal's directory is listed, or the start directory for none.
    list(m_setup.proposal.empty() ? m_selection.directory() : m_setup.proposal);
    if (m_setup.proposal.empty()) setName({});
}

void NamedFileDialog::setName(const std::string& cp932) {
    m_nameBytes = cp932;
    m_nameShown = toQString(legibleName(cp932));
    m_name->setText(m_nameShown);
}

std::string NamedFileDialog::name() const {
    const QString text = m_name->text().trimmed();
    return text == m_nameShown ? m_nameBytes : fromQString(text);
}

void NamedFileDialog::list(const std::string& field) {
    setName(m_selection.list(field));
    m_lists->refill();
}

void NamedFileDialog::refill() {
    m_selection.relist();
    m_lists->refill();
}

void NamedFileDialog::accept() {
    const std::vector<std::size_t> rows = m_lists->selectedRows();
    // In the single list a directory row selected is entered.
    if (m_lists->style() == SelectionStyle::TextMode && !rows.empty() &&
        m_lists->rows()[rows.front()].kind != TextModeRow::Kind::File) {
        const std::vector<DirectoryRow> directories = m_selection.directoryRows();
        list(m_selection.fieldForDirectory(directories[m_lists->rows()[rows.front()].index],
                                           name()));
        return;
    }
    const std::string typed = name();
    switch (m_setup.check(typed, m_selection.directory())) {
        case NameCheck::Accept:
            QDialog::accept();
            break;
        case NameCheck::Relist:
            list(typed);
            break;
        case NameCheck::Stay:
            break;
    }
}

}  // namespace kelm
