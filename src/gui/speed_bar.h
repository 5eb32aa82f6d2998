#pragma once
// The speed bar (スピードバー): picture buttons that post frame commands, along the top or the
// right edge of the frame, in a small window of their own, or hidden.

#include <QAbstractButton>
#include <QWidget>
#include <array>
#include <vector>

#include "document/settings.h"
#include "gui/speed_icon_art.h"
#include "shell/speed_icons.h"

namespace kelm {

class BarHost;

class SpeedButton : public QAbstractButton {
    Q_OBJECT
public:
    SpeedButton(int slot, int icon, const SpeedBarArt& art, BarHost& host, QWidget* parent);

    int slot() const { return m_slot; }
    int icon() const { return m_icon; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void showHelp();

    int m_slot;
    int m_icon;
    const SpeedBarArt& m_art;
    BarHost& m_host;
    bool m_helpShown = false;
};

class SpeedBar : public QWidget {
    Q_OBJECT
public:
    // The position and size come from SpeadIcon, the slots from Icon; the bar is recreated
    // when they change. frame: the parent, or for the pop-up bar its owner.
    SpeedBar(const Settings& settings, BarHost& host, QWidget* frame);

    const SpeedBarChoice& choice() const { return m_choice; }
    // From the frame's menu refresh.
    void updateBarStates(const SlotStates& states);
    SlotState state(int slot) const { return m_states[static_cast<std::size_t>(slot)]; }
    const std::vector<SpeedButton*>& buttons() const { return m_buttons; }
    // The icons the bar was made with, which the settings may no longer hold.
    const std::array<std::int16_t, kIconSlots>& icons() const { return m_icons; }

private:
    void place(SpeedButton* button, int index);
    void buttonClicked(const SpeedButton& button);

    const Settings& m_settings;
    BarHost& m_host;
    SpeedBarChoice m_choice;
    std::array<std::int16_t, kIconSlots> m_icons;
    SpeedBarArt m_art;
    SlotStates m_states{};
    std::vector<SpeedButton*> m_buttons;
};

}  // namespace kelm
