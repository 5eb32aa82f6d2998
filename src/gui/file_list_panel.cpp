/*
 * Keeps the name field, path label and lists in step with a DirectoryListing. Choosing a directory
 * changes just the name field; relist() then hands that text to the listing, and showListing()
 * writes back the text it returns and refills the lists. List rows are tied to the listing's
 * entries by position, not by their text, so the lists must be refilled in the listing's order
 * whenever its entries change.
 */
#include "gui/file_list_panel.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <cstdlib>
#include <ctime>

#include "gui/byte_limit_validator.h"
#include "gui/dialog_parts.h"
#include "gui/qt_text.h"
#include "shell/listing_rows.h"
#include "text/native_names.h"

namespace kelm {

namespace {

// A list that selects by the rules of the program's file lists when it takes several entries.
class ChooserList final : public QListWidget {
public:
    ChooserList(bool multiple, QWidget* parent) : QListWidget(parent), m_multiple(multiple) {
        setSelectionMode(multiple ? MultiSelection : SingleSelection);
    }

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override {
        // Single selection keeps Qt's own rules.
        if (!m_multiple) return QListWidget::selectionCommand(index, event);
        if (event == nullptr) return QItemSelectionModel::NoUpdate;
        if (event->type() == QEvent::MouseButtonPress) {
            const auto* mouse = static_cast<const QMouseEvent*>(event);
            const bool plain =
                (mouse->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) == 0;
            // A modified click changes nothing here because mousePressEvent sets the selection
            // itself afterwards. Events not handled here, such as mouse moves, give NoUpdate too,
            // so dragging does not toggle rows.
            return plain ? QItemSelectionModel::Toggle : QItemSelectionModel::NoUpdate;
        }
        if (event->type() == QEvent::KeyPress &&
            static_cast<const QKeyEvent*>(event)->key() == Qt::Key_Space)
            return QItemSelectionModel::Toggle;
        return QItemSelectionModel::NoUpdate;
    }

    void mousePressEvent(QMouseEvent* event) override {
        // Read before the base class handles the press, which moves the current row to the clicked
        // one; the range for Shift needs the old one.
        const int caret = currentRow();
        QListWidget::mousePressEvent(event);
        const int row = indexAt(event->position().toPoint()).row();
        if (!m_multiple || row < 0 || event->button() != Qt::LeftButton) return;
        // Tested before Shift, so Ctrl+Shift+click selects every entry.
        if (event->modifiers() & Qt::ControlModifier) {
            selectAll();
        } else if (event->modifiers() & Qt::ShiftModifier) {
            clearSelection();
            // The range runs either way: caret 5 and a click on row 2 select rows 2 to 5. Without
            // a caret just the clicked row is selected.
            const int from = caret < 0 ? row : caret;
            for (int r = std::min(from, row); r <= std::max(from, row); ++r)
                item(r)->setSelected(true);
        }
    }

    void keyPressEvent(QKeyEvent* event) override {
        const bool step = event->key() == Qt::Key_Up || event->key() == Qt::Key_Down;
        if (m_multiple && step && (event->modifiers() & Qt::ShiftModifier) && currentRow() >= 0) {
            const int row = currentRow();
            // The entry is toggled even when the caret cannot move on. With four rows, Shift+Down
            // on row 3 toggles it and stays there. The return keeps the base class from moving a
            // second time.
            item(row)->setSelected(!item(row)->isSelected());
            const int next = row + (event->key() == Qt::Key_Up ? -1 : 1);
            if (next >= 0 && next < count()) setCurrentRow(next, QItemSelectionModel::NoUpdate);
            return;
        }
        // Return on an entry is its double click, and not the dialog's OK as well; the
        // double click may refill the list.
        const bool enter = (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
                           currentIndex().isValid();
        QListWidget::keyPressEvent(event);
        // The base class leaves the event ignored after activating an entry, and an ignored event
        // would go on to the dialog. The condition was taken before the call because the current
        // row may be gone by now.
        if (enter) event->accept();
    }

private:
    bool m_multiple;
};

std::string homeDirectory() {
    const char* home = std::getenv("HOME");
    // Without HOME the listing gets an empty home directory.
    return home != nullptr ? cp932FromNative(home) : std::string();
}

std::string currentDirectory(const PathRules& paths) {
    std::optional<std::string> current = paths.makeAbsolute(".", 4096);
    // If the path cannot be made absolute within the limit, the listing starts at the root.
    return current ? *current : std::string(1, paths.separator());
}

std::tm localTime(std::int64_t seconds) {
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&time, &local);
    return local;
}

// For display only: the names handed to callers come from the listing, not from the text of a row.
QString shown(std::string_view cp932) {
    return toQString(legibleName(cp932));
}

}  // namespace

FileListPanel::FileListPanel(FileSystem& files, const PathRules& paths, Form form,
                             Selection selection, QWidget* parent)
    : QWidget(parent),
      m_listing(files, paths, currentDirectory(paths), homeDirectory()),
      m_form(form),
      m_selection(selection),
      m_name(named(new QComboBox(this), "name")),
      m_files(named(new ChooserList(selection == Selection::Multiple, this), "files")),
      m_path(named(new QLabel(this), "path")) {
    m_name->setEditable(true);
    // Keeps Return from adding the typed text to the drop-down, which holds what setHistory puts
    // there.
    m_name->setInsertPolicy(QComboBox::NoInsert);
    m_name->setValidator(new ByteLimitValidator(kNameBytes, m_name));
    auto* nameLabel = new QLabel(QStringLiteral("ﾌｧｲﾙ名(&N):"), this);
    nameLabel->setBuddy(m_name);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(nameLabel, 0, 0);
    if (form == Form::Lists) {
        m_directories = named(new ChooserList(false, this), "directories");
        auto* directoryLabel = new QLabel(QStringLiteral("ﾃﾞｨﾚｸﾄﾘ(&D):"), this);
        directoryLabel->setBuddy(m_directories);
        grid->addWidget(m_name, 1, 0);
        grid->addWidget(m_files, 2, 0);
        grid->addWidget(directoryLabel, 0, 1);
        grid->addWidget(m_path, 1, 1);
        grid->addWidget(m_directories, 2, 1);
        // Fires for keyboard moves as well as clicks, and changes the name field without listing
        // anything.
        connect(m_directories, &QListWidget::currentRowChanged, this,
                [this](int row) { directoryClicked(row); });
        connect(m_directories, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
            // Set again here because a row that was already current sends no change signal. The
            // row must be looked up before relist(), which clears the list and deletes the item.
            directoryClicked(m_directories->row(item));
            relist();
        });
    } else {
        m_files->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        m_files->setMinimumWidth(m_files->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 50);
        grid->addWidget(m_name, 0, 1);
        grid->addWidget(m_path, 1, 0, 1, 2);
        grid->addWidget(m_files, 2, 0, 1, 2);
    }
    m_path->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // textEdited reports typing but not setEditText, so names put in by the code do not clear the
    // selection they came from.
    connect(m_name->lineEdit(), &QLineEdit::textEdited, this, &FileListPanel::nameEdited);
    connect(m_files, &QListWidget::itemSelectionChanged, this, &FileListPanel::fileRowChanged);
    connect(m_files, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        // A negative place is a file row; other rows are directories or places, which are opened
        // within the panel.
        const int place = placeOfRow(m_files->row(item));
        if (place < 0) {
            emit fileActivated();
            return;
        }
        directoryClicked(place);
        relist();
    });
}

void FileListPanel::setHistory(const std::vector<std::string>& entries) {
    // Clearing and refilling an editable combo box changes its edit text, so the text is saved and
    // put back.
    const QString text = m_name->currentText();
    m_name->clear();
    for (const std::string& entry : entries) m_name->addItem(toQString(entry));
    m_name->setEditText(text);
}

void FileListPanel::open(std::string_view nameField) {
    showListing(m_listing.list(nameField));
}

void FileListPanel::relist() {
    showListing(m_listing.list(nameText()));
}

// Leaves the name field and the path label as they are, unlike relist().
void FileListPanel::refillFiles() {
    m_listing.refillFiles();
    fillFiles();
}

std::string FileListPanel::nameText() const {
    return fromQString(m_name->currentText());
}

void FileListPanel::setNameText(std::string_view text) {
    m_name->setEditText(toQString(text));
}

bool FileListPanel::nameNamesFile() {
    const std::string name = nameText();
    // An empty name fails without listing anything.
    if (name.empty()) return false;
    // Whether the file exists is not tested, so the name of a file still to be made passes.
    if (!hasWildcard(name) && !m_listing.namesDirectory(name)) return true;
    // Text set by the code did not go through nameEdited, so the listing is told of it here before
    // it is listed.
    m_listing.typed(name);
    relist();
    return false;
}

std::vector<std::string> FileListPanel::selectedFiles() const {
    std::vector<std::string> names;
    const std::vector<DirectoryEntry>& files = m_listing.files();
    for (int row = 0; row < m_files->count(); ++row) {
        // Row numbers can index files() because the files come first in either form; directory
        // rows of OneList are left out.
        if (m_files->item(row)->isSelected() && placeOfRow(row) < 0)
            names.push_back(files[static_cast<std::size_t>(row)].name);
    }
    return names;
}

// In the Lists form the file list has no directory rows, so this gives false there.
bool FileListPanel::enterSelectedDirectory() {
    for (int row = 0; row < m_files->count(); ++row) {
        const int place = placeOfRow(row);
        if (place < 0 || !m_files->item(row)->isSelected()) continue;
        directoryClicked(place);
        relist();
        // Returns at once because relist() has rebuilt the rows this loop was walking.
        return true;
    }
    return false;
}

void FileListPanel::showListing(const std::string& nameField) {
    setNameText(nameField);
    m_path->setText(shown(m_listing.directory()));
    fillFiles();
    if (m_directories != nullptr) fillDirectories();
}

void FileListPanel::fillFiles() {
    // Refilling is no choice of the person's.
    const QSignalBlocker blocker(m_files);
    m_files->clear();
    for (const DirectoryEntry& file : m_listing.files()) {
        m_files->addItem(m_form == Form::Lists
                             ? shown(file.name)
                             : shown(fileRow(file, localTime(file.status.modified))));
    }
    if (m_form == Form::OneList) {
        // Directories must follow the files in the listing's order, as placeOfRow() counts on it.
        for (const DirectoryPlace& place : m_listing.directories())
            m_files->addItem(shown(directoryRow(place, localTime(place.modified))));
    }
}

void FileListPanel::fillDirectories() {
    // A row change during the refill would otherwise reach directoryClicked() and could overwrite
    // the name field just set.
    const QSignalBlocker blocker(m_directories);
    m_directories->clear();
    for (const DirectoryPlace& place : m_listing.directories())
        m_directories->addItem(shown(place.text));
}

// With 3 files, row 2 gives -1, row 3 gives place 0 and row 5 gives place 2.
int FileListPanel::placeOfRow(int row) const {
    const int files = static_cast<int>(m_listing.files().size());
    return row < files ? -1 : row - files;
}

void FileListPanel::directoryClicked(int place) {
    // currentRowChanged reports -1 when no row is current.
    if (place < 0) return;
    setNameText(m_listing.directoryChosen(static_cast<std::size_t>(place), nameText()));
}

void FileListPanel::fileRowChanged() {
    // With multiple selection one name could not stand for the selected files, so the field is
    // left alone.
    if (m_selection != Selection::Single) return;
    const std::vector<std::string> files = selectedFiles();
    // A selected directory row in OneList gives no files, and the name stays as it was.
    if (!files.empty()) setNameText(files.front());
}

void FileListPanel::nameEdited(const QString& text) {
    {
        const QSignalBlocker blocker(m_files);
        // A directory row left selected would make enterSelectedDirectory() open it in place of
        // the typed name. Signals are blocked because typing is no choice in the list.
        m_files->clearSelection();
    }
    m_listing.typed(fromQString(text));
}

}  // namespace kelm
