#pragma once
// The function-key bar (ファンクションキー): twelve buttons that show and run what F1-F12 are
// bound to in the current shift state of the focused screen.

#include <QPushButton>
#include <QWidget>
#include <array>

#include "document/environment_tables.h"
#include "document/settings.h"
#include "shell/function_key_labels.h"

namespace kelm {

class BarHost;

class FunctionKeyBar : public QWidget {
    Q_OBJECT
public:
    FunctionKeyBar(const Settings& settings, const EnvironmentTables& tables, BarHost& host,
                   QWidget* parent = nullptr);

    // When the shift state or the focused screen changes, after the binding dialog and when
    // the environment file changes. screen: kTitlePane or kContentPane.
    void refreshLabels(int state, int screen);

    // F(n+1); nullptr when the bar has no buttons.
    QPushButton* button(int n) const { return m_buttons[static_cast<std::size_t>(n)]; }
    int state() const { return m_state; }

private:
    void pressed(int n);
    void clicked(int n);

    const Settings& m_settings;
    const EnvironmentTables& m_tables;
    BarHost& m_host;
    std::array<QPushButton*, kFunctionKeys> m_buttons{};
    int m_state = 0;
    int m_screen = 0;
};

}  // namespace kelm
