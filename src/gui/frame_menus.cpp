/*
 * Builds the menu bar from the table mainMenu() and keeps one map from command number to item,
 * through which texts, enabled states and ticks are set later. Fixed items live as long as the
 * bar, while the history and window-list items are thrown away and made again at each call of
 * their setter. Since applyStates() walks the whole map, it has to run after those setters for
 * their new items to get a state.
 */
#include "gui/frame_menus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "gui/qt_text.h"
#include "shell/binding_tables.h"
#include "shell/main_menu.h"
#include "shell/menu_key_names.h"

namespace kelm {

namespace {

// Commands whose items carry a check mark.
bool checkable(int command) {
    // 4007 and 4008 lie between the two ranges and get no tick.
    return (command >= 4001 && command <= 4006) || (command >= 4009 && command <= 4016);
}

}  // namespace

FrameMenus::FrameMenus(QMenuBar& bar, CommandHandler onCommand, const OpeningHandler& onOpening)
    : QObject(&bar), m_onCommand(std::move(onCommand)) {
    for (const MenuPopup& popup : mainMenu()) {
        QMenu* menu = bar.addMenu(toQString(ampersandMnemonics(menuText(popup))));
        m_menus.push_back(menu);
        connect(menu, &QMenu::aboutToShow, this, onOpening);
        for (const MenuEntry& entry : popup.entries) {
            // Command 0 marks a separator in the table; it gets no entry in m_actions.
            if (entry.command == 0) {
                menu->addSeparator();
                continue;
            }
            QAction* action =
                addCommand(*menu, entry.command, toQString(ampersandMnemonics(menuText(entry))));
            action->setCheckable(checkable(entry.command));
        }
    }
}

QAction* FrameMenus::addCommand(QMenu& menu, int command, const QString& text) {
    QAction* action = menu.addAction(text);
    connect(action, &QAction::triggered, this, [this, command] { m_onCommand(command); });
    // The map keeps one item per command, so a command added twice would leave the earlier item
    // out of reach of the state updates.
    m_actions[command] = action;
    return action;
}

void FrameMenus::setKeyNames(const BindingTables& bindings, int screen) {
    for (const MenuPopup& popup : mainMenu()) {
        for (const MenuEntry& entry : popup.entries) {
            if (entry.command == 0) continue;
            // The text is composed from the table again rather than from the item's present text,
            // so key names don't pile up from call to call.
            const std::string text = menuItemText(ampersandMnemonics(menuText(entry)),
                                                  menuKeyName(bindings, screen, entry.command));
            m_actions.at(entry.command)->setText(toQString(text));
        }
    }
}

void FrameMenus::applyStates(const std::optional<ActiveLogState>& activeLog,
                             const Settings& settings) {
    for (const auto& [command, action] : m_actions) {
        const MenuItemState state = menuItemState(command, activeLog, settings);
        action->setEnabled(!state.greyed);
        // The window list's entries keep the tick setWindowList gave the active window.
        if (checkable(command)) action->setChecked(state.checked);
    }
}

void FrameMenus::clearCommands(std::vector<QAction*>& actions) {
    for (QAction* action : actions) {
        // Found by pointer, as the list holds no command numbers. A separator matches nothing here
        // and is just removed from its menu.
        for (auto it = m_actions.begin(); it != m_actions.end(); ++it) {
            if (it->second != action) continue;
            m_actions.erase(it);
            break;
        }
        // Later, as the item may be the one whose command is running.
        if (QWidget* menu = qobject_cast<QWidget*>(action->parent())) menu->removeAction(action);
        action->deleteLater();
    }
    actions.clear();
}

void FrameMenus::setHistory(const std::vector<std::string>& texts) {
    clearCommands(m_historyActions);
    QMenu& file = *m_menus.front();
    // The old entries are gone by now, so an empty list leaves neither items nor a separator
    // behind.
    if (texts.empty()) return;
    m_historyActions.push_back(file.addSeparator());
    for (std::size_t i = 0; i < texts.size(); ++i)
        m_historyActions.push_back(
            addCommand(file, kFirstHistoryCommand + static_cast<int>(i), toQString(texts[i])));
}

void FrameMenus::setWindowList(const std::vector<QString>& captions, int active) {
    clearCommands(m_windowActions);
    QMenu& window = *m_menus.at(kWindowMenuIndex);
    if (captions.empty()) return;
    m_windowActions.push_back(window.addSeparator());
    for (std::size_t i = 0; i < captions.size(); ++i) {
        const int number = static_cast<int>(i);
        // The first nine get a digit mnemonic, as the window list of the system's frames does.
        QString text = captions[i];
        // A literal ampersand is doubled before the mnemonic is put in front: caption "A&B" at
        // index 1 becomes "&2 A&&B". The number is filled in before the text, so a "%1" within a
        // caption is not taken for a placeholder.
        text.replace('&', "&&");
        if (i < 9) text = QString("&%1 %2").arg(number + 1).arg(text);
        QAction* action = addCommand(window, kFirstWindowListCommand + number, text);
        action->setCheckable(true);
        action->setChecked(number == active);
        m_windowActions.push_back(action);
    }
}

QAction* FrameMenus::action(int command) const {
    auto it = m_actions.find(command);
    return it == m_actions.end() ? nullptr : it->second;
}

}  // namespace kelm
