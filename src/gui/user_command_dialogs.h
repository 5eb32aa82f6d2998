#pragma once
// "UserCmdDlg" (利用者コマンドの起動), the list of the fifteen user commands, and "CmdDlg"
// (コマンド編集), the command line edited before it runs.

#include <QDialog>

#include "gui/help_request.h"
#include "output/user_command.h"

class QLineEdit;
class QListWidget;
class QPushButton;

namespace kelm {

class UserCommandListDialog : public QDialog {
    Q_OBJECT
public:
    UserCommandListDialog(const std::vector<std::string>& lines, HelpRequest help,
                          QWidget* parent = nullptr);
    // The chosen command 0-14; nothing when cancelled.
    std::optional<int> choice() const;

private:
    QListWidget* m_commands;
};

class CommandEditDialog : public QDialog {
    Q_OBJECT
public:
    explicit CommandEditDialog(std::string_view line, QWidget* parent = nullptr);
    // The edited line; empty when cancelled.
    std::string line() const;

private:
    QLineEdit* m_command;
    QPushButton* m_ok;
};

class QtUserCommandDialogs final : public UserCommandDialogs {
public:
    QtUserCommandDialogs(QWidget* parent, HelpRequest help)
        : m_parent(parent), m_help(std::move(help)) {}

    std::optional<int> chooseCommand(const std::vector<std::string>& lines) override;
    std::string editCommand(std::string_view line) override;

private:
    QWidget* m_parent;
    HelpRequest m_help;
};

}  // namespace kelm
