/*
 * A row of push buttons, one per function key, that shows and runs the commands bound to the keys.
 * refreshLabels remembers a state and a screen and labels the buttons for them; pressing and
 * clicking look the command code up again from that same pair. While a button is held down the
 * host shows the command's help, and a completed click hands the action to the host as a pane key,
 * a scroll or a frame command.
 */
#include "gui/function_key_bar.h"

#include <QApplication>
#include <QFontMetrics>

#include "gui/bar_host.h"
#include "gui/qt_text.h"
#include "shell/command_table.h"
#include "views/mouse_table.h"

namespace kelm {

namespace {

// A user command's word may hold "&", which a button would take for a mnemonic; the command
// labels already write theirs as "&&".
QString buttonText(const std::string& label, bool fromUserCommand) {
    QString text = toQString(label);
    // A word such as "R&D" becomes "R&&D", which the button draws as "R&D".
    if (fromUserCommand) text.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return text;
}

}  // namespace

FunctionKeyBar::FunctionKeyBar(const Settings& settings, const EnvironmentTables& tables,
                               BarHost& host, QWidget* parent)
    : QWidget(parent), m_settings(settings), m_tables(tables), m_host(host) {
    setObjectName(QStringLiteral("PFKeyClass"));
    if (!functionKeyBarShown(settings.FunctionKey)) {
        setFixedHeight(0);
        hide();
        return;
    }
    const QFontMetrics metrics(QApplication::font());
    const int width = 6 * metrics.averageCharWidth() + 4;
    // Multiplying first keeps the fraction in integer arithmetic: a font height of 15 gives 21,
    // whereas 7 / 5 alone would be 1.
    const int height = metrics.height() * 7 / 5;
    const std::array<int, kFunctionKeys> positions =
        functionKeyPositions(settings.FunctionKey, width);
    for (int n = 0; n < kFunctionKeys; ++n) {
        auto* button = new QPushButton(this);
        button->setObjectName(QStringLiteral("F%1").arg(n + 1));
        button->setFocusPolicy(Qt::NoFocus);
        button->setGeometry(positions[static_cast<std::size_t>(n)], 0, width, height);
        connect(button, &QPushButton::pressed, this, [this, n] { pressed(n); });
        // Qt emits released before clicked, so the help has ended by the time the command is
        // handed on.
        connect(button, &QPushButton::released, this, [this] { m_host.endCommandHelp(); });
        connect(button, &QPushButton::clicked, this, [this, n] { clicked(n); });
        m_buttons[static_cast<std::size_t>(n)] = button;
    }
    setFixedHeight(height);
    refreshLabels(0, kTitlePane);
}

void FunctionKeyBar::refreshLabels(int state, int screen) {
    m_state = state;
    m_screen = screen;
    // A bar that is not shown has no buttons to label; the state and screen are still kept.
    if (m_buttons[0] == nullptr) return;
    for (int n = 0; n < kFunctionKeys; ++n) {
        const int code = functionKeyCode(m_settings, screen, state, n);
        const bool userCommand =
            code >= kCodeFirstUserCommand && code < kCodeFirstUserCommand + kUserCommands;
        m_buttons[static_cast<std::size_t>(n)]->setText(
            buttonText(functionKeyLabel(code, n, m_tables), userCommand));
    }
}

void FunctionKeyBar::pressed(int n) {
    m_host.showCommandHelp(functionKeyCode(m_settings, m_screen, m_state, n));
}

void FunctionKeyBar::clicked(int n) {
    const int code = functionKeyCode(m_settings, m_screen, m_state, n);
    const CommandAction action = commandAction(code);
    switch (action.kind) {
        case CommandAction::Kind::Key:
        case CommandAction::Kind::ViewKey:
            m_host.postPaneKey(action.value);
            break;
        case CommandAction::Kind::Scroll:
            m_host.postPaneScroll(action.scroll);
            break;
        case CommandAction::Kind::Command:
            if (m_host.commandEnabled(action.value)) {
                m_host.postFrameCommand(action.value, code);
                break;
            }
            // A disabled command is not posted and beeps like a key without an action, if the
            // buzzer is on.
            [[fallthrough]];
        case CommandAction::Kind::None:
            if (m_settings.BuzzerMode != 0) m_host.beep();
            break;
    }
    // Every case arrives here, so the focus goes back even after a refused command.
    m_host.returnFocus();
}

}  // namespace kelm
