#pragma once
// The lists of a file selection dialog over a FileSelection: in the standard style the file
// list, the path and the directory list with the places; in the text-mode-compatible style
// the path and one list of files, directories and places in the fixed font.

#include <QWidget>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "shell/file_selection.h"
#include "shell/text_mode_rows.h"

class QLabel;
class QListWidget;
class QListWidgetItem;

namespace kelm {

enum class SelectionStyle { Standard = 0, TextMode = 2 };

class SelectionLists final : public QWidget {
    Q_OBJECT
public:
    // multiple: the log dialogs choose several files, the others one.
    SelectionLists(FileSelection& selection, Platform& platform, SelectionStyle style,
                   bool multiple, QWidget* parent);

    SelectionStyle style() const { return m_style; }
    // Shows what the selection lists now.
    void refill();
    void clearFileSelection();
    // The selected files, as indexes into the selection's files().
    std::vector<std::size_t> selectedFiles() const;
    // The text-mode rows and the selected ones among them.
    const std::vector<TextModeRow>& rows() const { return m_rows; }
    std::vector<std::size_t> selectedRows() const;
    // The name of the file at index of files(), as the list shows it.
    static QString shownName(const DirectoryEntry& entry);

signals:
    // A click on a file of files().
    void fileClicked(std::size_t index);
    // A double click on a file: OK.
    void fileActivated();
    // A click and a double click on a directory row (directoryRows() of the selection).
    void directoryClicked(const DirectoryRow& row);
    void directoryActivated(const DirectoryRow& row);

private:
    void fillStandard();
    void fillTextMode();
    void clicked(QListWidgetItem* item, bool twice);

    FileSelection& m_selection;
    Platform& m_platform;
    SelectionStyle m_style;
    QLabel* m_path;
    QListWidget* m_files;
    QListWidget* m_directories = nullptr;
    std::vector<TextModeRow> m_rows;
    std::vector<DirectoryRow> m_directoryRows;
};

}  // namespace kelm
