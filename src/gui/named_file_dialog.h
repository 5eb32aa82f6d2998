#pragma once
// A dialog that names one file in the program's own styles: the environment file
// (環境ファイルの登録, "CFGSet" / "CFGSetX") and the script file (スクリプトファイルの選択,
// "LOGSet" / "LOGSetX"). The name edit, the lists, and room for the dialog's own controls;
// what OK accepts is the caller's.

#include <QDialog>
#include <functional>
#include <string>

#include "gui/help_request.h"
#include "gui/selection_lists.h"
#include "shell/file_selection.h"

class QLineEdit;
class QVBoxLayout;

namespace kelm {

enum class NameCheck { Accept, Relist, Stay };

struct NamedFileSetup {
    const char* name = "";  // the dialog's name
    QString title;
    std::string wildcard;  // "*.cfg", "*.scp"
    std::string proposal;  // CP932, the name the edit starts with
    HelpRequest help;
    std::string helpKeyword;  // CP932
    // OK with the name (CP932) and the directory listed.
    std::function<NameCheck(const std::string& name, const std::string& directory)> check;
};

class NamedFileDialog final : public QDialog {
    Q_OBJECT
public:
    NamedFileDialog(NamedFileSetup setup, FileSelection& selection, Platform& platform,
                    SelectionStyle style, QWidget* parent);

    // The name in the edit, CP932; a name taken from the list keeps its own bytes.
    std::string name() const;
    const std::string& directory() const { return m_selection.directory(); }
    // Room beside the buttons for the dialog's own controls.
    QVBoxLayout& controls() { return *m_controls; }
    // Lists the directory again, as after a file was made.
    void refill();

    void accept() override;

private:
    void setName(const std::string& cp932);
    void list(const std::string& field);

    NamedFileSetup m_setup;
    FileSelection& m_selection;
    QLineEdit* m_name;
    SelectionLists* m_lists;
    QVBoxLayout* m_controls;
    std::string m_nameBytes;
    QString m_nameShown;
};

}  // namespace kelm
