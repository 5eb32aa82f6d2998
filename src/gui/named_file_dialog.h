#pragma once
// A dialog that names one file in the program's own styles: the environment file
// (環境ファイルの登録, "CFGSet" / "CFGSetX") and the script file (スクリプトファイルの選択,
// "LOGSet" / "LOGSetX"). The name field and the lists, and room for the dialog's own
// controls; what OK accepts is the caller's.

#include <QDialog>
#include <functional>
#include <string>

#include "gui/file_list_panel.h"
#include "gui/help_request.h"
#include "platform/platform.h"

class QVBoxLayout;

namespace kelm {

struct NamedFileSetup {
    const char* name = "";  // the dialog's name
    QString title;
    std::string wildcard;  // "*.cfg", "*.scp"
    std::string proposal;  // CP932, the name the field starts with
    HelpRequest help;
    std::string helpKeyword;  // CP932
    // OK with the path (CP932) of a name that is no pattern and no directory, empty for no
    // name; true closes the dialog.
    std::function<bool(const std::string& path)> check;
};

class NamedFileDialog final : public QDialog {
    Q_OBJECT
public:
    NamedFileDialog(NamedFileSetup setup, Platform& platform, FileListPanel::Form form,
                    QWidget* parent);

    // The name in the field, CP932, made a path in the directory listed; empty for none.
    std::string namedPath() const;
    // Room under the buttons for the dialog's own controls.
    QVBoxLayout& controls() { return *m_controls; }
    // Lists the directory again, as after a file was made.
    void refill();

    void accept() override;

private:
    NamedFileSetup m_setup;
    FileListPanel* m_panel;
    QVBoxLayout* m_controls;
};

}  // namespace kelm
