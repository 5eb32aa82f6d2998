#pragma once
// The log selection dialogs of the program's own styles: ログファイルの読み込み ("IDFILEOPEN",
// "IDFILEOPENX") and ログファイルの一括整理 ("LogoutSet", "LogoutSet2").

#include <QDialog>
#include <vector>

#include "gui/help_request.h"
#include "gui/selection_lists.h"
#include "gui/selection_options.h"
#include "shell/file_selection.h"

class QComboBox;

namespace kelm {

class LogSelectionDialog final : public QDialog {
    Q_OBJECT
public:
    // history: the file history, newest first, for the name's drop-down list.
    LogSelectionDialog(FileSelection& selection, Platform& platform, SelectionStyle style,
                       const std::vector<std::string>& history, HelpRequest help, QWidget* parent);

    void accept() override;

private:
    void setField(const std::string& cp932);
    std::string field() const;
    void refill();

    FileSelection& m_selection;
    QComboBox* m_name;
    SelectionLists* m_lists;
    SelectionOptions* m_options;
    std::string m_fieldBytes;
    QString m_fieldShown;
};

}  // namespace kelm
