/*
 * Runs the dialog in which log files are chosen, either to open them or to tidy them in a batch.
 * The widgets hold the input: the panel has the name field and the lists, the options hold the
 * choices. FileSelection, which the caller owns and which must outlive the dialog, decides what an
 * accepted entry means. Its outcome closes the dialog, lists another place or leaves everything as
 * it stands.
 */
#include "gui/log_selection_dialog.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "gui/dialog_parts.h"
#include "shell/help_index.h"

namespace kelm {

namespace {

const char* dialogName(SelectionPurpose purpose, FileListPanel::Form form) {
    const bool oneList = form == FileListPanel::Form::OneList;
    if (purpose == SelectionPurpose::Open) return oneList ? "IDFILEOPENX" : "IDFILEOPEN";
    return oneList ? "LogoutSet2" : "LogoutSet";
}

}  // namespace

LogSelectionDialog::LogSelectionDialog(FileSelection& selection, Platform& platform,
                                       FileListPanel::Form form,
                                       const std::vector<std::string>& history,
                                       const HelpRequest& help, QWidget* parent)
    : QDialog(parent),
      m_selection(selection),
      m_panel(new FileListPanel(platform.files, platform.paths, form,
                                FileListPanel::Selection::Multiple, this)),
      m_options(new SelectionOptions(selection.purpose(), selection.choices(), true, this)) {
    const bool open = selection.purpose() == SelectionPurpose::Open;
    setObjectName(QString::fromLatin1(dialogName(selection.purpose(), form)));
    setWindowTitle(open ? QStringLiteral("ログファイルの読み込み")
                        : QStringLiteral("ログファイルの一括整理"));
    m_panel->setHistory(history);
    // Comes before open() below, so the selection has the listing in hand before the panel first
    // lists a directory.
    m_selection.prepare(m_panel->listing());

    const std::u8string_view keyword = open ? kHelpOpenLogs : kHelpBatchLogs;
    QVBoxLayout* buttons = sideButtons(this, helpAt(help, keyword));
    auto* row = new QHBoxLayout(this);
    row->addWidget(m_panel, 1);
    row->addWidget(m_options);
    row->addLayout(buttons);

    // Activating a file runs this class's accept(), with its directory check and outcomes, instead
    // of closing the dialog outright.
    connect(m_panel, &FileListPanel::fileActivated, this, &LogSelectionDialog::accept);
    connect(m_options, &SelectionOptions::listingChanged, this, [this] {
        // The choices are stored before the refill, so the new listing is made with the selection
        // already up to date.
        m_options->take(m_selection.choices());
        m_panel->refillFiles();
    });
    m_panel->open(m_selection.startField());
}

void LogSelectionDialog::accept() {
    // Reads the options once more, because a choice that does not signal listingChanged has not
    // been stored yet.
    m_options->take(m_selection.choices());
    // In the one list a directory among the rows chosen is entered instead.
    if (m_panel->enterSelectedDirectory()) return;
    const std::string name = m_panel->nameText();
    switch (m_selection.accept(m_panel->listing(), name, m_panel->selectedFiles())) {
        case FileSelection::Outcome::Chosen:
            QDialog::accept();
            break;
        case FileSelection::Outcome::Relisted:
            // The dialog stays open and the panel goes to the name as it was typed, copied before
            // the selection worked on the listing.
            m_panel->open(name);
            break;
        case FileSelection::Outcome::NotFound:
            break;
    }
}

}  // namespace kelm
