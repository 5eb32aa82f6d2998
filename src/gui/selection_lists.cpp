/*
 * Shows a FileSelection in one of two layouts and turns clicks into signals that carry its file
 * indexes or directory rows. refill() copies the rows into members and stores each row's number in
 * its list item; clicked() and selectedFiles() read the number back and look it up in those
 * copies. Items and copies therefore have to be replaced together, and refill() has to run
 * whenever the selection's listing has changed. Acting on a click, such as entering a directory,
 * is left to the receiver of the signal.
 */
#include "gui/selection_lists.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "gui/dialog_parts.h"
#include "gui/qt_text.h"
#include "text/native_names.h"

namespace kelm {

namespace {

constexpr int kRowRole = Qt::UserRole;

}  // namespace

SelectionLists::SelectionLists(FileSelection& selection, Platform& platform, SelectionStyle style,
                               bool multiple, QWidget* parent)
    : QWidget(parent),
      m_selection(selection),
      m_platform(platform),
      m_style(style),
      m_path(named(new QLabel(this), "path")),
      m_files(named(new QListWidget(this), "files")) {
    // In MultiSelection mode a plain click toggles a file, so several can be picked without
    // holding a key.
    m_files->setSelectionMode(multiple ? QAbstractItemView::MultiSelection
                                       : QAbstractItemView::SingleSelection);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    if (style == SelectionStyle::TextMode) {
        m_files->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        m_files->setMinimumWidth(m_files->fontMetrics().averageCharWidth() * 48);
        auto* column = labelled(QStringLiteral("ﾌｧｲﾙ(&F):"), m_files);
        column->insertWidget(0, m_path);
        row->addLayout(column);
    } else {
        // This list exists in the standard style only; in text mode the pointer stays null.
        m_directories = named(new QListWidget(this), "directories");
        row->addLayout(labelled(QStringLiteral("ﾌｧｲﾙ(&F):"), m_files));
        auto* column = labelled(QStringLiteral("ﾃﾞｨﾚｸﾄﾘ(&D):"), m_directories);
        column->insertWidget(0, m_path);
        row->addLayout(column);
        connect(m_directories, &QListWidget::itemClicked, this,
                [this](QListWidgetItem* item) { clicked(item, false); });
        connect(m_directories, &QListWidget::itemDoubleClicked, this,
                [this](QListWidgetItem* item) { clicked(item, true); });
    }
    connect(m_files, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { clicked(item, false); });
    connect(m_files, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { clicked(item, true); });
    refill();
}

QString SelectionLists::shownName(const DirectoryEntry& entry) {
    return toQString(legibleName(entry.name));
}

void SelectionLists::refill() {
    m_path->setText(toQString(legibleName(m_selection.directory())));
    // This is loaded for both styles, because text-mode rows refer to directories by their index
    // in it.
    m_directoryRows = m_selection.directoryRows();
    if (m_style == SelectionStyle::TextMode)
        fillTextMode();
    else
        fillStandard();
}

void SelectionLists::fillStandard() {
    // The blockers keep the lists from reporting selection changes while they are only half
    // filled.
    const QSignalBlocker blockFiles(m_files);
    const QSignalBlocker blockDirectories(m_directories);
    m_files->clear();
    const std::vector<DirectoryEntry>& files = m_selection.files();
    for (std::size_t i = 0; i < files.size(); ++i) {
        // Giving the list as parent appends the item and hands it over; the next clear() deletes
        // it.
        auto* item = new QListWidgetItem(shownName(files[i]), m_files);
        item->setData(kRowRole, static_cast<qulonglong>(i));
    }
    m_directories->clear();
    for (std::size_t i = 0; i < m_directoryRows.size(); ++i) {
        auto* item =
            new QListWidgetItem(toQString(legibleName(m_directoryRows[i].text)), m_directories);
        item->setData(kRowRole, static_cast<qulonglong>(i));
    }
}

void SelectionLists::fillTextMode() {
    const QSignalBlocker block(m_files);
    m_files->clear();
    m_rows = textModeRows(m_selection, m_platform);
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        auto* item = new QListWidgetItem(toQString(legibleName(m_rows[i].text)), m_files);
        item->setData(kRowRole, static_cast<qulonglong>(i));
    }
}

// Qt reports the first press of a double click as a click, so a receiver sees fileClicked() before
// fileActivated().
void SelectionLists::clicked(QListWidgetItem* item, bool twice) {
    const auto row = static_cast<std::size_t>(item->data(kRowRole).toULongLong());
    const bool directoryList = item->listWidget() == m_directories;
    if (m_style == SelectionStyle::TextMode) {
        const TextModeRow& textRow = m_rows[row];
        // A text-mode row carries its own index, counted within its kind: if row 5 is a file with
        // index 2, fileClicked(2) is emitted. For other rows the index points into
        // m_directoryRows, and a single click on them emits nothing.
        if (textRow.kind == TextModeRow::Kind::File) {
            twice ? emit fileActivated() : emit fileClicked(textRow.index);
        } else if (twice) {
            emit directoryActivated(m_directoryRows[textRow.index]);
        }
        return;
    }
    if (directoryList) {
        twice ? emit directoryActivated(m_directoryRows[row])
              : emit directoryClicked(m_directoryRows[row]);
    } else {
        twice ? emit fileActivated() : emit fileClicked(row);
    }
}

void SelectionLists::clearFileSelection() {
    m_files->clearSelection();
}

// The result follows the order of the list, not that of the clicks. In text mode, selected rows
// that are not files are left out: with a directory row and a file row of index 1 selected, the
// result is {1}.
std::vector<std::size_t> SelectionLists::selectedFiles() const {
    std::vector<std::size_t> indexes;
    for (int i = 0; i < m_files->count(); ++i) {
        const QListWidgetItem* item = m_files->item(i);
        if (!item->isSelected()) continue;
        const auto row = static_cast<std::size_t>(item->data(kRowRole).toULongLong());
        if (m_style == SelectionStyle::Standard) {
            indexes.push_back(row);
        } else if (m_rows[row].kind == TextModeRow::Kind::File) {
            indexes.push_back(m_rows[row].index);
        }
    }
    return indexes;
}

// Unlike selectedFiles() this gives the row numbers untranslated, so in text mode directory rows
// are included and the numbers index rows().
std::vector<std::size_t> SelectionLists::selectedRows() const {
    std::vector<std::size_t> rows;
    for (int i = 0; i < m_files->count(); ++i)
        if (m_files->item(i)->isSelected())
            rows.push_back(
                static_cast<std::size_t>(m_files->item(i)->data(kRowRole).toULongLong()));
    return rows;
}

}  // namespace kelm
