#include "gui/log_selection_dialog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/dialog_parts.h"
#include "gui/qt_text.h"
#include "shell/help_index.h"
#include "text/encoding.h"
#include "text/native_names.h"

namespace kelm {

namespace {

constexpr int kNameLimit = 160;

const char* dialogName(SelectionPurpose purpose, SelectionStyle style) {
    if (purpose == SelectionPurpose::Open)
        return style == SelectionStyle::TextMode ? "IDFILEOPENX" : "IDFILEOPEN";
    return style == SelectionStyle::TextMode ? "LogoutSet2" : "LogoutSet";
}

}  // namespace

LogSelectionDialog::LogSelectionDialog(FileSelection& selection, Platform& platform,
                                       SelectionStyle style,
                                       const std::vector<std::string>& history, HelpRequest help,
                                       QWidget* parent)
    : QDialog(parent),
      m_selection(selection),
      m_name(named(new QComboBox(this), "name")),
      m_lists(new SelectionLists(selection, platform, style, true, this)),
      m_options(new SelectionOptions(selection.purpose(), selection.choices(), true, this)) {
    const bool open = selection.purpose() == SelectionPurpose::Open;
    setObjectName(QString::fromLatin1(dialogName(selection.purpose(), style)));
    setWindowTitle(open ? QStringLiteral("ログファイルの読み込み")
                        : QStringLiteral("ログファイルの一括整理"));
    m_name->setEditable(true);
    m_name->setInsertPolicy(QComboBox::NoInsert);
    m_name->lineEdit()->setMaxLength(kNameLimit);
    for (const std::string& path : history) m_name->addItem(toQString(legibleName(path)));

    auto* ok = named(new QPushButton(QStringLiteral("OK"), this), "ok");
    auto* cancel = named(new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this), "cancel");
    auto* helpButton = named(new QPushButton(QStringLiteral("ﾍﾙﾌﾟ(&H)"), this), "help");
    ok->setDefault(true);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(helpButton);
    buttons->addStretch();

    auto* left = labelled(QStringLiteral("ﾌｧｲﾙ名(&N):"), m_name, 0);
    left->addWidget(m_lists, 1);
    auto* row = new QHBoxLayout(this);
    row->addLayout(left, 1);
    row->addWidget(m_options);
    row->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, &LogSelectionDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    const std::u8string_view keyword = open ? kHelpOpenLogs : kHelpBatchLogs;
    connect(helpButton, &QPushButton::clicked, this, [help, keyword] { help(sjis(keyword)); });
    connect(m_name->lineEdit(), &QLineEdit::textEdited, this, [this] {
        m_lists->clearFileSelection();
        m_selection.typed(field());
    });
    connect(m_lists, &SelectionLists::fileActivated, this, &LogSelectionDialog::accept);
    connect(m_lists, &SelectionLists::directoryClicked, this, [this](const DirectoryRow& row) {
        setField(m_selection.fieldForDirectory(row, field()));
    });
    connect(m_lists, &SelectionLists::directoryActivated, this, [this](const DirectoryRow& row) {
        setField(m_selection.list(m_selection.fieldForDirectory(row, field())));
        refill();
    });

    connect(m_options, &SelectionOptions::listingChanged, this, [this] {
        m_options->take(m_selection.choices());
        m_selection.relist();
        refill();
    });

    setField(m_selection.list(m_selection.startField()));
    refill();
}

// A name shown legibly keeps its own bytes until it is edited.
void LogSelectionDialog::setField(const std::string& cp932) {
    m_fieldBytes = cp932;
    m_fieldShown = toQString(legibleName(cp932));
    m_name->setEditText(m_fieldShown);
}

std::string LogSelectionDialog::field() const {
    const QString text = m_name->currentText();
    return text == m_fieldShown ? m_fieldBytes : fromQString(text);
}

void LogSelectionDialog::refill() {
    m_lists->refill();
}

void LogSelectionDialog::accept() {
    m_options->take(m_selection.choices());
    FileSelection::Outcome outcome;
    if (m_lists->style() == SelectionStyle::TextMode) {
        const TextModeAnswer answer =
            acceptTextModeRows(m_selection, m_lists->rows(), m_lists->selectedRows(), field());
        outcome = answer.outcome;
        if (outcome == FileSelection::Outcome::Relisted) setField(answer.nameField);
    } else {
        outcome = m_selection.accept(field(), m_lists->selectedFiles());
        if (outcome == FileSelection::Outcome::Relisted) setField(m_selection.wildcard());
    }
    if (outcome == FileSelection::Outcome::Chosen) {
        QDialog::accept();
        return;
    }
    refill();
}

}  // namespace kelm
