#pragma once
// The frame's menu bar built from the menu "IMDAZEDUR": item texts with the key bound to each
// command, greyed and checked states, the file-history part of the File menu and the list of
// log windows in the ｳｨﾝﾄﾞｳ menu.

#include <QObject>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "shell/menu_state.h"

class QAction;
class QMenu;
class QMenuBar;

namespace kelm {

class BindingTables;
struct Settings;

class FrameMenus final : public QObject {
    Q_OBJECT
public:
    using CommandHandler = std::function<void(int command)>;
    // Called before a menu opens, so that the frame can refresh what it shows.
    using OpeningHandler = std::function<void()>;

    FrameMenus(QMenuBar& bar, CommandHandler onCommand, const OpeningHandler& onOpening);

    // The item texts again, each with the key that the focused screen binds to its command.
    void setKeyNames(const BindingTables& bindings, int screen);
    void applyStates(const std::optional<ActiveLogState>& activeLog, const Settings& settings);
    // Texts ready for the menu (ampersand mnemonics), newest first, commands from 1101.
    void setHistory(const std::vector<std::string>& texts);
    // The log windows' captions, with the active one checked; commands from 6100.
    void setWindowList(const std::vector<QString>& captions, int active);

    // The item of a command (also history 1101- and window list 6100- entries), or nullptr.
    QAction* action(int command) const;
    QMenu* menu(std::size_t index) const { return m_menus.at(index); }

private:
    QAction* addCommand(QMenu& menu, int command, const QString& text);
    void clearCommands(std::vector<QAction*>& actions);

    CommandHandler m_onCommand;
    std::vector<QMenu*> m_menus;
    std::map<int, QAction*> m_actions;
    std::vector<QAction*> m_historyActions;
    std::vector<QAction*> m_windowActions;
};

}  // namespace kelm
