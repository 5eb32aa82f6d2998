#pragma once
// The frame's two button bars: the speed bar and the function-key bar, placed around the log
// windows' area as the settings ask, kept in step with the menus and the shift state, and
// running their buttons through the frame.

#include <QObject>
#include <optional>

#include "document/environment_tables.h"
#include "document/settings.h"
#include "gui/bar_host.h"
#include "shell/menu_state.h"

class QHBoxLayout;
class QVBoxLayout;
class QWidget;

namespace kelm {

class FrameWindow;
class FunctionKeyBar;
class KeyShiftState;
class LogWindowWidget;
class SpeedBar;

class FrameBars final : public QObject, public BarHost {
    Q_OBJECT
public:
    // Owned by the frame, made once its window exists. column: the frame's column from the log
    // windows' area (area) down to the status line; the speed bar goes above or beside the area,
    // the function-key bar below everything.
    FrameBars(const Settings& settings, const EnvironmentTables& tables, const KeyShiftState& shift,
              FrameWindow& frame, QVBoxLayout& column, QWidget& area);
    ~FrameBars() override;

    // Both bars again from the settings, after the display settings have been confirmed; the
    // menu refresh that follows the command sets the speed bar's states.
    void rebuild();
    // From the frame's menu refresh: the speed bar's states and the function-key labels.
    void refresh(const std::optional<ActiveLogState>& activeLog);
    // The labels for the shift state and the focused screen now.
    void refreshLabels();

    SpeedBar& speedBar() const { return *m_speedBar; }
    FunctionKeyBar& functionKeyBar() const { return *m_functionKeyBar; }

    void postFrameCommand(int command, int code) override;
    bool commandEnabled(int command) const override;
    void postPaneKey(int key) override;
    void postPaneScroll(ScrollKind kind) override;
    void returnFocus() override;
    void beep() override;
    void showCommandHelp(int code) override;
    void endCommandHelp() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    LogWindowWidget* activeLogWindow() const;

    const Settings& m_settings;
    const EnvironmentTables& m_tables;
    const KeyShiftState& m_shift;
    FrameWindow& m_frame;
    QVBoxLayout& m_column;
    // The log windows' area and a right-edge speed bar side by side.
    QHBoxLayout* m_row;
    SpeedBar* m_speedBar = nullptr;
    FunctionKeyBar* m_functionKeyBar = nullptr;
};

}  // namespace kelm
