#pragma once
// スクリプトの登録 ("LOGXSet"): the registered scripts, the one to be in force, and the buttons
// that edit the list. 設定 is the caller's: it saves the list and puts the choice into force.

#include <QDialog>
#include <functional>
#include <optional>
#include <string>

#include "gui/help_request.h"
#include "platform/user_interface.h"
#include "shell/script_entries.h"

class QLabel;
class QListWidget;

namespace kelm {

// Runs the script file choice; the new entry text, or nothing after ｷｬﾝｾﾙ. proposal: the
// path of the entry being changed, empty for a new one.
using ScriptChooser = std::function<std::optional<std::string>(const std::string& proposal)>;

class ScriptRegistrationDialog final : public QDialog {
    Q_OBJECT
public:
    ScriptRegistrationDialog(ScriptEntries& entries, UserInterface& ui, ScriptChooser choose,
                             const HelpRequest& help, QWidget* parent);

private:
    void fill(int selectRow);
    int selectedRow() const;
    void makeCurrent();
    void remove();
    void change();
    void add();

    ScriptEntries& m_entries;
    UserInterface& m_ui;
    ScriptChooser m_choose;
    QLabel* m_current;
    QListWidget* m_list;
};

}  // namespace kelm
