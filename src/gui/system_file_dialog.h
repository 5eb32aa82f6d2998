#pragma once
// The system's file dialog of the selection style 1, with the controls a dialog of the program
// adds below its lists and the ﾍﾙﾌﾟ button beside its own.

#include <QFileDialog>
#include <QStringList>
#include <string>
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
    QString defaultSuffix;
    QStringList history;  // offered while the name is typed
    HelpRequest help;
    std::string helpKeyword;  // CP932
};

class SystemFileDialog final : public QFileDialog {
    Q_OBJECT
public:
    SystemFileDialog(const SystemFileDialogSetup& setup, QWidget* parent);

    // Puts a row of the program's controls under the dialog's own.
    void addControls(QWidget* controls);
    // The files chosen, CP932, in the dialog's order.
    std::vector<std::string> chosenPaths() const;
};

}  // namespace kelm
