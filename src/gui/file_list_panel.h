#pragma once
// The name field, file list, path and directory list of the program's own file dialogs, on
// the core's DirectoryListing. Lists: a file list and a directory list side by side (the
// standard dialogs). OneList: files, then directories and places, as formatted rows in one
// list in the fixed font (the text-mode-compatible dialogs).
//
// A click on a directory puts it, followed by the name or the wildcard, into the name field;
// a double click goes there. In Single selection a chosen file's name goes into the name
// field. In Multiple selection a click toggles an entry, Shift+click selects the range from
// the caret, Ctrl+click selects every entry and Shift+Up/Down toggles the entry the caret
// leaves. Typing in the name field clears the file selection. A double click on a file is the
// dialog's OK: fileActivated.

#include <QWidget>
#include <string>
#include <string_view>
#include <vector>

#include "shell/directory_listing.h"

class QComboBox;
class QLabel;
class QListWidget;

namespace kelm {

class FileListPanel final : public QWidget {
    Q_OBJECT
public:
    enum class Form { Lists, OneList };
    enum class Selection { Single, Multiple };
    // The most a name field of the file dialogs takes, in CP932 bytes.
    static constexpr std::size_t kNameBytes = 160;

    FileListPanel(FileSystem& files, const PathRules& paths, Form form, Selection selection,
                  QWidget* parent = nullptr);

    // The wildcard and the file order; relist() or refillFiles() shows a change.
    DirectoryListing& listing() { return m_listing; }
    // The name field's drop-down (a file history, newest first).
    void setHistory(const std::vector<std::string>& entries);

    // Puts text into the name field and lists the directory it names.
    void open(std::string_view nameField);
    // Lists the directory of the name field again.
    void relist();
    // The file entries again, in the same directory (the order or wildcard changed).
    void refillFiles();

    // CP932, as typed.
    std::string nameText() const;
    void setNameText(std::string_view text);
    // What OK needs: a name that is neither empty, nor a pattern, nor a directory. Otherwise
    // the name field is listed (a pattern, a directory) and the answer is false.
    bool nameNamesFile();
    // The absolute form of a name of the name field.
    std::string pathOf(std::string_view name) const { return m_listing.pathOf(name); }

    // The names of the selected files, in list order.
    std::vector<std::string> selectedFiles() const;
    // OneList: goes into the first selected directory or place; false when none is selected.
    bool enterSelectedDirectory();

    QComboBox* nameField() const { return m_name; }
    QListWidget* fileList() const { return m_files; }
    QLabel* pathLabel() const { return m_path; }
    // Lists only; null in OneList.
    QListWidget* directoryList() const { return m_directories; }

signals:
    void fileActivated();

private:
    void showListing(const std::string& nameField);
    void fillFiles();
    void fillDirectories();
    void directoryClicked(int place);
    void fileRowChanged();
    void nameEdited(const QString& text);
    int placeOfRow(int row) const;

    DirectoryListing m_listing;
    Form m_form;
    Selection m_selection;
    QComboBox* m_name;
    QListWidget* m_files;
    QLabel* m_path;
    QListWidget* m_directories = nullptr;
};

}  // namespace kelm
