#pragma once
// The binding dialog "KeySet" (キー＆マウスの設定): the rows of the shown screen and shift
// state, the commands, and the buttons that bind and unbind (shell/binding_editor.h).

#include <QDialog>

#include "gui/help_request.h"
#include "shell/binding_editor.h"

class QCheckBox;
class QListWidget;
class QRadioButton;

namespace kelm {

class KeySetDialog : public QDialog {
    Q_OBJECT
public:
    KeySetDialog(const Settings& settings, int screen, HelpRequest help, QWidget* parent = nullptr);

    const BindingEditor& editor() const { return m_editor; }

private:
    void fillRows();
    void showScreen(int screen);
    void bindSelected(int code);

    BindingEditor m_editor;
    QListWidget* m_rows;
    QListWidget* m_commands;
    QCheckBox* m_shift;
    QCheckBox* m_ctrl;
};

}  // namespace kelm
