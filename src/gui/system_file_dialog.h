#pragma once
// The system's file dialog of the selection style 1, with the controls a dialog of the program
// adds below its lists and the ﾍﾙﾌﾟ button beside its own. Paths come and go through the
// program's native-name mapping, so a name on disk that is not plain UTF-8 is kept as it is.

#include <QFileDialog>
#include <QStringList>
#include <string>
#include <string_view>
#include <vector>

#include "gui/help_request.h"

namespace kelm {

struct SystemFileDialogSetup {
    const char* name = "";  // the object name tests find it by
    QString title;
    QStringList filters;
    std::string directory;  // CP932; the current directory when empty
    std::string fileName;   // CP932, proposed in the name field
    bool multiple = false;
    // A name to write to, of up to FileListPanel::kNameBytes: it may exist, for it may be
    // appended to.
    bool save = false;
    QString defaultSuffix;
    QStringList history;  // offered while the name is typed
    HelpRequest help;
    std::string helpKeyword;  // CP932
};

class PathRules;

// A save dialog for output named path (CP932): the user's suffix offered first, then text
// files and every file.
SystemFileDialogSetup saveSetup(const PathRules& paths, std::string_view path,
                                std::string_view suffix);

class SystemFileDialog final : public QFileDialog {
    Q_OBJECT
public:
    SystemFileDialog(const SystemFileDialogSetup& setup, QWidget* parent);

    // Puts a row of the program's controls under the dialog's own.
    void addControls(QWidget* controls);
    // Lists the directory (CP932), unless it is empty, with the file name in the name field.
    void showFile(const std::string& directory, const std::string& fileName);
    // The files chosen, CP932, in the dialog's order.
    std::vector<std::string> chosenPaths() const;
};

}  // namespace kelm
