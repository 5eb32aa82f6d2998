#pragma once
// The log selection dialogs of the program's own styles: ログファイルの読み込み ("IDFILEOPEN",
// "IDFILEOPENX") and ログファイルの一括整理 ("LogoutSet", "LogoutSet2").

#include <QDialog>
#include <string>
#include <vector>

#include "gui/file_list_panel.h"
#include "gui/help_request.h"
#include "gui/selection_options.h"
#include "shell/file_selection.h"

namespace kelm {

class LogSelectionDialog final : public QDialog {
    Q_OBJECT
public:
    // form: the two lists of the standard style, or the one list of the text-mode style.
    // history: the file history, newest first, for the name's drop-down list.
    LogSelectionDialog(FileSelection& selection, Platform& platform, FileListPanel::Form form,
                       const std::vector<std::string>& history, const HelpRequest& help,
                       QWidget* parent);

    void accept() override;

private:
    FileSelection& m_selection;
    FileListPanel* m_panel;
    SelectionOptions* m_options;
};

}  // namespace kelm
